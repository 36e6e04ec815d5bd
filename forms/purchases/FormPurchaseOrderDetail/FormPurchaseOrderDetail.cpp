/*
 * Runs the line grid of a purchase order, whose last row holds the sums and is no line. Cell
 * changes reach two dataChanged handlers: formatItem formats and marks the cell and looks up the
 * item behind a factory code, while calculateTotals works out discounts, line totals and the sums
 * sent to the order form. Code that writes cells itself first pauses one or both handlers, or its
 * writes would set off further lookups and calculations. Lines come from the user, a loaded order,
 * imported fields or pending requests selected from the server. Item, price and currency data come
 * from other forms through named requests, and validateFormRecord checks the lines before saving.
 */
#include "FormPurchaseOrderDetail.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "LKForeignText.h"
#include "LKString.h"
#include "NKAccountingDecimals.h"
#include "NKComponentProcessAction.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKNoteAmounts.h"
#include "NKSaveValue.h"
#include "NKTotalsRow.h"
#include "TKDouble.h"

#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString orderForm = QStringLiteral("FormPurchaseOrder");
const QString itemForm = QStringLiteral("FormItem");
constexpr quint64 amountLimit = 999999999999999ULL;
// Larger than the highest signed 64-bit value, 9223372036854775807, so the limits are kept and
// passed as quint64.
constexpr quint64 lineTotalLimit = 9999999999999999999ULL;
constexpr quint64 percentLimit = 100;
constexpr int itemKeyWidth = 140;
const QString observationLength = QStringLiteral("200");
const QString observationPattern = QStringLiteral("SPACE");
// Stored under NotSavedRole in the key cell of the totals row, to set that row apart from the
// lines.
const QString totalsMark = QStringLiteral("1");
const QString catalogForm = QStringLiteral("FormSupplierCatalog");
const QString authorizationForm = QStringLiteral("FormRequestAuthorization");
const QString authorizationLinesForm = QStringLiteral("FormRequestAuthorizationDetail");
const QString requestKeysQuery = QStringLiteral("SELGetRequestsKeys");
const QString requestsQuery = QStringLiteral("SELGetRequests");
// Splits an answer row into its fields: "7|Screw|12|3.5" gives item 7, name Screw, quantity 12 and
// price 3.5.
const QChar valueSeparator = QLatin1Char('|');
// The purchase data of an item: storage unit key and name, coefficient,
// weight and volume.
constexpr int purchaseDataSize = 5;
// A catalogue price: the price and its currency.
constexpr int catalogPriceSize = 2;
// A pending request line: item, name, quantity to buy and price.
constexpr int requestLineSize = 4;

const QList<QPair<int, int>>& columnWidths()
{
    using Form = FormPurchaseOrderDetail;
    // Built once, on the first call. Each width is paired with its column's enumerator, so the
    // order of the pairs does not matter.
    static const QList<QPair<int, int>> widths{
        {Form::ItemColumn, 180},        {Form::FactoryCodeColumn, 100}, {Form::NoChargeColumn, 40},
        {Form::QuantityColumn, 60},     {Form::PriceColumn, 60},        {Form::PercentColumn, 60},
        {Form::DiscountColumn, 70},     {Form::TotalColumn, 70},        {Form::StorageUnitColumn, 60},
        {Form::CoefficientColumn, 60},  {Form::WeightColumn, 60},       {Form::VolumeColumn, 60},
        {Form::ObservationColumn, 170}};
    return widths;
}

} // namespace

int FormPurchaseOrderDetail::componentType()
{
    return Detail;
}

QIcon FormPurchaseOrderDetail::icon()
{
    return QIcon();
}

QString FormPurchaseOrderDetail::title()
{
    return tr("Detalle");
}

QString FormPurchaseOrderDetail::componentName()
{
    return QStringLiteral("FormPurchaseOrderDetail");
}

QString FormPurchaseOrderDetail::dbTable()
{
    return QStringLiteral("pchPurchaseOrderDetail");
}

QString FormPurchaseOrderDetail::masterComponent() const
{
    return orderForm;
}

void FormPurchaseOrderDetail::uiSetup()
{
    setupUi(this);
}

// ---- The order ----------------------------------------------------------------------------

QVariant FormPurchaseOrderDetail::askOrder(const QString& request, const QVariant& argument) const
{
    return askComponent(orderForm, request, argument);
}

// Without an order form there is nothing to edit, so the answer is false and the lines stay
// locked.
bool FormPurchaseOrderDetail::orderEditable() const
{
    NKComponentBase* order = component(orderForm);
    return order && order->editCondition();
}

// ---- Cells --------------------------------------------------------------------------------

int FormPurchaseOrderDetail::lineCount() const
{
    // The totals row is left out: four rows are three lines. Before that row is appended the model
    // may be empty, and the lower bound keeps the count at 0 instead of -1.
    return qMax(0, _proxyModel->rowCount() - 1);
}

// This is -1 while the model is empty. The index made from it is invalid, cell() then gives null,
// and setCellText does nothing.
int FormPurchaseOrderDetail::totalsRow() const
{
    return _proxyModel->rowCount() - 1;
}

// Line numbers throughout the class are rows of the proxy model, as the view shows them, while the
// items belong to the source model. Each access must be mapped here; a proxy row used directly on
// _objectModel may hit another line once the proxy sorts or filters. The result is null for an
// index out of range.
QStandardItem* FormPurchaseOrderDetail::cell(int line, int column) const
{
    return _objectModel->itemFromIndex(_proxyModel->mapToSource(_proxyModel->index(line, column)));
}

QString FormPurchaseOrderDetail::cellValue(int line, int column) const
{
    return NKGridCell::value(cell(line, column));
}

TKDouble FormPurchaseOrderDetail::cellAmount(int line, int column) const
{
    return NKDecimalText::value(cellValue(line, column));
}

void FormPurchaseOrderDetail::setCell(int line, int column, const TKDouble& amount)
{
    NKGridCell::set(cell(line, column), amountText(amount));
}

void FormPurchaseOrderDetail::setCellText(int line, int column, const QString& text)
{
    if (QStandardItem* item = cell(line, column))
        item->setText(text);
}

// Amounts are written with the digits read at the last set-up, so a text made before
// _decimalDigits changes can differ from one made after it.
QString FormPurchaseOrderDetail::amountText(const TKDouble& amount) const
{
    return amount.toQString(_decimalDigits);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormPurchaseOrderDetail::createUIPost()
{
    _recalculating = false;
    // The fallback serves until addSetupConf or editSetupConf reads the digits in force and sets
    // the editors' ranges again.
    _decimalDigits = NKAccountingDecimals::fallback;
    _orderBy = QStringLiteral("codItem");
    for (const auto& width : columnWidths())
        xdvPurchaseOrderDetail->setColumnWidth(width.first, width.second);
    xdvPurchaseOrderDetail->setMinimumWidth(530);
    // The view does not take ownership of a column delegate; the form, as parent, deletes this one
    // and the observation editor.
    auto* discountEditor = new LKDouble(this);
    discountEditor->setRange(0, amountLimit, NKAccountingDecimals::fallback);
    xdvPurchaseOrderDetail->setItemDelegateForColumn(DiscountColumn, discountEditor);
    // formatItem reads a column's format from the header of _objectModel, so the role has to be
    // there before the first cell is formatted.
    for (QStandardItemModel* model : {_objectModel, _setModel}) {
        if (QStandardItem* header = model->horizontalHeaderItem(DiscountColumn))
            header->setData(QStringLiteral("6"), NKItemRoles::FormatRole);
    }
    setEditorRanges();
    if (LKForeignText* items = _foreignTextDelegates.value(ItemColumn)) {
        items->setForeignKeyWidth(itemKeyWidth);
        items->setUnique(true);
    }
    auto* observationEditor = new LKString(this);
    observationEditor->setParameters(QString(), observationLength, QStringLiteral("NULL"), observationPattern, true);
    xdvPurchaseOrderDetail->setItemDelegateForColumn(ObservationColumn, observationEditor);
    connect(tbtAdd, &QToolButton::clicked, this, &FormPurchaseOrderDetail::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormPurchaseOrderDetail::deleteRow);
}

// Must run again after each change of _decimalDigits, because the editors keep the digits they
// were given. A column whose delegate is not an LKDouble is skipped.
void FormPurchaseOrderDetail::setEditorRanges()
{
    const QList<QPair<int, quint64>> ranges{{QuantityColumn, amountLimit}, {PriceColumn, amountLimit},
                                            {PercentColumn, percentLimit}, {TotalColumn, lineTotalLimit}};
    for (const auto& range : ranges) {
        if (auto* editor = qobject_cast<LKDouble*>(xdvPurchaseOrderDetail->itemDelegateForColumn(range.first)))
            editor->setRange(0, range.second, _decimalDigits);
    }
}

void FormPurchaseOrderDetail::connectTotals(bool connected)
{
    // One connection at most: each change is computed once.
    disconnect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormPurchaseOrderDetail::calculateTotals);
    if (connected)
        connect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormPurchaseOrderDetail::calculateTotals);
    // Remembered so that refreshTotals can pause the handler and then put it back as it found it,
    // on or off.
    _totalsConnected = connected;
}

// Unlike connectTotals, this keeps no state, so pauses do not nest: a called method that ends with
// connectFormatting(true) also ends its caller's pause. Call such methods before the pause begins,
// as prependData does with prependRow.
void FormPurchaseOrderDetail::connectFormatting(bool connected)
{
    disconnect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormPurchaseOrderDetail::formatItem);
    if (connected)
        connect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormPurchaseOrderDetail::formatItem);
}

void FormPurchaseOrderDetail::allowEditing(bool allowed)
{
    tbtAdd->setEnabled(allowed);
    tbtDelete->setEnabled(allowed);
    xdvPurchaseOrderDetail->setEditTriggers(allowed ? QAbstractItemView::DoubleClicked
                                                          | QAbstractItemView::EditKeyPressed
                                                          | QAbstractItemView::AnyKeyPressed
                                                    : QAbstractItemView::NoEditTriggers);
}

// The base set-up may change the model, so totals stay off until addSetupConf has appended the
// totals row and connects them again.
void FormPurchaseOrderDetail::addSetup()
{
    connectTotals(false);
    NKComponentBase::addSetup();
}

void FormPurchaseOrderDetail::addSetupConf()
{
    _requestKeys.clear();
    // The digits come first, since the editor ranges and every amount text depend on them. The
    // totals row comes before the connection, because lineCount() takes the last row for the sums
    // and would otherwise leave out a real line.
    _decimalDigits = NKAccountingDecimals::of(*this);
    setEditorRanges();
    appendTotalRow();
    connectTotals(true);
    allowEditing(true);
    _linesFromRequests = false;
    _checkIfEmpty = true;
}

void FormPurchaseOrderDetail::editSetupConf()
{
    // Totals are connected again only for an editable order, so that a locked one does not
    // recalculate when its cells change.
    connectTotals(false);
    const bool editable = orderEditable();
    tbtAdd->setEnabled(editable);
    tbtDelete->setEnabled(editable);
    if (editable)
        connectTotals(true);
    _decimalDigits = NKAccountingDecimals::of(*this);
    setEditorRanges();
    _checkIfEmpty = true;
}

// Completes the lines of a loaded order. The totals row must be appended first, because the loop
// bound, calculateTotals and refreshTotals all take the last row for the sums.
void FormPurchaseOrderDetail::fillModelPost()
{
    appendTotalRow();
    const bool editable = orderEditable();
    for (int line = 0; line < lineCount(); ++line) {
        // With formatting on, writing the factory code would run takeFactoryCode, which looks the
        // item up again and queues a price load for each loaded line.
        connectFormatting(false);
        setCellText(line, FactoryCodeColumn,
                    askComponent(itemForm, QStringLiteral("FactoryCode"), cellValue(line, ItemColumn)).toString());
        connectFormatting(true);
        // The loaded quantity becomes the limit that markQuantity compares with. That comparison
        // is made only while adding.
        if (QStandardItem* quantity = cell(line, QuantityColumn))
            quantity->setData(cellValue(line, QuantityColumn), QuantityLimitRole);
        // Called directly, so it works whether or not the totals handler is connected. Each call
        // works out the line's discount again from its percent and then renews the sums of all
        // lines.
        for (int column : {QuantityColumn, PriceColumn})
            calculateTotals(_proxyModel->index(line, column));
        // Every line's own cells follow the order; the figures the form
        // works out or takes from the item are never typed, as on a new line.
        for (int column : {ItemColumn, FactoryCodeColumn, NoChargeColumn}) {
            if (QStandardItem* item = cell(line, column))
                item->setEditable(editable);
        }
        for (int column : {TotalColumn, StorageUnitColumn, CoefficientColumn, WeightColumn, VolumeColumn}) {
            if (QStandardItem* item = cell(line, column))
                item->setEditable(false);
        }
    }
    allowEditing(editable);
    connectTotals(editable);
    _linesFromRequests = true;
}

QStringList FormPurchaseOrderDetail::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return {};
}

// ---- The totals row -----------------------------------------------------------------------

void FormPurchaseOrderDetail::appendTotalRow()
{
    // Appending and filling the row changes cells, which formatItem must not take for edits while
    // the row is still incomplete.
    connectFormatting(false);
    NKComponentBase::appendRow();
    const int row = _objectModel->rowCount() - 1;
    if (row >= 0) {
        if (QStandardItem* first = _objectModel->item(row, KeyColumn))
            first->setData(totalsMark, NKItemRoles::NotSavedRole);
        // These cells have no sum. They get items of their own that cannot be edited, so that the
        // user cannot type into the totals row.
        for (int column : {ItemColumn, NoChargeColumn, PriceColumn, PercentColumn, StorageUnitColumn,
                           CoefficientColumn, WeightColumn, VolumeColumn, ObservationColumn}) {
            auto* empty = new QStandardItem;
            empty->setEditable(false);
            _objectModel->setItem(row, column, empty);
        }
        auto* label = new QStandardItem(tr("TOTALES :"));
        NKTotalsRow::styleLabel(label);
        _objectModel->setItem(row, FactoryCodeColumn, label);
        for (int column : {QuantityColumn, DiscountColumn, TotalColumn}) {
            if (QStandardItem* sum = _objectModel->item(row, column))
                NKTotalsRow::styleSum(sum);
        }
    }
    connectFormatting(true);
}

// ---- Figures ------------------------------------------------------------------------------

void FormPurchaseOrderDetail::calculateTotals(const QModelIndex& index)
{
    // Decides what a changed cell sets off. A percent only writes the discount amount; the signal
    // of that write comes back here with DiscountColumn and leads to refreshTotals. Quantity,
    // price, discount and key go there directly. Changes in the totals row are ignored, or writing
    // the sums would start a new calculation.
    if (!index.isValid())
        return;
    const int column = index.column();
    const int line = index.row();
    if (column == PercentColumn && !_recalculating) {
        if (line >= lineCount())
            return;
        // Tells refreshTotals that the discount now being written comes from a percent. Without
        // the flag it would count as typed by the user, and takeTypedDiscount would overwrite the
        // percent just entered.
        _recalculating = true;
        setCell(line, DiscountColumn,
                NKNoteAmounts::lineDiscount(cellAmount(line, QuantityColumn), cellAmount(line, PriceColumn),
                                            cellAmount(line, PercentColumn)));
        _recalculating = false;
        return;
    }
    const bool recomputes =
        column == QuantityColumn || column == PriceColumn || column == DiscountColumn || column == KeyColumn;
    if (recomputes && line < lineCount())
        refreshTotals(index);
}

// Handles a discount typed as an amount: the percent is derived from it, the reverse of the
// percent case in calculateTotals. The discount cell is rewritten only when the amount was capped,
// and both pointers get the values refreshTotals goes on to add up.
void FormPurchaseOrderDetail::takeTypedDiscount(int line, TKDouble* discount, TKDouble* lineTotal)
{
    const TKDouble gross = cellAmount(line, QuantityColumn) * cellAmount(line, PriceColumn);
    const NKNoteAmounts::TypedDiscount kept = NKNoteAmounts::typedDiscount(gross, *discount, *lineTotal);
    if (kept.capped)
        setCell(line, DiscountColumn, kept.discount);
    *discount = kept.discount;
    *lineTotal = kept.net;
    if (QStandardItem* percent = cell(line, PercentColumn)) {
        // The caller must have paused the totals handler. Otherwise the new percent would
        // recalculate the discount from its rounded text: 10 off a gross of 30 is 33.33 %, which
        // gives back 9.999 instead of 10.
        percent->setData(amountText(kept.percent), NKItemRoles::ValueRole);
        percent->setText(amountText(kept.percent) + QStringLiteral(" %"));
    }
}

// Goes through all lines, not just the changed one, so the sums cannot drift from the cells. An
// invalid index means that no line was edited: the discounts are taken as they stand, which is
// what deleteRow needs.
void FormPurchaseOrderDetail::refreshTotals(const QModelIndex& changed)
{
    const int changedLine = changed.isValid() ? changed.row() : -1;
    const int changedColumn = changed.isValid() ? changed.column() : -1;
    TKDouble quantities(0.0);
    TKDouble discounts(0.0);
    TKDouble lineTotals(0.0);
    const bool wasConnected = _totalsConnected;
    for (int line = 0; line < lineCount(); ++line) {
        const TKDouble quantity = cellAmount(line, QuantityColumn);
        const TKDouble price = cellAmount(line, PriceColumn);
        const bool isChanged = line == changedLine;
        // The writes below are to cells this handler listens to; left connected, setting the
        // discount would enter refreshTotals again in the middle of the loop.
        connectTotals(false);
        // A new quantity or price keeps the percent and moves the amount.
        if (isChanged && (changedColumn == QuantityColumn || changedColumn == PriceColumn))
            setCell(line, DiscountColumn,
                    NKNoteAmounts::lineDiscount(quantity, price, cellAmount(line, PercentColumn)));
        TKDouble discount = cellAmount(line, DiscountColumn);
        TKDouble lineTotal = quantity * price - discount;
        // Only a discount the user typed moves the percent. One written from a percent, or while a
        // row is being prepended, arrives with _recalculating set.
        if (isChanged && changedColumn == DiscountColumn && !_recalculating)
            takeTypedDiscount(line, &discount, &lineTotal);
        setCell(line, TotalColumn, lineTotal);
        connectTotals(wasConnected);
        quantities = quantities + quantity;
        discounts = discounts + discount;
        lineTotals = lineTotals + lineTotal;
    }
    // Shown only: the totals row is no record.
    setCellText(totalsRow(), QuantityColumn, amountText(quantities));
    setCellText(totalsRow(), DiscountColumn, amountText(discounts));
    setCellText(totalsRow(), TotalColumn, amountText(lineTotals));
    // The gross is rebuilt from net totals and discounts. With lines of 2 x 10 less 5 and 1 x 7
    // without discount, the net totals are 15 + 7 = 22, the discounts 5, and the order is sent a
    // gross of 27.
    askOrder(QStringLiteral("SetGrossTotal"), amountText(lineTotals + discounts));
    askOrder(QStringLiteral("SetPartialDiscount"), amountText(discounts));
}

// ---- Cells the user changes ---------------------------------------------------------------

void FormPurchaseOrderDetail::formatItem(const QModelIndex& index)
{
    const int column = index.column();
    const int line = index.row();
    // refreshTotals writes the sum of the line totals into this cell. QStandardItem signals only a
    // text that differs, so the order hears of a change when the sum shown really moves.
    if (index.isValid() && column == TotalColumn && line == totalsRow())
        askOrder(QStringLiteral("SetDataChanged"));
    if (!index.isValid() || column < FactoryCodeColumn || column > DiscountColumn || line >= lineCount())
        return;
    // Formatting and marking alter the same cell and would call this handler without end. The
    // totals handler stays as it was, so a price set to zero below can still renew the sums.
    connectFormatting(false);
    QStandardItem* item = cell(line, column);
    const QStandardItem* header = _objectModel->horizontalHeaderItem(column);
    if (item && _processAction)
        _processAction->formatItem(item, false, header ? header->data(NKItemRoles::FormatRole).toInt() : 0);
    if (column == NoChargeColumn) {
        // A line without charge has no price.
        const bool noCharge = item && item->data(NKItemRoles::ValueRole).toBool();
        // The price is set to zero and locked together. Clearing the mark unlocks the cell again
        // but does not bring the former price back.
        if (noCharge)
            NKGridCell::set(cell(line, PriceColumn), QStringLiteral("0"));
        if (QStandardItem* price = cell(line, PriceColumn))
            price->setEditable(!noCharge);
    } else if (column == QuantityColumn) {
        markQuantity(line);
    } else if (column == FactoryCodeColumn) {
        takeFactoryCode(line);
    }
    connectFormatting(true);
}

// Writes the stored value and the shown text separately, because for an item or a unit they differ
// (key and name), and marks the cell valid. Each step can signal a change, so pause the handlers
// first where that matters.
void FormPurchaseOrderDetail::writeCell(int line, int column, const QString& value, const QString& text)
{
    QStandardItem* item = cell(line, column);
    if (!item)
        return;
    item->setData(value, NKItemRoles::ValueRole);
    item->setText(text);
    NKGridCell::mark(item, true);
}

// Finds the item for a typed factory code. An empty code changes nothing. An answer with fewer
// than two fields, key and name, means the code is unknown, and the item cell is marked invalid.
void FormPurchaseOrderDetail::takeFactoryCode(int line)
{
    const QString code = NKGridCell::text(cell(line, FactoryCodeColumn)).simplified();
    if (code.isEmpty())
        return;
    const QStringList item = askComponent(itemForm, QStringLiteral("KeyFromFactoryCode"), code).toStringList();
    if (item.size() < 2) {
        if (QStandardItem* itemCell = cell(line, ItemColumn)) {
            itemCell->setText(tr("Código inválido"));
            NKGridCell::mark(itemCell, false);
        }
        return;
    }
    writeCell(line, ItemColumn, item.at(0), item.at(1));
    queuePriceAndQuantity(line);
}

void FormPurchaseOrderDetail::queuePriceAndQuantity(int line)
{
    // The line is followed by its item, not by its row: lines added
    // meanwhile move it down.
    const QPersistentModelIndex itemIndex(_proxyModel->mapToSource(_proxyModel->index(line, ItemColumn)));
    // Queued, so the load runs from the event loop, after formatItem has finished with the line
    // and connected formatting again. If the row is deleted before then, the persistent index
    // turns invalid and nothing is loaded.
    QMetaObject::invokeMethod(
        this,
        [this, itemIndex] {
            if (itemIndex.isValid())
                loadPriceAndQuantity(_proxyModel->mapFromSource(itemIndex).row());
        },
        Qt::QueuedConnection);
}

void FormPurchaseOrderDetail::resetPrice(int line)
{
    QStandardItem* price = cell(line, PriceColumn);
    if (!price)
        return;
    price->setData(QStringLiteral("0"), NKItemRoles::ValueRole);
    // Keeps the look of the text shown before: one ending in '$' becomes "0", any other "0.00".
    // The stored value is "0" either way.
    price->setText(price->text().endsWith(QLatin1Char('$')) ? QStringLiteral("0") : QStringLiteral("0.00"));
}

// Brings the figures of the line's item into the line. Unit, coefficient, weight and volume are
// renewed in every action, but the price only while adding, so that editing an existing order
// keeps the prices it was saved with.
void FormPurchaseOrderDetail::loadPriceAndQuantity(int line)
{
    if (line < 0 || line >= lineCount())
        return;
    const bool adding = _currentAction == Adding;
    const QStandardItem* itemCell = cell(line, ItemColumn);
    // An item cell not marked valid has no usable key to ask with. While adding, the price of a
    // former item must not remain beside it.
    if (!itemCell || itemCell->data(NKItemRoles::ValidRole).toString() != QLatin1String("1")) {
        if (adding)
            resetPrice(line);
        return;
    }
    const QString item = NKGridCell::value(itemCell);
    // A short answer leaves the figures as they are.
    const QStringList data = askComponent(itemForm, QStringLiteral("PurchaseData"), item).toStringList();
    if (data.size() >= purchaseDataSize) {
        writeCell(line, StorageUnitColumn, data.at(0), data.at(1));
        // The three columns must be consecutive in the enumeration, as the answer's fields 2, 3
        // and 4 are found by distance: the weight, one after the coefficient, takes field 1 + 2 =
        // 3.
        for (int column : {CoefficientColumn, WeightColumn, VolumeColumn})
            writeCell(line, column, data.at(column - CoefficientColumn + 2), data.at(column - CoefficientColumn + 2));
    }
    if (!adding)
        return;
    // Catalogue prices are asked for by supplier and item, so without a supplier there is no price
    // to look for and it goes back to zero.
    const QString supplier = askOrder(QStringLiteral("CurrentSupplier")).toString().simplified();
    if (supplier.isEmpty()) {
        resetPrice(line);
        return;
    }
    const QStringList price =
        askComponent(catalogForm, QStringLiteral("Price"), QStringList{supplier, item}).toStringList();
    if (price.size() < catalogPriceSize)
        return;
    // The arguments are the currency to convert from, the one to convert to, and the amount. The
    // catalogue answers price first and currency second, hence the swapped positions. An empty
    // conversion gives a price of zero.
    const QString converted =
        askOrder(QStringLiteral("ConvertCurrency"),
                 QStringList{price.at(1), askOrder(QStringLiteral("CurrentCurrency")).toString(), price.at(0)})
            .toString();
    const TKDouble amount = converted.isEmpty() ? TKDouble(0.0) : NKDecimalText::value(converted);
    const QString text = amountText(amount);
    writeCell(line, PriceColumn, text, text);
}

// Only marks the cell; the quantity itself is never changed. A zero is marked invalid, and so is a
// quantity above the requested one while adding lines taken from requests: with a limit of 10, 12
// is invalid and 10 is valid.
void FormPurchaseOrderDetail::markQuantity(int line)
{
    QStandardItem* quantityCell = cell(line, QuantityColumn);
    if (!quantityCell)
        return;
    const TKDouble quantity = cellAmount(line, QuantityColumn);
    const TKDouble limit = NKDecimalText::value(quantityCell->data(QuantityLimitRole).toString());
    const bool overLimit = _currentAction == Adding && _linesFromRequests && quantity > limit;
    NKGridCell::mark(quantityCell, !(quantity == TKDouble(0.0)) && !overLimit);
}

// ---- Lines --------------------------------------------------------------------------------

void FormPurchaseOrderDetail::prependRow()
{
    // While the flag is set, the default figures written below are not taken for a percent or a
    // discount typed by the user.
    _recalculating = true;
    NKComponentBase::prependRow();
    const QBrush white(Qt::white);
    // The new line is row 0 of the source model. Its total and the data taken from the item are
    // worked out by the form, so these cells cannot be edited.
    for (int column : {TotalColumn, StorageUnitColumn, CoefficientColumn, WeightColumn, VolumeColumn}) {
        if (QStandardItem* item = _objectModel->item(0, column))
            item->setEditable(false);
    }
    for (int column : {StorageUnitColumn, CoefficientColumn, WeightColumn, VolumeColumn}) {
        if (QStandardItem* item = _objectModel->item(0, column))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column : {StorageUnitColumn, CoefficientColumn}) {
        if (QStandardItem* item = _objectModel->item(0, column))
            NKGridCell::mark(item, true);
    }
    NKGridCell::set(_objectModel->item(0, CoefficientColumn), QStringLiteral("1"));
    for (int column : {WeightColumn, VolumeColumn})
        NKGridCell::set(_objectModel->item(0, column), QStringLiteral("0"));
    if (QStandardItem* total = _objectModel->item(0, TotalColumn))
        total->setText(QStringLiteral("0"));
    if (QStandardItem* item = _objectModel->item(0, ItemColumn)) {
        item->setData(QString(), NKItemRoles::ValueRole);
        item->setText(QString());
    }
    xdvPurchaseOrderDetail->setCurrentIndex(_proxyModel->mapFromSource(_objectModel->index(0, ItemColumn)));
    // Sent with "0" for each line added; deleteRow sends "1" once only the totals row is left. The
    // two calls belong together: the order is told whether it has lines.
    askOrder(QStringLiteral("EnableCriticalWidgets"), QStringLiteral("0"));
    _recalculating = false;
}

void FormPurchaseOrderDetail::deleteRow()
{
    NKComponentBase::deleteRow();
    // The totals follow the lines left, also when none is left.
    refreshTotals(QModelIndex());
    if (_proxyModel->rowCount() <= 1)
        askOrder(QStringLiteral("EnableCriticalWidgets"), QStringLiteral("1"));
}

void FormPurchaseOrderDetail::preShowSearchPanel(DKForeignTextField* foreignText)
{
    Q_UNUSED(foreignText)
    askComponent(itemForm, QStringLiteral("SetProductFilter"));
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormPurchaseOrderDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    static const QList<QPair<QString, QString>> columnNames{
        {QStringLiteral("FLDPurchaseOrder"), QStringLiteral("codPurchaseOrder")},
        {QStringLiteral("FLDItem"), QStringLiteral("codItem")},
        {QStringLiteral("FLDQuantity"), QStringLiteral("fldQuantity")},
        {QStringLiteral("FLDPrice"), QStringLiteral("fldPrice")},
        {QStringLiteral("FLDDiscount"), QStringLiteral("fldDiscount")},
        {QStringLiteral("FLDMaximumStorageUnit"), QStringLiteral("codMaximumStorageUnit")},
        {QStringLiteral("FLDCoefficient"), QStringLiteral("fldStorageUnitCoefficient")}};
    // Requests are matched by name, and an unknown one gives an invalid QVariant. The FLD names
    // return column names of this form's table.
    if (request == QLatin1String("Precision"))
        return _decimalDigits;
    for (const auto& name : columnNames) {
        if (name.first == request)
            return name.second;
    }
    if (request == QLatin1String("RequestKeys"))
        return _requestKeys;
    if (request == QLatin1String("DelPendingRequests")) {
        _requestKeys.clear();
        return QVariant();
    }
    if (request == QLatin1String("PrependData"))
        return prependData(argument.toStringList());
    if (request == QLatin1String("LoadPurchaseRequests"))
        return loadPurchaseRequests(argument.toString());
    if (request == QLatin1String("SetCheckIfEmpty")) {
        _checkIfEmpty = argument.toBool();
        return QVariant();
    }
    return QVariant();
}

// ---- Check before saving ------------------------------------------------------------------

bool FormPurchaseOrderDetail::refuse(const QString& text, int line, int column)
{
    // Logs the reason and, for a line of 0 or more, moves the user to the offending cell; -1
    // stands for a fault of the grid as a whole. The constant false lets validateFormRecord return
    // this call directly.
    emit addLogEntry(text, WarningMessage);
    if (line >= 0)
        xdvPurchaseOrderDetail->setCurrentIndex(_proxyModel->index(line, column));
    return false;
}

bool FormPurchaseOrderDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const bool deleting = _currentAction == Deleting;
    // No row at all means that even the totals row is missing. The next check covers a grid with
    // just the totals row, which is accepted when the SetCheckIfEmpty request has turned that
    // check off.
    if (!deleting && _objectModel->rowCount() == 0)
        return refuse(tr("No es posible grabar. El detalle no posee ninguna fila"), -1, 0);
    if (!deleting && _proxyModel->rowCount() < 2 && _checkIfEmpty)
        return refuse(tr("No es posible grabar detalle sin registros"), -1, 0);
    QStringList items;
    for (int line = 0; line < lineCount(); ++line) {
        const QString item = cellValue(line, ItemColumn).simplified();
        if (items.contains(item))
            return refuse(tr("No es posible grabar detalle con items repetidos"), line, ItemColumn);
        items << item;
        if (!deleting && item.isEmpty())
            return refuse(tr("No es posible grabar detalle con items vacíos"), line, ItemColumn);
        if (cellAmount(line, PriceColumn) == TKDouble(0.0))
            return refuse(tr("No es posible grabar detalle con cost cero"), line, PriceColumn);
    }
    return true;
}

// ---- Lines from outside -------------------------------------------------------------------

void FormPurchaseOrderDetail::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                            const QString& key, const QString& role, const QString& rowModifiers)
{
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    bool isRow = false;
    bool isColumn = false;
    const int line = senderWidget.section(QLatin1Char(','), 0, 0).toInt(&isRow);
    const int column = senderWidget.section(QLatin1Char(','), 1, 1).toInt(&isColumn);
    if (!isRow || !isColumn || column != ItemColumn || status != QLatin1String("1"))
        return;
    // The item form must have finished its initialisation before it is asked for the factory code
    // and the purchase data.
    if (NKComponentBase* items = component(itemForm)) {
        items->activateInit();
        waitComponentInit(items);
    }
    const QString code = askComponent(itemForm, QStringLiteral("FactoryCode"), key).toString();
    loadPriceAndQuantity(line);
    // The code comes from the item just chosen. With formatting on, takeFactoryCode would look the
    // same item up again and queue a second price load.
    connectFormatting(false);
    setCellText(line, FactoryCodeColumn, code);
    connectFormatting(true);
}

QVariant FormPurchaseOrderDetail::prependData(const QStringList& fields)
{
    // Expects exactly the factory code, the quantity and the price, in that order; any other
    // number of fields adds no line.
    if (fields.size() != 3)
        return QVariant();
    prependRow();
    // The line's item and price follow its code at once: the order saves
    // the imported lines right after the last one.
    connectFormatting(false);
    writeCell(0, QuantityColumn, fields.at(1), fields.at(1));
    writeCell(0, PriceColumn, fields.at(2), fields.at(2));
    writeCell(0, FactoryCodeColumn, fields.at(0), fields.at(0));
    connectFormatting(true);
    markQuantity(0);
    const QString code = fields.at(0).simplified();
    const QStringList item = code.isEmpty()
        ? QStringList()
        : askComponent(itemForm, QStringLiteral("KeyFromFactoryCode"), code).toStringList();
    if (item.size() < 2) {
        if (QStandardItem* itemCell = cell(0, ItemColumn)) {
            itemCell->setText(tr("Código inválido"));
            NKGridCell::mark(itemCell, false);
        }
        return QVariant();
    }
    writeCell(0, ItemColumn, item.at(0), item.at(1));
    // While adding, the converted catalogue price replaces the imported one, and without a
    // supplier the price becomes zero. A catalogue answer that is too short leaves the imported
    // price in place.
    loadPriceAndQuantity(0);
    return QVariant();
}

// Replaces the lines with the supplier's pending requests. Two selections are sent: the keys of
// the request lines, kept for the RequestKeys request, and the lines summed by item. Their answers
// come back through processCustomAnswerExec, and this method waits for them before it returns.
QVariant FormPurchaseOrderDetail::loadPurchaseRequests(const QString& supplier)
{
    _requestKeys.clear();
    const QString supplierKey = supplier.trimmed();
    NKComponentBase* authorizations = requiredComponent(authorizationForm);
    NKComponentBase* authorizationLines = requiredComponent(authorizationLinesForm);
    NKComponentBase* items = requiredComponent(itemForm);
    if (!authorizations || !authorizationLines || !items)
        return QVariant();
    // The key is put into the conditions below as plain text, without quotes, so anything that is
    // not a record key stops here, before a query is built.
    if (!NKSaveValue::isRecordKey(supplierKey)) {
        emit addLogEntry(tr("El proveedor '%1' no es válido: no se pueden cargar sus requerimientos").arg(supplier),
                         WarningMessage);
        return QVariant();
    }
    // Asks the authorization lines form for its column names, so that the conditions do not repeat
    // another form's table layout.
    const auto lineColumn = [authorizationLines](const char* request) {
        return authorizationLines->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    const QString authorizationKey =
        authorizations->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    const QString accepted = authorizations->processRequestExec(QStringLiteral("FLDAccepted"), QVariant()).toString();
    const QString authorizationTable = authorizations->dbTable();
    const QString linesTable = authorizationLines->dbTable();
    selectRecordsXML(requestKeysQuery, lineColumn("FLDKey"),
                     QStringList{authorizationTable, linesTable}.join(QLatin1Char(',')),
                     QStringLiteral("%1 = %2 AND %3 = 0 AND %4 = 1 AND %5 = %6 AND %7.sysEnabled = 1 AND "
                                    "%7.sysAuthorized = 1")
                         .arg(lineColumn("FLDRequestAuthorization"), authorizationKey, lineColumn("FLDUsed"),
                              accepted, lineColumn("FLDSeller"), supplierKey, authorizationTable),
                     QString(), QString(), true);
    // SUM joins the request lines of one item: quantities 4 and 6 arrive as a single row of 10.
    // The first arg() call fills %1 to %9 at once, nine being the most it takes, and leaves %10
    // for the second call.
    selectRecordsXML(
        requestsQuery,
        QStringLiteral("%1, %2, SUM(%3), %4")
            .arg(lineColumn("FLDItem"), items->processRequestExec(QStringLiteral("FLDName"), QVariant()).toString(),
                 lineColumn("FLDBuyingQuantity"), lineColumn("FLDPrice")),
        QStringList{authorizationTable, linesTable, items->dbTable()}.join(QLatin1Char(',')),
        QStringLiteral("%1 = %2 AND %3 = 0 AND %4 = %5 AND %6 = 1 AND %7 = %8 AND %10 > 0 AND %9.sysEnabled = 1 "
                       "AND %9.sysAuthorized = 1")
            .arg(lineColumn("FLDRequestAuthorization"), authorizationKey, lineColumn("FLDUsed"),
                 items->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(), lineColumn("FLDItem"),
                 accepted, lineColumn("FLDSeller"), supplierKey, authorizationTable)
            .arg(lineColumn("FLDBuyingQuantity")),
        lineColumn("FLDItem"), QString(), true);
    // The server answers in order: both answers came when the second did.
    waitForCustomRequest(customRequestNumber());
    // From here on the lines are those of the requests, so none can be added by button until a
    // set-up enables it again.
    tbtAdd->setEnabled(false);
    return QVariant();
}

// Both selections are answered here and told apart by their request name; any other name is
// ignored.
void FormPurchaseOrderDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                      int status)
{
    if (requestName == requestKeysQuery)
        takeRequestKeys(rows, status);
    else if (requestName == requestsQuery)
        takeRequests(rows, status);
}

void FormPurchaseOrderDetail::takeRequestKeys(const QStringList& rows, int status)
{
    // The old keys go before the status is looked at, so after a failed query RequestKeys answers
    // an empty list and not the keys of an earlier supplier.
    _requestKeys.clear();
    if (status == 0) {
        emit addLogEntry(tr("Error en query FormPurchaseOrderDetail::SELGetRequestsKeys"), FaultMessage);
        return;
    }
    for (const QString& row : rows)
        _requestKeys << row.section(valueSeparator, 0, 0);
}

void FormPurchaseOrderDetail::takeRequests(const QStringList& rows, int status)
{
    if (status == 0) {
        // On failure the lines already in the grid stay, and their quantities are no longer
        // checked against a requested limit.
        _linesFromRequests = false;
        emit addLogEntry(tr("Error en query FormPurchaseOrderDetail::SELGetRequests"), FaultMessage);
        return;
    }
    _linesFromRequests = true;
    while (lineCount() > 0) {
        // The current index is moved to the first line before each deletion, so that deleteRow has
        // a line to act on. The loop ends when only the totals row is left.
        xdvPurchaseOrderDetail->setCurrentIndex(_proxyModel->index(0, ItemColumn));
        deleteRow();
    }
    // Tested after the old lines are gone: a supplier without pending requests leaves an empty
    // grid.
    if (rows.isEmpty()) {
        emit addLogEntry(tr("No existe ningún requerimiento pendiente."), WarningMessage);
        return;
    }
    for (const QString& row : rows) {
        const QStringList values = row.split(valueSeparator);
        if (values.size() < requestLineSize) {
            emit addLogEntry(tr("Se omitió una línea de requerimiento incompleta: '%1'").arg(row), FaultMessage);
            continue;
        }
        const QString quantity = values.at(2);
        // Totals are paused while the line is incomplete and connected again before its quantity
        // is shown, so the sums are not worked out from a half-filled line.
        connectTotals(false);
        prependRow();
        writeCell(0, ItemColumn, values.at(0), values.at(1));
        connectFormatting(false);
        // The value is stored with an empty text on purpose. Setting the text at the end is then a
        // real change, and its signal runs formatItem and calculateTotals once the value and the
        // limit are both in place; markQuantity needs that limit.
        writeCell(0, QuantityColumn, quantity, QString());
        if (QStandardItem* quantityCell = cell(0, QuantityColumn))
            quantityCell->setData(quantity, QuantityLimitRole);
        connectFormatting(true);
        connectTotals(true);
        setCellText(0, QuantityColumn, quantity);
        loadPriceAndQuantity(0);
        const TKDouble price = NKDecimalText::value(values.at(3));
        // Written after the catalogue price, so the request's own price wins: with 12 from the
        // catalogue and 10 in the request, the line gets 10. A request price of zero leaves what
        // loadPriceAndQuantity set.
        if (price > TKDouble(0.0))
            writeCell(0, PriceColumn, amountText(price), amountText(price));
    }
}
