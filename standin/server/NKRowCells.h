#ifndef NKROWCELLS_H
#define NKROWCELLS_H

#include "DolvanStandinServerGlobal.h"

#include <QByteArray>
#include <QVector>

#include <vector>

// The cells of one row of records as they travel, each already escaped for
// an element's content in UTF-8, held joined by '|' as the Row element
// carries them, and the labels that stand for foreign keys in the row's
// display form. Reused from row to row, it keeps its room.
class DOLVAN_STANDIN_SERVER_EXPORT NKRowCells
{
public:
    NKRowCells();

    // Forgets the last row.
    void clear();

    // The next cell's text is appended to the returned text; endCell closes
    // the cell.
    QByteArray* startCell();
    void endCell() { m_ends.push_back(m_text.size()); }

    // Cell `cell` shows another text in the display form: it is appended to
    // the returned text, and endLabel closes it. Labels come in the order
    // of their cells.
    QByteArray* startLabel(int cell);
    void endLabel() { m_labels.back().end = m_labelText.size(); }

    int size() const { return int(m_ends.size()); }

    // Appends the cells at `positions` (every cell when empty; an empty text
    // for a position outside the row), joined by '|', as the row or as its
    // display form.
    void append(QByteArray* document, const QVector<int>& positions, bool display) const;

private:
    struct Label
    {
        int cell;
        int begin;
        int end;
    };

    void appendAll(QByteArray* document, bool display) const;
    void appendCell(QByteArray* document, int cell, bool display) const;
    int begin(int cell) const { return cell == 0 ? 0 : m_ends[size_t(cell) - 1] + 1; }

    QByteArray m_text;
    std::vector<int> m_ends;
    QByteArray m_labelText;
    std::vector<Label> m_labels;
};

#endif // NKROWCELLS_H
