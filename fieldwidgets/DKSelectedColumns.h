#ifndef DKSELECTEDCOLUMNS_H
#define DKSELECTEDCOLUMNS_H

#include <QItemSelection>
#include <QModelIndex>
#include <QVector>

class QItemSelectionModel;

// Whether the columns of a selection are wholly selected, each asked once
// of the selection model as the selection stands when made. The selection
// model asks every line of a column for that; a column whose selected
// ranges reach fewer lines than the model has is not asked, since a line of
// it is not selected.
class DKSelectedColumns
{
public:
    DKSelectedColumns(const QItemSelectionModel& selection, const QModelIndex& root, int columns);

    bool operator()(int column);

private:
    bool reachesEveryLine(int column) const;

    const QItemSelectionModel& m_selection;
    const QModelIndex m_root;
    const QItemSelection m_ranges;
    const int m_lines;
    QVector<qint8> m_known;
};

#endif // DKSELECTEDCOLUMNS_H
