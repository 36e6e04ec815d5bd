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
    m_ends.resize(0);
    m_labelText.truncate(0);
    m_labels.resize(0);
}

QByteArray* NKRowCells::startLabel(int cell)
{
    m_labels.append({cell, m_labelText.size(), m_labelText.size()});
    return &m_labelText;
}

void NKRowCells::append(QByteArray* document, const QVector<int>& positions, bool display) const
{
    const int count = positions.isEmpty() ? size() : positions.size();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            document->append('|');
        appendCell(document, positions.isEmpty() ? i : positions.at(i), display);
    }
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
    const int begin = cell == 0 ? 0 : m_ends.at(cell - 1);
    document->append(m_text.constData() + begin, m_ends.at(cell) - begin);
}
