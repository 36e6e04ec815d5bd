/*
 * Keeps the ingredient lines of recipes in a grid model, grouped by the product line they belong
 * to. Hidden second values link the cells: the quantity cell holds the multiplier, the stock cell
 * the product line and the cost cell the unit cost. fillNewLine sets these on row 0, and rescale
 * relies on them to recompute quantities and costs when the multiplier changes.
 */
#include "NKRecipeLines.h"

#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "TKDouble.h"

#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

TKDouble number(const QString& text)
{
    return NKDecimalText::value(text);
}

bool isZero(const TKDouble& value)
{
    return value == TKDouble(0.0);
}

} // namespace

NKRecipeLines::NKRecipeLines(QStandardItemModel* lines, int decimals)
    : _lines(lines)
    , _decimals(decimals)
{
}

QStandardItem* NKRecipeLines::cell(int row, int column) const
{
    if (!_lines)
        return nullptr;
    QStandardItem* item = _lines->item(row, column);
    // An item is created only for a row that exists, so a wrong row number does not make the model
    // grow. The result is null then, and also without a model.
    if (!item && row >= 0 && row < _lines->rowCount()) {
        item = new QStandardItem;
        _lines->setItem(row, column, item);
    }
    return item;
}

QString NKRecipeLines::productLineOf(int row) const
{
    // Reads _lines unchecked, as multiplierOf does; callers test the model first.
    const QStandardItem* stock = _lines->item(row, StockColumn);
    return stock ? stock->data(SecondValueRole).toString() : QString();
}

TKDouble NKRecipeLines::multiplierOf(int row) const
{
    const QStandardItem* quantity = _lines->item(row, QuantityColumn);
    return number(quantity ? quantity->data(SecondValueRole).toString() : QString());
}

QString NKRecipeLines::written(const TKDouble& value) const
{
    return value.toQString(_decimals);
}

bool NKRecipeLines::isShort(const TKDouble& stock, const TKDouble& required)
{
    // Amounts that read alike at fullDecimals count as equal, so a tiny remainder from a
    // multiplication or division does not mark a line that has just enough stock.
    return stock < required && stock.toQString(fullDecimals) != required.toQString(fullDecimals);
}

void NKRecipeLines::markStock(int row, const TKDouble& stock, const TKDouble& required)
{
    if (QStandardItem* item = cell(row, StockColumn))
        NKGridCell::mark(item, !isShort(stock, required));
}

void NKRecipeLines::fillNewLine(const QStringList& fields)
{
    // Row 0 must have been inserted by the caller; the method fills a line and adds none.
    if (!_lines || _lines->rowCount() == 0)
        return;
    const QString stockText = fields.value(StockField).simplified().isEmpty() ? QStringLiteral("0")
                                                                              : fields.value(StockField);
    const QString valueText = fields.value(StockValueField).simplified().isEmpty()
        ? QStringLiteral("1")
        : fields.value(StockValueField);
    const TKDouble stock = number(stockText);
    const TKDouble required = number(fields.value(MultiplierField)) * number(fields.value(PerUnitField));
    TKDouble cost(0.0);
    TKDouble unitCost(0.0);
    // With no stock there is nothing to divide by, so cost and unit cost stay 0. Otherwise a stock
    // of 12 worth 24, multiplier 2 and 3 per unit need 6, which cost 24 * 6 / 12 = 12 at a unit
    // cost of 2.
    if (!isZero(stock)) {
        cost = number(valueText) * required / stock;
        unitCost = number(valueText) / stock;
    }
    NKGridCell::write(_lines, 0, ItemColumn, fields.value(ItemField), fields.value(NameField));
    if (QStandardItem* quantity = cell(0, QuantityColumn)) {
        quantity->setData(fields.value(MultiplierField), SecondValueRole);
        NKGridCell::set(quantity, written(required));
    }
    if (QStandardItem* stockCell = cell(0, StockColumn)) {
        stockCell->setData(fields.value(ProductLineField), SecondValueRole);
        NKGridCell::set(stockCell, stockText);
    }
    if (QStandardItem* costCell = cell(0, CostColumn)) {
        NKGridCell::set(costCell, written(cost));
        // The unit cost is stored rounded to _decimals, and that is the figure rescale multiplies
        // by.
        costCell->setData(written(unitCost), SecondValueRole);
    }
    markStock(0, stock, required);
}

bool NKRecipeLines::rescale(const QString& multiplier, const QString& productLine)
{
    QList<int> rows;
    for (int row = 0; _lines && row < _lines->rowCount(); ++row) {
        if (productLineOf(row) != productLine)
            continue;
        // A zero multiplier would be a divisor below. The whole group is checked before a line is
        // written, so false means nothing changed.
        if (isZero(multiplierOf(row)))
            return false;
        rows << row;
    }
    const TKDouble newMultiplier = number(multiplier);
    for (int row : qAsConst(rows)) {
        QStandardItem* quantity = cell(row, QuantityColumn);
        QStandardItem* costCell = cell(row, CostColumn);
        // The old multiplier must be read before it is overwritten further down. A line needing 6
        // at multiplier 2 needs 5 * 6 / 2 = 15 at 5, and with a unit cost of 2 it costs 30.
        const TKDouble required = newMultiplier * number(NKGridCell::value(quantity)) / multiplierOf(row);
        const TKDouble cost = required * number(costCell->data(SecondValueRole).toString());
        NKGridCell::set(costCell, written(cost));
        quantity->setData(multiplier, SecondValueRole);
        NKGridCell::set(quantity, written(required));
        markStock(row, number(NKGridCell::value(cell(row, StockColumn))), required);
    }
    return true;
}

void NKRecipeLines::removeGroup(const QString& productLine)
{
    // Goes from the bottom up, because removing a row shifts those below it and a downward loop
    // would skip lines.
    for (int row = _lines ? _lines->rowCount() - 1 : -1; row >= 0; --row) {
        if (productLineOf(row) == productLine)
            _lines->removeRow(row);
    }
}

TKDouble NKRecipeLines::groupCost(const QString& productLine) const
{
    TKDouble sum(0.0);
    for (int row = 0; _lines && row < _lines->rowCount(); ++row) {
        // Adds the costs as written in the cells, so the sum agrees with the figures shown. A
        // group without lines gives 0.
        if (productLineOf(row) == productLine)
            sum = sum + number(NKGridCell::value(_lines->item(row, CostColumn)));
    }
    return sum;
}

void NKRecipeLines::showGroup(QSortFilterProxyModel* grid, int column, int role, const QString& key)
{
    if (!grid)
        return;
    grid->setFilterKeyColumn(column);
    grid->setFilterRole(role);
    // The key is escaped and anchored at both ends, so it matches as a whole and literally: key 1
    // does not show the lines of 12.
    grid->setFilterRegularExpression(
        QRegularExpression(QStringLiteral("\\A") + QRegularExpression::escape(key) + QStringLiteral("\\z")));
}
