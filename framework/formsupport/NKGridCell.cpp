/*
 * Writes a value into a grid cell, creating the item where the model has none.
 */
#include "NKGridCell.h"

#include "NKItemRoles.h"

#include <QStandardItemModel>

void NKGridCell::write(QStandardItemModel* lines, int row, int column, const QString& value,
                       const QString& display)
{
    if (!lines || row < 0 || row >= lines->rowCount() || column < 0)
        return;
    QStandardItem* item = lines->item(row, column);
    if (!item) {
        item = new QStandardItem();
        lines->setItem(row, column, item);
    }
    item->setData(value, NKItemRoles::ValueRole);
    // Value and text are stored apart, so a cell can hold a key and show a name.
    item->setText(display.isEmpty() ? value : display);
    item->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
    item->setBackground(Qt::white);
}
