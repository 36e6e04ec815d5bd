#include "NKGridCell.h"

#include "NKItemRoles.h"

#include <QStandardItemModel>

namespace {

const QColor validColour(255, 255, 255);
const QColor invalidColour(236, 220, 216);
const QColor labelColour(216, 226, 236);

} // namespace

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
    item->setText(display.isEmpty() ? value : display);
    item->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
    item->setBackground(Qt::white);
}

void NKGridCell::mark(QStandardItem* cell, bool valid)
{
    cell->setBackground(QBrush(valid ? validColour : invalidColour));
    cell->setData(valid ? QStringLiteral("1") : QStringLiteral("0"), NKItemRoles::ValidRole);
}

QString NKGridCell::value(const QStandardItem* cell)
{
    return cell ? cell->data(NKItemRoles::ValueRole).toString() : QString();
}

QString NKGridCell::text(const QStandardItem* cell)
{
    return cell ? cell->text() : QString();
}

void NKGridCell::set(QStandardItem* cell, const QString& value)
{
    if (!cell)
        return;
    cell->setData(value, NKItemRoles::ValueRole);
    cell->setText(value);
}

QStandardItem* NKGridCell::label(const QString& text)
{
    auto* cell = new QStandardItem(text);
    cell->setEditable(false);
    cell->setBackground(QBrush(labelColour));
    return cell;
}
