#include "NKCellWidths.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QModelIndex>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVariant>
#include <QtMath>

#include <algorithm>
#include <iterator>
#include <limits>

uint qHash(const NKCellWidths::Key& key, uint seed)
{
    return qHash(key.text, seed) ^ uint(key.column) ^ (uint(key.hint.width()) << 8) ^ (uint(key.hint.height()) << 20)
        ^ (uint(key.check + 1) << 28) ^ (key.shown ? 1u << 31 : 0u) ^ qHash(key.icon, seed)
        ^ (key.ownFont ? qHash(key.font, seed) : 0u);
}

int NKCellWidths::widthOf(const QModelIndex& cell, const std::function<int()>& measure, const QAbstractItemView* view)
{
    Key key;
    if (!keyOf(cell, &key))
        return measure();
    const auto known = _widths.constFind(key);
    if (known != _widths.constEnd())
        return known.value();
    int& texts = _textsOfColumn[key.column];
    if (texts >= keptTexts) {
        for (auto width = _widths.begin(); width != _widths.end();)
            width = width.key().column == key.column ? _widths.erase(width) : std::next(width);
        texts = 0;
    }
    const auto* delegate = view ? qobject_cast<const QStyledItemDelegate*>(view->itemDelegate(cell)) : nullptr;
    const int width = delegate && showsTextAlone(key) ? plainWidth(key, *delegate, *view, measure) : measure();
    _widths.insert(key, width);
    ++texts;
    return width;
}

void NKCellWidths::forget()
{
    _widths.clear();
    _textsOfColumn.clear();
    _rooms.clear();
}

// What the common style takes for an item's text: laid out in lines as
// wide as a layout takes, the widest line's natural width rounded up.
int NKCellWidths::textWidth(const QString& text, const QFont& font)
{
    constexpr qreal unbounded = std::numeric_limits<int>::max() / 256;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(unbounded);
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return qCeil(widest);
}

// A text and nothing else that takes room.
bool NKCellWidths::showsTextAlone(const Key& key)
{
    return key.shown && key.icon == noIcon && key.check == noCheck && !key.hint.isValid();
}

bool NKCellWidths::isOneLine(const QString& text)
{
    static const QString breaks = QStringLiteral("\n\r\t") + QChar(QChar::LineSeparator) + QChar(QChar::ParagraphSeparator);
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return breaks.contains(c); });
}

// Measured until two texts of different widths leave the same room beside
// them; a column whose texts leave different rooms measures them all. The
// delegate shows the text in the view's locale, as the view hands it on.
int NKCellWidths::plainWidth(const Key& key, const QStyledItemDelegate& delegate, const QAbstractItemView& view,
                             const std::function<int()>& measure)
{
    QLocale locale = view.locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString shown = delegate.displayText(key.text, locale);
    if (!isOneLine(shown))
        return measure();
    const QFont font = key.ownFont ? key.font.resolve(view.font()) : view.font();
    QVector<Room>& rooms = _rooms[key.column];
    auto found = std::find_if(rooms.begin(), rooms.end(), [&font](const Room& room) { return room.font == font; });
    if (found == rooms.end()) {
        rooms.append(Room{font});
        found = rooms.end() - 1;
    }
    Room& room = *found;
    if (room.uneven)
        return measure();
    const int text = textWidth(shown, room.font);
    if (room.taken)
        return room.beside + text;
    const int width = measure();
    if (room.text < 0) {
        room.beside = width - text;
        room.text = text;
    } else if (width - text != room.beside) {
        room.uneven = true;
    } else if (text != room.text) {
        room.taken = true;
    }
    return width;
}

// As a delegate reads them: a text or a check state that is null shows
// nothing; the same icon shows at the same size; a font of its own takes
// what it leaves unsaid from the grid's.
bool NKCellWidths::keyOf(const QModelIndex& cell, Key* key)
{
    const QVariant display = cell.data(Qt::DisplayRole);
    if (display.isValid() && display.userType() != QMetaType::QString)
        return false;
    const QVariant hint = cell.data(Qt::SizeHintRole);
    if (hint.isValid() && hint.userType() != QMetaType::QSize)
        return false;
    const QVariant font = cell.data(Qt::FontRole);
    if (font.isValid() && font.userType() != QMetaType::QFont)
        return false;
    const QVariant decoration = cell.data(Qt::DecorationRole);
    if (decoration.isValid() && decoration.userType() != QMetaType::QIcon)
        return false;
    const QVariant check = cell.data(Qt::CheckStateRole);
    key->column = cell.column();
    key->icon = decoration.isValid() ? decoration.value<QIcon>().cacheKey() : noIcon;
    key->shown = display.isValid() && !display.isNull();
    key->text = display.toString();
    key->hint = hint.isValid() ? hint.toSize() : QSize();
    key->check = check.isValid() && !check.isNull() ? check.toInt() : noCheck;
    key->ownFont = font.isValid();
    if (key->ownFont)
        key->font = font.value<QFont>();
    return true;
}
