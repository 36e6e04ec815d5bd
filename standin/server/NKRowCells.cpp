/*
 * Collects one row's cells in a single text joined by '|' and remembers where each cell ends, so
 * that a whole row can be copied in long pieces and a selection cut out by offsets. Display labels
 * lie in a second text and take the place of their cell only when the display form is asked for. A
 * row begins with clear, and each start call needs its end call before the next cell or label
 * starts.
 */
#include "NKRowCells.h"

NKRowCells::NKRowCells()
{
    // Texts with room reserved keep it when they are emptied.
    m_text.reserve(256);
    m_labelText.reserve(64);
}

void NKRowCells::clear()
{
    m_text.truncate(0);
    m_ends.clear();
    m_labelText.truncate(0);
    m_labels.clear();
}

QByteArray* NKRowCells::startCell()
{
    // Cells "ab" and "c" are held as "ab|c" with the ends 2 and 4, so the second begins at 2 + 1 =
    // 3, past the bar.
    if (!m_ends.empty())
        m_text.append('|');
    return &m_text;
}

QByteArray* NKRowCells::startLabel(int cell)
{
    m_labels.push_back({cell, m_labelText.size(), m_labelText.size()});
    return &m_labelText;
}

void NKRowCells::append(QByteArray* document, const QVector<int>& positions, bool display) const
{
    if (positions.isEmpty()) {
        appendAll(document, display);
        return;
    }
    for (int i = 0; i < positions.size(); ++i) {
        if (i > 0)
            document->append('|');
        appendCell(document, positions.at(i), display);
    }
}

void NKRowCells::appendAll(QByteArray* document, bool display) const
{
    // The cells as they are held, the labels spliced in between.
    int copied = 0;
    if (display) {
        for (const Label& label : m_labels) {
            document->append(m_text.constData() + copied, begin(label.cell) - copied);
            document->append(m_labelText.constData() + label.begin, label.end - label.begin);
            // Skips the cell's own text but not the '|' after it, which goes out with the next
            // piece. This is why labels must come in cell order.
            copied = m_ends[size_t(label.cell)];
        }
    }
    document->append(m_text.constData() + copied, m_text.size() - copied);
}

void NKRowCells::appendCell(QByteArray* document, int cell, bool display) const
{
    if (cell < 0 || cell >= size())
        return;
    if (display) {
        for (const Label& label : m_labels) {
            if (label.cell == cell) {
                document->append(m_labelText.constData() + label.begin, label.end - label.begin);
                return;
            }
        }
    }
    document->append(m_text.constData() + begin(cell), m_ends[size_t(cell)] - begin(cell));
}
