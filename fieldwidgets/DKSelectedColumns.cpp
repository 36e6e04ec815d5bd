/*
 * Answers whether a column is wholly selected, keeping the answers for columns below the count
 * given at construction. The ranges and line count are taken then, but the selection model is held
 * by reference and must outlive this object.
 */
#include "DKSelectedColumns.h"

#include <QItemSelectionModel>

DKSelectedColumns::DKSelectedColumns(const QItemSelectionModel& selection, const QModelIndex& root, int columns)
    : m_selection(selection)
    , m_root(root)
    , m_ranges(selection.selection())
    , m_lines(selection.model() ? selection.model()->rowCount(root) : 0)
    , m_known(qMax(columns, 0), -1)
{
}

bool DKSelectedColumns::operator()(int column)
{
    if (column < 0 || column >= m_known.size())
        return m_selection.isColumnSelected(column, m_root);
    // -1 marks a column not asked yet; 0 and 1 are kept answers.
    if (m_known.at(column) < 0)
        m_known[column] = reachesEveryLine(column) && m_selection.isColumnSelected(column, m_root) ? 1 : 0;
    return m_known.at(column) == 1;
}

bool DKSelectedColumns::reachesEveryLine(int column) const
{
    int reached = 0;
    for (const QItemSelectionRange& range : m_ranges) {
        if (range.parent() == m_root && range.left() <= column && column <= range.right())
            reached += range.height();
    }
    // Of 10 lines, ranges of 4 and 5 reach 9, so the answer is no without asking the model.
    return reached >= m_lines;
}
