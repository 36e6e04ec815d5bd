#ifndef NKCELLWIDTHS_H
#define NKCELLWIDTHS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QHash>
#include <QSize>
#include <QString>

#include <functional>

class QModelIndex;

// The widths a grid's cells were measured at, by column, text, icon and
// check box: a cell that shows a text its column measured before, with the
// same icon and check box (or none) and nothing else that takes room of its
// own (no other picture, no font), takes the width measured then, as a
// delegate measures no other role. Measuring a cell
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
        int column = 0;
        // Whether the cell shows a text at all, an empty one taking room of its own.
        bool shown = false;
        QString text;
        QSize hint;
        // The state of its check box, or noCheck.
        int check = noCheck;
        // Its icon's cache key, or noIcon.
        qint64 icon = noIcon;
        bool operator==(const Key& other) const
        {
            return column == other.column && shown == other.shown && check == other.check && icon == other.icon
                && hint == other.hint && text == other.text;
        }
    };
    friend uint qHash(const Key& key, uint seed);
    static constexpr int noCheck = -1;
    static constexpr qint64 noIcon = -1;

    // What the cell's width rests on, read once; false for a cell that
    // shows more than its text, size hint, icon and check box.
    static bool keyOf(const QModelIndex& cell, Key* key);

    QHash<Key, int> _widths;
    QHash<int, int> _textsOfColumn;
};

#endif // NKCELLWIDTHS_H
