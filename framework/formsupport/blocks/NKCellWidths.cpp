#include "NKCellWidths.h"

#include <QIcon>
#include <QModelIndex>
#include <QVariant>

#include <iterator>

uint qHash(const NKCellWidths::Key& key, uint seed)
{
    return qHash(key.text, seed) ^ uint(key.column) ^ (uint(key.hint.width()) << 8) ^ (uint(key.hint.height()) << 20)
        ^ (uint(key.check + 1) << 28) ^ (key.shown ? 1u << 31 : 0u) ^ qHash(key.icon, seed);
}

int NKCellWidths::widthOf(const QModelIndex& cell, const std::function<int()>& measure)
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
    const int width = measure();
    _widths.insert(key, width);
    ++texts;
    return width;
}

void NKCellWidths::forget()
{
    _widths.clear();
    _textsOfColumn.clear();
}

// As a delegate reads them: a text or a check state that is null shows
// nothing; the same icon shows at the same size.
bool NKCellWidths::keyOf(const QModelIndex& cell, Key* key)
{
    const QVariant display = cell.data(Qt::DisplayRole);
    if (display.isValid() && display.userType() != QMetaType::QString)
        return false;
    const QVariant hint = cell.data(Qt::SizeHintRole);
    if (hint.isValid() && hint.userType() != QMetaType::QSize)
        return false;
    if (cell.data(Qt::FontRole).isValid())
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
    return true;
}
