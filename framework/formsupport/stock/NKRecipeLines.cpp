/*
 * Computes the required quantity, cost and stock shortage of raw-material lines and keeps the
 * results in the grid's own cells. fillNewLine stores beside the shown values what later steps
 * need: the multiplier, the product line's key and the unit cost, as second values of the cells.
 * rescale, groupCost and the two removals find their lines again by that key, and rescale works
 * from the stored multiplier and unit cost without a new look-up. A line that loses its second
 * values can therefore no longer be found by its group or scaled.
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

// Makes the missing item of an existing cell so that callers can write to it. They must still
// expect null without a model or for a row outside the grid.
QStandardItem* NKRecipeLines::cell(int row, int column) const
{
    if (!_lines)
        return nullptr;
    QStandardItem* item = _lines->item(row, column);
    // A grid without the column (a note's, which keeps no costs) gets none.
    if (!item && row >= 0 && row < _lines->rowCount() && column < _lines->columnCount()) {
        item = new QStandardItem;
        _lines->setItem(row, column, item);
    }
    return item;
}

// The key is kept in the stock cell's second value; a row without that cell answers an empty key.
QString NKRecipeLines::productLineOf(int row) const
{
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

// Stock 3 against a need of 3.000000000001 is less by value, yet both read 3.0000000000 at ten
// decimals, so the line is not short.
bool NKRecipeLines::isShort(const TKDouble& stock, const TKDouble& required)
{
    return stock < required && stock.toQString(fullDecimals) != required.toQString(fullDecimals);
}

void NKRecipeLines::markShortWith(const QColor& colour)
{
    _shortColour = colour;
}

void NKRecipeLines::markStock(int row, const TKDouble& stock, const TKDouble& required)
{
    QStandardItem* item = cell(row, StockColumn);
    if (!item)
        return;
    if (!_shortColour.isValid()) {
        NKGridCell::mark(item, !isShort(stock, required));
        return;
    }
    // White is written when the stock suffices, which takes the colour off a line that a rescale
    // has brought back within its stock.
    item->setBackground(isShort(stock, required) ? _shortColour : QColor(Qt::white));
}

void NKRecipeLines::fillNewLine(const QStringList& fields)
{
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
    // The line's cost is its share of the stock value. With a stock of 10 valued at 50, and 4
    // units needing 0.5 each, the need is 2, the cost 50 * 2 / 10 = 10 and the unit cost 50 / 10 =
    // 5. A stock of 0 would divide by zero, so both costs stay 0.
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
        costCell->setData(written(unitCost), SecondValueRole);
    }
    markStock(0, stock, required);
}

bool NKRecipeLines::rescale(const QString& multiplier, const QString& productLine)
{
    QList<int> rows;
    // The first pass only checks and collects rows, so a multiplier of 0 found in a late row
    // returns before an earlier row has changed.
    for (int row = 0; _lines && row < _lines->rowCount(); ++row) {
        if (productLineOf(row) != productLine)
            continue;
        if (isZero(multiplierOf(row)))
            return false;
        rows << row;
    }
    const TKDouble newMultiplier = number(multiplier);
    for (int row : qAsConst(rows)) {
        QStandardItem* quantity = cell(row, QuantityColumn);
        QStandardItem* costCell = cell(row, CostColumn);
        // A quantity of 2 computed for a multiplier of 4 becomes 10 * 2 / 4 = 5 for a multiplier
        // of 10; with a unit cost of 5 the line then costs 25.
        const TKDouble required = newMultiplier * number(NKGridCell::value(quantity)) / multiplierOf(row);
        if (costCell)
            NKGridCell::set(costCell, written(required * number(costCell->data(SecondValueRole).toString())));
        // The old multiplier is the divisor above, so it is replaced after the new quantity has
        // been computed.
        quantity->setData(multiplier, SecondValueRole);
        NKGridCell::set(quantity, written(required));
        markStock(row, number(NKGridCell::value(cell(row, StockColumn))), required);
    }
    return true;
}

void NKRecipeLines::removeGroup(const QString& productLine)
{
    // Rows are visited from the last to the first, so a removal does not shift the rows still to
    // be checked.
    for (int row = _lines ? _lines->rowCount() - 1 : -1; row >= 0; --row) {
        if (productLineOf(row) == productLine)
            _lines->removeRow(row);
    }
}

void NKRecipeLines::removeIndexedGroup(const QString& productLine)
{
    bool indexRead = false;
    const long long removed = productLine.toLongLong(&indexRead);
    // A key that is no whole number removes nothing. After a removal the next line moves up into
    // the same row, so row stays; otherwise that line would be skipped.
    for (int row = 0; indexRead && row < _lines->rowCount();) {
        const QString line = productLineOf(row);
        if (line == productLine) {
            _lines->removeRow(row);
            continue;
        }
        bool lineRead = false;
        const long long index = line.toLongLong(&lineRead);
        if (lineRead && index > removed)
            cell(row, StockColumn)->setData(QString::number(index - 1), SecondValueRole);
        ++row;
    }
}

TKDouble NKRecipeLines::groupCost(const QString& productLine) const
{
    TKDouble sum(0.0);
    for (int row = 0; _lines && row < _lines->rowCount(); ++row) {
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
    // The key is escaped and tied to both ends of the text; a plain search for 1 would also show
    // the lines of 10 and 21.
    grid->setFilterRegularExpression(
        QRegularExpression(QStringLiteral("\\A") + QRegularExpression::escape(key) + QStringLiteral("\\z")));
}
