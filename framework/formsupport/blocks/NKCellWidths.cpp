#include "NKCellWidths.h"

#include <QModelIndex>
#include <QVariant>

#include <iterator>

uint qHash(const NKCellWidths::Key& key, uint seed)
{
    return qHash(key.text, seed) ^ uint(key.column) ^ (uint(key.hint.width()) << 8) ^ (uint(key.hint.height()) << 20);
}

int NKCellWidths::widthOf(const QModelIndex& cell, const std::function<int()>& measure)
{
    if (!showsTextAlone(cell))
        return measure();
    const QVariant hint = cell.data(Qt::SizeHintRole);
    const Key key{cell.column(), cell.data(Qt::DisplayRole).toString(), hint.isValid() ? hint.toSize() : QSize()};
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

bool NKCellWidths::showsTextAlone(const QModelIndex& cell)
{
    const QVariant display = cell.data(Qt::DisplayRole);
    if (display.isValid() && display.userType() != QMetaType::QString)
        return false;
    const QVariant hint = cell.data(Qt::SizeHintRole);
    if (hint.isValid() && hint.userType() != QMetaType::QSize)
        return false;
    for (int role : {Qt::DecorationRole, Qt::FontRole, Qt::CheckStateRole}) {
        if (cell.data(role).isValid())
            return false;
    }
    return true;
}
