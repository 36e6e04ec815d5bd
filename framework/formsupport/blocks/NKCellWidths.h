#ifndef NKCELLWIDTHS_H
#define NKCELLWIDTHS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

class QAbstractItemView;
class QModelIndex;
class QStyledItemDelegate;
class QTextLayout;

// The widths a grid's cells were measured at, by column, text, icon, check
// box and font: a cell that shows a text its column measured before, with
// the same icon, check box and font (or none) and nothing else that takes
// room of its own (no other picture), takes the width measured then, as a
// delegate measures no other role. Measuring a cell
// lays its text out, which cost more than all else of fitting the lines
// keyed into a grid; most of them show texts their column holds already.
// A cell that shows a text alone (one line, no mark, no hint) through a
// styled delegate takes the room beside the text the column's cells in its
// font measured (the delegate's padding) and the width of the text the
// delegate shows laid out as the common style lays it out, which costs a
// fraction of the measure: the room beside is taken once two texts of
// different widths measured it alike, and a column whose texts leave
// different rooms (a delegate that measures otherwise) measures them all.
// A text of figures alone (digits, points, commas, minus signs) takes the
// sum of their advances in its font, where the font was found to give each
// figure the same advance whatever figures stand beside it (no kerning,
// ligature or other shaping between them): what laying it out gives, to
// the layout's own fraction of a pixel, for a fraction of its cost.
// What the grid shows them with (its font, its style) is the owner's to
// watch: it forgets them all when that changes.
class DOLVAN_FRAMEWORK_EXPORT NKCellWidths
{
public:
    // Texts kept of a column at most; beyond them it starts again.
    static constexpr int keptTexts = 1024;

    // The cell's width: the one measured for its text in its column, or
    // `measure`'s, kept for the next; or, for a plain text shown in `view`,
    // the room beside and the text's own width.
    int widthOf(const QModelIndex& cell, const std::function<int()>& measure,
                const QAbstractItemView* view = nullptr);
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
        // The font it gives itself, if any.
        bool ownFont = false;
        QFont font;
        bool operator==(const Key& other) const
        {
            return column == other.column && shown == other.shown && check == other.check && icon == other.icon
                && hint == other.hint && ownFont == other.ownFont && text == other.text && font == other.font;
        }
    };
    friend uint qHash(const Key& key, uint seed);
    static constexpr int noCheck = -1;
    static constexpr qint64 noIcon = -1;

    class CellRoles;
    // What the cell's width rests on, read once; false for a cell that
    // shows more than its text, size hint, icon, check box and font.
    static bool keyOf(const QModelIndex& cell, Key* key);
    static bool showsTextAlone(const Key& key);
    static bool isOneLine(const QString& text);
    // The width of the text on one line, as the common style lays out an
    // item's text to measure it.
    int textWidth(const QString& text, const QFont& font);
    // The widest line's natural width of the text laid out as the common
    // style lays out an item's text.
    static qreal laidOutWidth(QTextLayout& layout);

    // The advances of a font's figures, in the order of `figureSet`; none
    // where the layout gives some figure another advance beside others.
    struct Figures
    {
        QFont font;
        QVector<qreal> advances;
    };
    static const QString& figureSet();
    static bool isFigures(const QString& text);
    // Every three figures in a row, each sequence once (a de Bruijn
    // sequence): a figure in it stands beside every pair of neighbours.
    static QString everyThreeFiguresInARow();
    static Figures figuresOf(const QFont& font);
    // Whether the font's figures, laid out beside any others, take the
    // advances they take alone; found once for a font and those advances.
    static bool standAlone(const QFont& font, const QVector<qreal>& advances);
    static bool layOutAsAlone(const QFont& font, const QVector<qreal>& advances);
    // Fonts whose figures were laid out beside each other, at most.
    static constexpr int keptFigureFonts = 64;
    const QVector<qreal>& figureAdvances(const QFont& font);
    // Where the cell's delegate shows its text otherwise than on one line,
    // `measure`'s.
    int plainWidth(const Key& key, const QStyledItemDelegate& delegate, const QAbstractItemView& view,
                   const std::function<int()>& measure);

    // The room beside their texts a column's plain cells in a font measured.
    struct Room
    {
        QFont font;
        int beside = 0;
        // The width of the text it was measured beside, none before.
        int text = -1;
        bool taken = false;
        // A text measured otherwise: the column measures all of them.
        bool uneven = false;
    };

    QHash<Key, int> _widths;
    QHash<int, int> _textsOfColumn;
    QHash<int, QVector<Room>> _rooms;
    QVector<Figures> _figures;
};

#endif // NKCELLWIDTHS_H
