/*
 * Keeps the extra item lines of a production order in a grid whose last row holds the totals. Two
 * signal connections drive it: one formats an edited cell, looks up a barcode and checks the
 * quantity against the stock, the other works out costs and totals. An item found by search or
 * barcode comes back through setForeignKey, which fills the barcode and, on a new order, the stock
 * and unit cost from the stock form. takeStock also keeps the stock's value per item in
 * _stockValues, and lineCost needs it there before it can value a new line. Other forms read and
 * steer the lines through the named requests at the end.
 */
#include "FormExtraItem.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "LKForeignText.h"
#include "NKAccountingDecimals.h"
#include "NKComponentProcessAction.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "TKDouble.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString orderForm = QStringLiteral("FormProductionOrder");
const QString itemForm = QStringLiteral("FormItem");
const QString stockForm = QStringLiteral("FormItemMovementConsolidated");
const QString valid = QStringLiteral("1");
constexpr quint64 amountLimit = 999999999999999ULL;
// Nineteen nines exceed the largest signed 64-bit number, so the limits have to stay unsigned.
constexpr quint64 costLimit = 9999999999999999999ULL;
constexpr int totalDecimals = 10;
const QAbstractItemView::EditTriggers lineEditTriggers =
    QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed;

TKDouble number(const QString& text)
{
    return NKDecimalText::value(text);
}

// Guards the divisions in lineCost and takeStock; the comparison is exact, with no tolerance.
bool isZero(const TKDouble& value)
{
    return value == TKDouble(0.0);
}

// A shown quantity: an empty text is none.
QString orZero(const QString& text)
{
    return text.simplified().isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

int FormExtraItem::componentType()
{
    return Detail;
}

QIcon FormExtraItem::icon()
{
    return QIcon();
}

QString FormExtraItem::title()
{
    return tr("Insumos Extra");
}

QString FormExtraItem::componentName()
{
    return QStringLiteral("FormExtraItem");
}

QString FormExtraItem::dbTable()
{
    return QStringLiteral("prdExtraItem");
}

QString FormExtraItem::masterComponent() const
{
    return orderForm;
}

void FormExtraItem::uiSetup()
{
    setupUi(this);
}

// Accepts the record whatever the lines hold: the mark checkQuantity puts on a quantity is for the
// eye and does not enter here.
bool FormExtraItem::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

// The lines are annulled with their order and give nothing back themselves.
bool FormExtraItem::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    return !restore;
}

QStringList FormExtraItem::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return {};
}

// ---- Cells ------------------------------------------------------------------------------

QVariant FormExtraItem::askOrder(const QString& request) const
{
    return askComponent(orderForm, request);
}

// Made anew over both models at each call. Row numbers given to it are those of the object model,
// so a row of the view has to go through rowOf first.
NKLineGrid FormExtraItem::grid() const
{
    return NKLineGrid(_objectModel, _proxyModel);
}

// Code that writes cells itself puts its writes between a call with false and one with true, or
// each write would run the formatting and perhaps a barcode search.
void FormExtraItem::connectFormatting(bool connected)
{
    NKLineGrid::follow(_proxyModel, this, &FormExtraItem::formatItemAndLoadBatches, connected);
}

void FormExtraItem::connectTotals(bool connected)
{
    NKLineGrid::follow(_proxyModel, this, &FormExtraItem::calculateTotals, connected);
}

void FormExtraItem::markQuantity(int row, bool validQuantity)
{
    if (QStandardItem* quantity = grid().cell(row, QuantityColumn))
        NKGridCell::mark(quantity, validQuantity);
}

QString FormExtraItem::amountText(const TKDouble& value) const
{
    return value.toQString(_decimals);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormExtraItem::createUIPost()
{
    // Holds until a set-up calls readDecimals; the editor ranges set below use it in the meantime.
    _decimals = NKAccountingDecimals::fallback;
    _orderBy = QStringLiteral("codItem");
    // Starts the stock form early; the set-ups wait for it before they let the user work.
    if (NKComponentBase* stock = component(stockForm))
        stock->activateInit();
    const QList<QPair<int, int>> widths{{ItemColumn, 180}, {BarcodeColumn, 100}, {QuantityColumn, 60},
                                        {UnitCostColumn, 60}, {CostColumn, 80},     {StockColumn, 60}};
    for (const auto& width : widths)
        xdvExtraItem->setColumnWidth(width.first, width.second);
    // The unit cost comes from the stock, the line's cost from the totals.
    for (int column : {UnitCostColumn, CostColumn}) {
        // Sets the role on the header, for the whole column; single cells are also locked in
        // prependRow and loadStockAndCost.
        if (QStandardItem* header = _objectModel->horizontalHeaderItem(column))
            header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
    }
    setEditorRanges();
    if (LKForeignText* items = _foreignTextDelegates.value(ItemColumn)) {
        items->setForeignKeyWidth(140);
        items->setUnique(true);
    }
    connect(tbtAdd, &QToolButton::clicked, this, &FormExtraItem::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormExtraItem::deleteRow);
    _extraActiveComponents << stockForm;
}

void FormExtraItem::readDecimals()
{
    _decimals = NKAccountingDecimals::of(*this);
}

// The editors get the decimals by value, so this has to run again each time readDecimals may have
// changed them. A column whose delegate is no LKDouble is passed over.
void FormExtraItem::setEditorRanges()
{
    const QList<QPair<int, quint64>> ranges{
        {QuantityColumn, amountLimit}, {UnitCostColumn, amountLimit}, {CostColumn, costLimit}};
    for (const auto& range : ranges) {
        if (auto* editor = qobject_cast<LKDouble*>(xdvExtraItem->itemDelegateForColumn(range.first)))
            editor->setRange(0, range.second, uint(_decimals));
    }
}

void FormExtraItem::setEditable(bool editable)
{
    tbtAdd->setEnabled(editable);
    tbtDelete->setEnabled(editable);
    xdvExtraItem->setEditTriggers(editable ? lineEditTriggers : QAbstractItemView::NoEditTriggers);
}

// The totals are cut off before the base class sets the form up, so that changes to the rows
// meanwhile do not recalculate them. addSetupConf connects them again.
void FormExtraItem::addSetup(bool clear)
{
    connectTotals(false);
    NKComponentBase::addSetup(clear);
}

void FormExtraItem::addSetupConf()
{
    readDecimals();
    setEditorRanges();
    // The kept values belong to the source warehouse of the order before, and the last barcode
    // would stop the same code from being looked up in the new order.
    _stockValues.clear();
    _lastBarcode.clear();
    // The totals row has to exist before the totals are connected: the last row is taken for it,
    // and a line in its place would be left out of the sums.
    appendTotalRow();
    connectTotals(true);
    if (NKComponentBase* stock = component(stockForm))
        waitComponentInit(stock);
    setEditable(true);
    xdvExtraItem->showColumn(StockColumn);
    frmMain->setEnabled(true);
}

void FormExtraItem::editSetupConf()
{
    // A stored order reads no stock, since loadStockAndCost returns at once while editing, so the
    // column would have nothing to show.
    xdvExtraItem->hideColumn(StockColumn);
    tbtAdd->setEnabled(false);
    tbtDelete->setEnabled(false);
    // Stays off while the stored lines are loaded; fillModelPost connects it again at its end.
    connectTotals(false);
    readDecimals();
    setEditorRanges();
    if (NKComponentBase* stock = component(stockForm)) {
        stock->activateInit();
        waitComponentInit(stock);
    }
    frmMain->setEnabled(true);
}

void FormExtraItem::fillModelPost()
{
    // Comes after the stored lines are in the model, so that the totals row is the last one.
    appendTotalRow();
    // Also writes the cost of each shown line, not only the sums.
    refreshTotals(false);
    // A stored line's barcode is shown, not typed: it must not look the
    // item up again.
    connectFormatting(false);
    for (int row = 0; row < grid().lineCount(); ++row) {
        const QVariantList barcode =
            askComponent(itemForm, QStringLiteral("Barcode"), grid().value(row, ItemColumn)).toList();
        grid().setText(row, BarcodeColumn, barcode.value(0).toString());
    }
    connectFormatting(true);
    // Stored lines open locked; the order can unlock them with the request "SetMainFrameEnabled".
    xdvExtraItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connectTotals(true);
}

// ---- The totals row ---------------------------------------------------------------------

void FormExtraItem::appendTotalRow()
{
    connectFormatting(false);
    NKComponentBase::appendRow();
    grid().makeTotalsRow(BarcodeColumn, tr("TOTALES :"), {QuantityColumn, UnitCostColumn, CostColumn}, OrderColumn);
    if (QStandardItem* stock = grid().cell(_objectModel->rowCount() - 1, StockColumn))
        stock->setTextAlignment(Qt::AlignCenter);
    connectFormatting(true);
}

// Reacts to quantity, unit cost and stock of a line only. refreshTotals writes the cost column and
// the totals row while this slot is connected; since both are ignored here, its writes do not
// start another round.
void FormExtraItem::calculateTotals(const QModelIndex& index)
{
    const int row = grid().rowOf(index);
    const int column = index.column();
    if (row < 0 || row >= grid().lineCount()
        || (column != QuantityColumn && column != UnitCostColumn && column != StockColumn))
        return;
    refreshTotals(column == StockColumn);
}

// The cost of a new order's line is its quantity's share of the stock's
// value, so that it carries no rounding of the unit cost; a stored line
// keeps its quantity times its unit cost.
TKDouble FormExtraItem::lineCost(int row, const TKDouble& quantity, const TKDouble& stock) const
{
    if (_currentAction == Editing)
        return quantity * number(grid().value(row, UnitCostColumn));
    // takeStock stores at least "0", so an empty text means that no stock was read for this item,
    // and the line costs nothing.
    const QString stockValue = _stockValues.value(grid().value(row, ItemColumn));
    if (stockValue.isEmpty() || isZero(stock))
        return TKDouble(0.0);
    // With a stock of 3 worth 100, a quantity of 3 costs 100 * 3 / 3 = 100, while the unit cost
    // rounded to 33.33 would give 99.99.
    return number(stockValue) * quantity / stock;
}

// One call writes either the stock total or the other three totals, never both. A caller that
// changed stock and quantities alike, such as deleteRow, has to call it twice.
void FormExtraItem::refreshTotals(bool stockOnly)
{
    // Negative when there is no totals row to write to, for instance before it is appended.
    const int totalsRow = grid().shownTotalsRow();
    if (totalsRow < 0)
        return;
    TKDouble stocks(0.0);
    TKDouble quantities(0.0);
    TKDouble unitCosts(0.0);
    TKDouble costs(0.0);
    for (int row : grid().shownLines()) {
        // The stock is read from the cell's text, as takeStock and clearStock write it, while
        // quantity and unit cost come from the stored value.
        const TKDouble stock = number(orZero(grid().text(row, StockColumn)));
        stocks = stocks + stock;
        if (stockOnly)
            continue;
        const TKDouble quantity = number(grid().value(row, QuantityColumn));
        quantities = quantities + quantity;
        unitCosts = unitCosts + number(grid().value(row, UnitCostColumn));
        const TKDouble cost = lineCost(row, quantity, stock);
        NKGridCell::set(grid().cell(row, CostColumn), amountText(cost));
        // Adds the cost itself and not the text just written, so the total can differ in its last
        // decimal from the sum of the shown costs.
        costs = costs + cost;
    }
    if (stockOnly) {
        grid().setText(totalsRow, StockColumn, amountText(stocks));
        return;
    }
    grid().setText(totalsRow, QuantityColumn, amountText(quantities));
    grid().setText(totalsRow, UnitCostColumn, amountText(unitCosts));
    grid().setText(totalsRow, CostColumn, amountText(costs));
}

// ---- Lines ------------------------------------------------------------------------------

void FormExtraItem::prependRow()
{
    // The new row's cells are filled below; with the formatting connected, each of these writes
    // would be handled like an entry by the user.
    connectFormatting(false);
    NKComponentBase::prependRow();
    if (QStandardItem* stock = grid().cell(0, StockColumn)) {
        stock->setEditable(false);
        stock->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Gives the line a stock of none until an item is chosen, so lineCost returns 0 for it.
        stock->setText(QStringLiteral("0"));
    }
    if (QStandardItem* unitCost = grid().cell(0, UnitCostColumn))
        unitCost->setEditable(false);
    NKGridCell::set(grid().cell(0, ItemColumn), QString());
    xdvExtraItem->setCurrentIndex(_proxyModel->index(0, ItemColumn));
    // Asked once the line is in place, as in deleteRow after the last line has gone, so that the
    // order judges the new state of the lines.
    askOrder(QStringLiteral("EvaluateRO"));
    connectFormatting(true);
}

void FormExtraItem::deleteRow()
{
    const int current = grid().rowOf(xdvExtraItem->currentIndex());
    // The totals row is no line of the order.
    if (current < 0 || current >= grid().lineCount())
        return;
    NKComponentBase::deleteRow();
    // Both calls are needed: the first renews quantities, unit costs and costs, the second the
    // stock total.
    refreshTotals(false);
    refreshTotals(true);
    // One row left is the totals row alone, so the order has no extra items any more.
    if (_proxyModel->rowCount() <= 1)
        askOrder(QStringLiteral("EvaluateRO"));
}

// Runs before the search panel opens, whichever field asks for it, so that the search starts with
// the item form's product filter.
void FormExtraItem::preShowSearchPanel(DKForeignTextField* foreignText)
{
    Q_UNUSED(foreignText)
    askComponent(itemForm, QStringLiteral("SetProductFilter"));
}

// ---- Item entry -------------------------------------------------------------------------

void FormExtraItem::formatItemAndLoadBatches(const QModelIndex& index)
{
    const int column = index.column();
    const int row = grid().rowOf(index);
    // The row after the last line is the totals row. A change of its cost means that the order's
    // cost has changed, and the order is told so.
    if (row >= 0 && column == CostColumn && row == grid().lineCount())
        askOrder(QStringLiteral("SetDataChanged"));
    // Goes on for lines only, and for the columns from item to unit cost; cost and stock are
    // filled by the code and need no check here.
    if (row < 0 || row >= grid().lineCount() || column < ItemColumn || column > UnitCostColumn)
        return;
    // Formatting writes to the very cell whose change brought us here, and would call this slot
    // again.
    connectFormatting(false);
    const QStandardItem* header = _objectModel->horizontalHeaderItem(column);
    if (QStandardItem* item = grid().cell(row, column); item && _processAction)
        _processAction->formatItem(item, false, header ? header->data(NKItemRoles::FormatRole).toInt() : 0);
    if (column == BarcodeColumn)
        itemFromBarcode(row);
    else if (column == QuantityColumn)
        checkQuantity(row);
    connectFormatting(true);
}

// Turns a typed barcode into an item. An empty one changes nothing, and an unknown one puts a
// message in the item cell and marks it invalid. A known one starts a search by key, whose answer
// setForeignKey receives.
void FormExtraItem::itemFromBarcode(int row)
{
    const QString barcode = grid().text(row, BarcodeColumn).simplified();
    if (barcode.isEmpty())
        return;
    const QVariantList found = askComponent(itemForm, QStringLiteral("KeyFromBarcode"), barcode).toList();
    QStandardItem* item = grid().cell(row, ItemColumn);
    if (!item)
        return;
    if (found.isEmpty()) {
        item->setText(tr("Código inválido"));
        NKGridCell::mark(item, false);
        return;
    }
    // The same barcode typed again is not looked up twice.
    const QString typed = grid().value(row, BarcodeColumn);
    if (typed == _lastBarcode || typed != grid().text(row, BarcodeColumn))
        return;
    const QString key = found.value(0).toString();
    item->setData(key, NKItemRoles::ValueRole);
    const QModelIndex position = _proxyModel->mapFromSource(item->index());
    // The target cell is passed as "row,column" with the row of the view, for example "0,2" for
    // the item of the first line. setForeignKey splits this text again, so both have to keep the
    // same form.
    searchRecordXMLDelegate(QString(), itemForm, QStringLiteral("%1,%2").arg(position.row()).arg(ItemColumn), key,
                            true);
    _lastBarcode = typed;
}

void FormExtraItem::checkQuantity(int row)
{
    // Without a quantity or a unit cost there is nothing to compare yet, and the mark stays as it
    // was.
    if (grid().value(row, QuantityColumn).isEmpty() || grid().value(row, UnitCostColumn).isEmpty())
        return;
    const TKDouble quantity = number(grid().value(row, QuantityColumn));
    const TKDouble stock = number(orZero(grid().text(row, StockColumn)));
    // The whole stock may be used: with 5 in stock, 5 is valid, while 6 and 0 are marked.
    markQuantity(row, !isZero(quantity) && quantity <= stock);
}

void FormExtraItem::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                  const QString& key, const QString& role, const QString& rowModifiers)
{
    // The base class goes first, since the steps below read the item cell's key and its validity.
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    bool rowRead = false;
    bool columnRead = false;
    const int proxyRow = senderWidget.section(QLatin1Char(','), 0, 0).toInt(&rowRead);
    const int column = senderWidget.section(QLatin1Char(','), 1, 1).toInt(&columnRead);
    // The sender of another field is a plain name and fails the number conversion, so only a valid
    // choice in the item column goes on.
    if (!rowRead || !columnRead || column != ItemColumn || status != valid)
        return;
    // The sender gives a row of the view, which sorting or filtering can set apart from the
    // model's row.
    const int line = grid().rowOf(_proxyModel->index(proxyRow, column));
    if (line >= 0 && line < grid().lineCount())
        takeChosenItem(line, key);
}

// Completes a line after its item was chosen. The stock is loaded while the formatting is
// connected; only the barcode is written with it off, as it would otherwise be looked up and lead
// back here.
void FormExtraItem::takeChosenItem(int row, const QString& key)
{
    const QVariantList barcode = processRequest(itemForm, QStringLiteral("Barcode"), key).toList();
    loadStockAndCost(row);
    connectFormatting(false);
    grid().setText(row, BarcodeColumn, barcode.value(0).toString());
    if (QStandardItem* item = grid().cell(row, ItemColumn)) {
        item->setData(barcode.value(1), BarcodeExtraRole);
        item->setData(barcode.value(2), BarcodeSecondExtraRole);
    }
    connectFormatting(true);
}

void FormExtraItem::loadStockAndCost(int row)
{
    // A stored line keeps the unit cost it was saved with, whatever the stock is worth now.
    if (_currentAction == Editing)
        return;
    const QString warehouse = askOrder(QStringLiteral("SourceWarehouse")).toString();
    if (QStandardItem* unitCost = grid().cell(row, UnitCostColumn))
        unitCost->setEditable(false);
    if (row >= grid().lineCount())
        return;
    if (grid().cell(row, ItemColumn)->data(NKItemRoles::ValidRole).toString() == valid && !warehouse.isEmpty())
        takeStock(row, warehouse);
    else
        clearStock(row);
    // First marks by the quantity alone, as checkQuantity leaves the mark untouched when the
    // quantity or the unit cost is empty.
    markQuantity(row, !isZero(number(grid().value(row, QuantityColumn))));
    // The marks may have been the same before: the quantity meets the new
    // stock and the costs its value all the same.
    checkQuantity(row);
    refreshTotals(true);
    // Needed although cell changes refresh the totals too: takeStock writes stock and unit cost
    // before it stores the new stock value, so a refresh set off by those writes still uses the
    // old one.
    refreshTotals(false);
}

// The answer holds the stock's value first and its quantity second; a missing entry counts as 0. A
// value of 10 for a quantity of 4 gives a unit cost of 2.50.
void FormExtraItem::takeStock(int row, const QString& warehouse)
{
    const QString item = grid().value(row, ItemColumn);
    const QVariantList record =
        askComponent(stockForm, QStringLiteral("TotalCostAndQuantity"), QVariantList{warehouse, item}).toList();
    const QString stockValue = orZero(record.value(0).toString());
    const QString stockQuantity = orZero(record.value(1).toString());
    grid().setText(row, StockColumn, stockQuantity);
    const TKDouble quantity = number(stockQuantity);
    TKDouble unit(0.0);
    // An empty stock keeps the unit cost at 0 instead of dividing by zero.
    if (!isZero(quantity))
        unit = number(stockValue) / quantity;
    unit = unit.roundDec(unit, _decimals);
    NKGridCell::set(grid().cell(row, UnitCostColumn), amountText(unit));
    // Keeps the value unrounded and as text, for lineCost to share out.
    _stockValues.insert(item, stockValue);
}

// Without a warehouse or a valid item there is no stock to take from.
void FormExtraItem::clearStock(int row)
{
    // A stock of 0 is enough to make lineCost return 0, even if an earlier value of the item is
    // still in _stockValues.
    grid().setText(row, StockColumn, QStringLiteral("0"));
    QStandardItem* unitCost = grid().cell(row, UnitCostColumn);
    // The zero follows the text it replaces: one ending in "$" becomes "0", another "0.00". The
    // stored value is 0 either way.
    unitCost->setText(unitCost->text().endsWith(QLatin1Char('$')) ? QStringLiteral("0") : QStringLiteral("0.00"));
    unitCost->setData(QStringLiteral("0"), NKItemRoles::ValueRole);
}

// Replays the choice of the first line's item as if the user had just made it, then runs both
// slots by hand for its quantity, so that stock, costs and marks are worked out without an edit.
void FormExtraItem::completeFirstLine()
{
    if (grid().lineCount() == 0)
        return;
    setForeignKey(valid, grid().text(0, ItemColumn), QStringLiteral("0,%1").arg(ItemColumn), grid().value(0, ItemColumn),
                  QStringLiteral("Browse"), QString());
    // The slots expect an index of the proxy model, as its signals would give them.
    const QModelIndex quantity = _proxyModel->mapFromSource(_objectModel->index(0, QuantityColumn));
    calculateTotals(quantity);
    formatItemAndLoadBatches(quantity);
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormExtraItem::itemInfo() const
{
    // Maps each item to its quantity, cost, unit cost and shown text, in this order; readers
    // depend on the positions.
    QVariantMap info;
    for (int row = 0; row < grid().lineCount(); ++row) {
        const QString item = grid().value(row, ItemColumn);
        QStringList line{grid().value(row, QuantityColumn), grid().value(row, CostColumn), grid().value(row, UnitCostColumn),
                         grid().text(row, ItemColumn)};
        // Lines with the same item are added up: 2 costing 10 and 3 costing 15 become 5 costing
        // 25. Unit cost and text are those of the later line.
        if (info.contains(item)) {
            const QStringList held = info.value(item).toStringList();
            line[0] = amountText(number(held.value(0)) + number(line.at(0)));
            line[1] = amountText(number(held.value(1)) + number(line.at(1)));
        }
        info.insert(item, line);
    }
    return info;
}

QVariant FormExtraItem::totalCost() const
{
    if (_objectModel->rowCount() == 0)
        return 0;
    TKDouble sum(0.0);
    // Stops before the totals row, whose cost would double the sum.
    for (int row = 0; row < grid().lineCount(); ++row)
        sum = sum + number(grid().value(row, CostColumn));
    return sum.toQString(totalDecimals);
}

QVariant FormExtraItem::itemLines() const
{
    QVariantMap lines;
    for (int row = 0; row < _objectModel->rowCount(); ++row)
        lines.insert(grid().value(row, ItemColumn), row);
    return lines;
}

QVariant FormExtraItem::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("ItemInfo"))
        return itemInfo();
    // Two rows are one line and the totals row.
    if (request == QLatin1String("HasItems"))
        return _proxyModel->rowCount() >= 2;
    if (request == QLatin1String("SetMainFrameEnabled")) {
        // Switches the buttons and the editing of cells, not the frame itself, so the lines can
        // still be selected and scrolled.
        setEditable(argument.toBool());
        return QVariant();
    }
    if (request == QLatin1String("TotalCost"))
        return totalCost();
    if (request == QLatin1String("RowCount"))
        return grid().lineCount();
    if (request == QLatin1String("ItemExists")) {
        for (int row = 0; row < grid().lineCount(); ++row) {
            if (grid().value(row, ItemColumn) == argument.toString())
                return true;
        }
        return false;
    }
    if (request == QLatin1String("ItemDetailLines"))
        return itemLines();
    // Only moves the current cell to the first line; no cost is calculated here.
    if (request == QLatin1String("LoadCosts")) {
        if (grid().lineCount() > 0)
            xdvExtraItem->setCurrentIndex(_proxyModel->index(0, ItemColumn));
        return QVariant();
    }
    if (request == QLatin1String("SetItemForeignKey")) {
        completeFirstLine();
        return QVariant();
    }
    return QVariant();
}
