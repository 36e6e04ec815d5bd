#ifndef NKCELLWIDTHS_H
#define NKCELLWIDTHS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QHash>
#include <QSize>
#include <QString>

#include <functional>

class QModelIndex;

// The widths a grid's cells were measured at, by column and text: a cell
// that shows a text its column measured before, with nothing else that
// takes room of its own (no picture, font or check box), takes the width
// measured then, as a delegate measures no other role. Measuring a cell
// lays its text out, which cost more than all else of fitting the lines
// keyed into a grid; most of them show texts their column holds already.
// What the grid shows them with (its font, its style) is the owner's to
// watch: it forgets them all when that changes.
class DOLVAN_FRAMEWORK_EXPORT NKCellWidths
{
public:
    // Texts kept of a column at most; beyond them it starts again.
    static constexpr int keptTexts = 1024;

    // The cell's width: the one measured for its text in its column, or
    // `measure`'s, kept for the next.
    int widthOf(const QModelIndex& cell, const std::function<int()>& measure);
    void forget();

private:
    struct Key
    {
        int column;
        QString text;
        QSize hint;
        bool operator==(const Key& other) const
        {
            return column == other.column && hint == other.hint && text == other.text;
        }
    };
    friend uint qHash(const Key& key, uint seed);

    // Whether the cell shows only its text (and its size hint, if any).
    static bool showsTextAlone(const QModelIndex& cell);

    QHash<Key, int> _widths;
    QHash<int, int> _textsOfColumn;
};

#endif // NKCELLWIDTHS_H
