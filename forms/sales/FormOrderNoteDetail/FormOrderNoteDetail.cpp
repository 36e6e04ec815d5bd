/*
 * Runs the line grid of an order note: item entry by key or barcode, price and stock lookup,
 * discounts, sums and the stock check before saving. The last row of the model is a totals row, so
 * lineCount leaves it out and loops over the lines stop before it. Changes in the proxy model
 * drive two handlers: formatItem checks and completes the typed cell, and calculateTotals
 * recomputes discounts and nets and reports the sums to the note. Both handlers write cells
 * themselves, so they are disconnected, or held by _totalsGuard, around writes that must not start
 * them again. A new note connects the totals in addSetupConf, a stored one in fillModelPost once
 * its lines have arrived.
 */
#include "FormOrderNoteDetail.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "LKForeignText.h"
#include "NKAccountingDecimals.h"
#include "NKComponentProcessAction.h"
#include "NKGridCell.h"
#include "NKInvoiceLedger.h"
#include "NKItemRoles.h"
#include "NKNoteAmounts.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKTotalsRow.h"
#include "TKDouble.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString noteForm = QStringLiteral("FormOrderNote");
const QString itemForm = QStringLiteral("FormItem");
const QString stockForm = QStringLiteral("FormItemMovementConsolidated");
const QString linesQuery = QStringLiteral("SELGetLines");
// Note types as the note reports them. Type "1", written out where it is needed, shares the
// product filter with orders but not their stock check.
const QString order = QStringLiteral("2");
const QString contractQuotation = QStringLiteral("3");
constexpr quint64 amountLimit = 999999999999999ULL;
// Above the largest signed 64-bit integer, 9223372036854775807, so the ranges have to stay
// quint64.
constexpr quint64 netLimit = 9999999999999999999ULL;
constexpr int percentLimit = 100;
constexpr int discountDecimals = 2;

TKDouble amount(const QString& text)
{
    return NKInvoiceLedger::amount(text);
}

bool isZero(const TKDouble& value)
{
    return value == TKDouble(0.0);
}

} // namespace

int FormOrderNoteDetail::componentType()
{
    return Detail;
}

QIcon FormOrderNoteDetail::icon()
{
    return QIcon();
}

QString FormOrderNoteDetail::title()
{
    return tr("Detalle");
}

QString FormOrderNoteDetail::componentName()
{
    return QStringLiteral("FormOrderNoteDetail");
}

QString FormOrderNoteDetail::dbTable()
{
    return QStringLiteral("slsOrderNoteDetail");
}

QString FormOrderNoteDetail::masterComponent() const
{
    return noteForm;
}

void FormOrderNoteDetail::uiSetup()
{
    setupUi(this);
}

// ---- Asking the other forms -----------------------------------------------------------

QVariant FormOrderNoteDetail::askNote(const QString& request, const QVariant& argument) const
{
    return askComponent(noteForm, request, argument);
}

// ---- Cells ------------------------------------------------------------------------------

int FormOrderNoteDetail::lineCount() const
{
    // The totals row is subtracted; qMax covers the model while it is still empty, when the result
    // would be -1. The same number is the index of the totals row.
    return qMax(0, _objectModel->rowCount() - 1);
}

QStandardItem* FormOrderNoteDetail::cell(int row, int column) const
{
    return _objectModel->item(row, column);
}

int FormOrderNoteDetail::lineOf(const QModelIndex& index) const
{
    // The view and the change signals give proxy indexes, while cell() takes rows of the source
    // model. An invalid index becomes -1, which matches no line.
    return index.isValid() ? _proxyModel->mapToSource(index).row() : -1;
}

QString FormOrderNoteDetail::cellValue(int row, int column) const
{
    return NKGridCell::value(cell(row, column));
}

QString FormOrderNoteDetail::cellText(int row, int column) const
{
    return NKGridCell::text(cell(row, column));
}

void FormOrderNoteDetail::setCell(int row, int column, const QString& text)
{
    NKGridCell::set(cell(row, column), text);
}

void FormOrderNoteDetail::setCellText(int row, int column, const QString& text)
{
    // Writes the shown text and leaves the ValueRole data alone. Stock and barcode are written
    // this way, so they must be read back with cellText and not with cellValue.
    if (QStandardItem* item = cell(row, column))
        item->setText(text);
}

void FormOrderNoteDetail::markCell(int row, int column, bool valid)
{
    if (QStandardItem* item = cell(row, column))
        NKGridCell::mark(item, valid);
}

bool FormOrderNoteDetail::quantityFits(int row, bool againstStock) const
{
    const TKDouble quantity = amount(cellValue(row, QuantityColumn));
    // A quantity of zero does not fit, whatever the stock. Against a stock of 5, a quantity of 5
    // fits and 6 does not.
    return !isZero(quantity) && (!againstStock || quantity <= amount(cellText(row, StockColumn)));
}

QString FormOrderNoteDetail::amountText(const TKDouble& value) const
{
    return value.toQString(_decimals);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormOrderNoteDetail::createUIPost()
{
    _totalsGuard = false;
    // Holds until a set-up reads the decimals with NKAccountingDecimals::of.
    _decimals = NKAccountingDecimals::fallback;
    _orderBy = QStringLiteral("codItem");
    if (NKComponentBase* stock = component(stockForm))
        stock->activateInit();
    const QList<QPair<int, int>> widths{{ItemColumn, 180}, {BarcodeColumn, 100}, {QuantityColumn, 60},
                                        {PriceColumn, 60}, {PercentColumn, 60}, {DiscountColumn, 70},
                                        {NetColumn, 90}, {StockColumn, 70}};
    for (const auto& width : widths)
        xdvOrderNoteDetail->setColumnWidth(width.first, width.second);
    xdvOrderNoteDetail->setMinimumWidth(530);
    for (QStandardItemModel* model : {_objectModel, _setModel}) {
        if (QStandardItem* header = model->horizontalHeaderItem(NetColumn))
            header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
        if (QStandardItem* header = model->horizontalHeaderItem(DiscountColumn))
            header->setData(QStringLiteral("6"), NKItemRoles::FormatRole);
    }
    // The discount has an editor of its own with a fixed two decimals, which is why
    // setDelegateRanges leaves its column out. The view does not take ownership of a delegate; the
    // parent given here frees it.
    auto* discountEditor = new LKDouble(this);
    discountEditor->setRange(0, amountLimit, discountDecimals);
    xdvOrderNoteDetail->setItemDelegateForColumn(DiscountColumn, discountEditor);
    setDelegateRanges();
    if (LKForeignText* items = _foreignTextDelegates.value(ItemColumn))
        items->setForeignKeyWidth(140);
    connect(tbtAdd, &QToolButton::clicked, this, &FormOrderNoteDetail::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormOrderNoteDetail::deleteRow);
    _extraActiveComponents << stockForm;
}

void FormOrderNoteDetail::setDelegateRanges()
{
    // Called again by both set-ups, because the editors must follow _decimals whenever it is read
    // anew.
    const QList<QPair<int, quint64>> ranges{{QuantityColumn, amountLimit}, {PriceColumn, amountLimit},
                                            {PercentColumn, percentLimit}, {NetColumn, netLimit}};
    for (const auto& range : ranges) {
        if (auto* editor = qobject_cast<LKDouble*>(xdvOrderNoteDetail->itemDelegateForColumn(range.first)))
            editor->setRange(0, range.second, _decimals);
    }
}

void FormOrderNoteDetail::connectTotals(bool connected)
{
    // Disconnecting first keeps connectTotals(true) from stacking a second connection, which would
    // run the handler twice for one change. Callers may therefore repeat the call freely;
    // connectFormatting works the same way.
    disconnect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormOrderNoteDetail::calculateTotals);
    if (connected)
        connect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormOrderNoteDetail::calculateTotals);
}

void FormOrderNoteDetail::connectFormatting(bool connected)
{
    disconnect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormOrderNoteDetail::formatItem);
    if (connected)
        connect(_proxyModel, &QAbstractItemModel::dataChanged, this, &FormOrderNoteDetail::formatItem);
}

void FormOrderNoteDetail::addSetup()
{
    // The base set-up may touch cells before there is a totals row; addSetupConf connects the
    // totals again after appending it.
    connectTotals(false);
    NKComponentBase::addSetup();
}

void FormOrderNoteDetail::addSetupConf()
{
    // The decimals come first, since the editor ranges and the amount texts are built from them.
    _decimals = NKAccountingDecimals::of(*this);
    setDelegateRanges();
    appendTotalRow();
    connectTotals(true);
    xdvOrderNoteDetail->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                        | QAbstractItemView::AnyKeyPressed);
    xdvOrderNoteDetail->showColumn(StockColumn);
    tbtAdd->setEnabled(true);
    tbtDelete->setEnabled(true);
}

void FormOrderNoteDetail::editSetupConf()
{
    // Stays off until the stored lines are in the model; fillModelPost connects it again.
    connectTotals(false);
    xdvOrderNoteDetail->hideColumn(StockColumn);
    tbtAdd->setEnabled(false);
    tbtDelete->setEnabled(false);
    _decimals = NKAccountingDecimals::of(*this);
    setDelegateRanges();
}

void FormOrderNoteDetail::fillModelPost()
{
    // Must come before the loops: lineCount subtracts one row, so without the totals row the last
    // stored line would be skipped.
    appendTotalRow();
    // A stored line's barcode is shown, not typed: it must not look the
    // item up again (two items may share a barcode).
    connectFormatting(false);
    for (int row = 0; row < lineCount(); ++row) {
        const QVariantList barcode = askComponent(itemForm, QStringLiteral("Barcode"), cellValue(row, ItemColumn)).toList();
        setCellText(row, BarcodeColumn, barcode.value(0).toString());
    }
    connectFormatting(true);
    // The loading of the lines ran no totals, so the cells are passed by hand as if they had just
    // changed. Each call derives the discount of its line from the percentage and sums the grid
    // again.
    for (int row = 0; row < lineCount(); ++row) {
        for (int column : {QuantityColumn, PriceColumn})
            calculateTotals(_proxyModel->mapFromSource(_objectModel->index(row, column)));
    }
    xdvOrderNoteDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A stored note's lines show no stock: the lines arrived after it was hidden.
    xdvOrderNoteDetail->setColumnHidden(StockColumn, _currentAction == Editing);
    connectTotals(true);
}

QStringList FormOrderNoteDetail::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return {};
}

// ---- The totals row ---------------------------------------------------------------------

void FormOrderNoteDetail::appendTotalRow()
{
    // Setting the cells raises change signals, and a change in the net cell of the last row makes
    // formatItem tell the note that its data changed. Building the row must not count as such a
    // change.
    connectFormatting(false);
    NKComponentBase::appendRow();
    const int row = _objectModel->rowCount() - 1;
    if (row >= 0) {
        // Empty cells of their own: the row is no record, and the checks of
        // the lines' cells do not apply to it.
        for (int column = KeyColumn; column <= StockColumn; ++column) {
            auto* item = new QStandardItem;
            item->setEditable(false);
            // The model owns the item and deletes the one it replaces, so no pointer to an earlier
            // cell of this row may be kept.
            _objectModel->setItem(row, column, item);
        }
        QStandardItem* label = _objectModel->item(row, BarcodeColumn);
        label->setText(tr("TOTALES :"));
        NKTotalsRow::styleLabel(label);
        for (int column : {QuantityColumn, DiscountColumn, NetColumn})
            NKTotalsRow::styleSum(_objectModel->item(row, column));
        _objectModel->item(row, StockColumn)->setTextAlignment(Qt::AlignCenter);
        _objectModel->item(row, KeyColumn)->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
        // The grid of a stored note shows the rows of its key: the totals
        // row carries it too.
        _objectModel->item(row, NoteColumn)->setData(_proxyModel->filterRegExp().pattern(), NKItemRoles::ValueRole);
    }
    connectFormatting(true);
}

void FormOrderNoteDetail::calculateTotals(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The column decides what follows: a percentage sets the discount, while quantity, price,
    // discount and stock refresh the sums. The net is left out because refreshTotals writes it
    // itself and would otherwise call itself again.
    const int column = index.column();
    const int row = lineOf(index);
    if (row < 0 || row >= lineCount())
        return;
    if (column == PercentColumn && !_totalsGuard) {
        // Writing the discount cell brings a discount change back into this method, and that
        // nested call refreshes the sums; hence the plain return below. The guard tells
        // refreshTotals that the discount was computed and not typed, so it does not work the
        // percentage out again from the rounded discount.
        _totalsGuard = true;
        const TKDouble discount =
            NKNoteAmounts::lineDiscount(amount(cellValue(row, QuantityColumn)), amount(cellValue(row, PriceColumn)),
                                        amount(index.data(NKItemRoles::ValueRole).toString()));
        setCell(row, DiscountColumn, amountText(discount));
        _totalsGuard = false;
        return;
    }
    const bool summed = column == QuantityColumn || column == PriceColumn || column == DiscountColumn
                        || column == StockColumn;
    if (summed)
        refreshTotals(index);
}

void FormOrderNoteDetail::takeTypedDiscount(int row, TKDouble* discount, TKDouble* net)
{
    // The reverse direction: the typed discount is kept and the percentage follows from it. The
    // caller passes the discount and net it has read and goes on with the corrected ones. It must
    // have the totals disconnected, since the writes below would otherwise start calculateTotals
    // again.
    const TKDouble gross = amount(cellValue(row, QuantityColumn)) * amount(cellValue(row, PriceColumn));
    const NKNoteAmounts::TypedDiscount kept = NKNoteAmounts::typedDiscount(gross, *discount, *net);
    // The typed text is replaced just when the discount had to be capped; otherwise the user's
    // entry stays as it is.
    if (kept.capped)
        setCell(row, DiscountColumn, amountText(kept.discount));
    *discount = kept.discount;
    *net = kept.net;
    if (QStandardItem* item = cell(row, PercentColumn)) {
        // The number goes into ValueRole and the text carries the percent sign, so that cellValue
        // still reads a plain amount.
        item->setData(amountText(kept.percent), NKItemRoles::ValueRole);
        item->setText(amountText(kept.percent) + QStringLiteral(" %"));
    }
}

void FormOrderNoteDetail::refreshTotals(const QModelIndex& changed)
{
    // An invalid index, as deleteRow passes, counts as a quantity change, so the quantities,
    // discounts and nets are all summed. It maps to line -1, so no line is taken as the changed
    // one.
    const int column = changed.isValid() ? changed.column() : QuantityColumn;
    TKDouble quantities(0.0), discounts(0.0), nets(0.0), stocks(0.0);
    for (int row = 0; row < lineCount(); ++row) {
        const TKDouble stock = amount(cellText(row, StockColumn));
        stocks = stocks + stock;
        if (column == StockColumn)
            continue;
        const TKDouble quantity = amount(cellValue(row, QuantityColumn));
        const TKDouble price = amount(cellValue(row, PriceColumn));
        const bool isChanged = row == lineOf(changed);
        // The discount and percentage cells written below would re-enter calculateTotals while
        // this loop is still running.
        connectTotals(false);
        // A new quantity or price keeps the percentage and moves the discount. This precedes the
        // read of the discount cell below, so the net uses the new amount.
        if (isChanged && (column == QuantityColumn || column == PriceColumn)) {
            const TKDouble percent = amount(cellValue(row, PercentColumn));
            setCell(row, DiscountColumn, amountText(NKNoteAmounts::lineDiscount(quantity, price, percent)));
        }
        TKDouble discount = amount(cellValue(row, DiscountColumn));
        // Quantity 10 at 5.00 with a discount of 5.00 gives a net of 45.00.
        TKDouble net = quantity * price - discount;
        if (isChanged && column == DiscountColumn && !_totalsGuard)
            takeTypedDiscount(row, &discount, &net);
        // Connected before the net is written, which is harmless to the loop because
        // calculateTotals ignores the net column. The totals are thus connected after any pass
        // over the lines, even if the caller had disconnected them.
        connectTotals(true);
        quantities = quantities + quantity;
        discounts = discounts + discount;
        setCell(row, NetColumn, amountText(net));
        nets = nets + net;
    }
    const int totalsRow = lineCount();
    // Stock does not enter the amounts, so its change updates one sum and the note is not told.
    if (column == StockColumn) {
        setCellText(totalsRow, StockColumn, amountText(stocks));
        return;
    }
    setCellText(totalsRow, QuantityColumn, amountText(quantities));
    setCellText(totalsRow, DiscountColumn, amountText(discounts));
    setCellText(totalsRow, NetColumn, amountText(nets));
    // The gross is rebuilt from its parts: nets of 45.00 and discounts of 5.00 report 50.00. The
    // note receives it as text with the decimals of this grid.
    askNote(QStringLiteral("SetGrossTotal"), amountText(nets + discounts));
    askNote(QStringLiteral("SetPartialDiscount"), amountText(discounts));
}

// ---- Lines ------------------------------------------------------------------------------

void FormOrderNoteDetail::prependRow()
{
    // The starting values written below are not user entries: without the guard the zero discount
    // would be handled as a typed one and would write the percentage too.
    _totalsGuard = true;
    NKComponentBase::prependRow();
    // The new line is row 0, so the totals row remains the last one. Its stock cell is shown for
    // information and cannot be edited.
    if (QStandardItem* stock = cell(0, StockColumn)) {
        stock->setEditable(false);
        stock->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        stock->setText(QStringLiteral("0"));
    }
    setCellText(0, DiscountColumn, QStringLiteral("0"));
    setCell(0, ItemColumn, QString());
    xdvOrderNoteDetail->setCurrentIndex(_proxyModel->index(0, ItemColumn));
    // Sent with "0" as soon as there is a line; deleteRow sends "1" when the last one has gone.
    askNote(QStringLiteral("EnableCriticalWidgets"), QStringLiteral("0"));
    _totalsGuard = false;
}

void FormOrderNoteDetail::deleteRow()
{
    const int current = lineOf(xdvOrderNoteDetail->currentIndex());
    // The totals row is no line of the note.
    if (current >= 0 && current < lineCount())
        NKComponentBase::deleteRow();
    // Removing a row raises no dataChanged signal, so the sums have to be refreshed by hand.
    refreshTotals(QModelIndex());
    // One remaining row is the totals row, so the note has no lines left.
    if (_objectModel->rowCount() <= 1)
        askNote(QStringLiteral("EnableCriticalWidgets"), QStringLiteral("1"));
}

void FormOrderNoteDetail::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The search panel gets the same choice that DocTypeChanged gives the item editor: products
    // for types "1" and "2", services for "3". Any other type leaves the filter as it was.
    Q_UNUSED(foreignText)
    if (_noteType == QLatin1String("1") || _noteType == order)
        askComponent(itemForm, QStringLiteral("SetProductFilter"));
    else if (_noteType == contractQuotation)
        askComponent(itemForm, QStringLiteral("SetServiceFilter"));
}

// ---- Item entry -------------------------------------------------------------------------

void FormOrderNoteDetail::formatItem(const QModelIndex& index)
{
    const int column = index.column();
    const int row = lineOf(index);
    // The net of the totals row changes whenever the sum of the lines does, so this one cell tells
    // the note about edits to any line's amount.
    if (row >= 0 && column == NetColumn && row == lineCount())
        askNote(QStringLiteral("SetDataChanged"));
    if (row < 0 || column < BarcodeColumn || column > DiscountColumn || row >= lineCount())
        return;
    // The formatting and the lookups below write cells of the same grid and would call this method
    // again. The totals stay connected, so a price loaded from a barcode still reaches the sums.
    connectFormatting(false);
    QStandardItem* item = cell(row, column);
    const QStandardItem* header = _objectModel->horizontalHeaderItem(column);
    if (item && _processAction)
        _processAction->formatItem(item, false, header ? header->data(NKItemRoles::FormatRole).toInt() : 0);
    if (column == BarcodeColumn) {
        itemFromBarcode(row);
    } else if (column == QuantityColumn && !cellValue(row, QuantityColumn).isEmpty()
               && !cellValue(row, PriceColumn).isEmpty()) {
        // Here an order is held to the stock, while a quotation just needs a quantity other than
        // zero.
        markCell(row, QuantityColumn, quantityFits(row, _noteType == order));
    }
    connectFormatting(true);
}

void FormOrderNoteDetail::itemFromBarcode(int row)
{
    const QString barcode = cellText(row, BarcodeColumn).simplified();
    if (barcode.isEmpty())
        return;
    // The answer holds the item's key at position 0 and the text to show at position 1; an empty
    // list means that no item has this barcode.
    const QVariantList found = askComponent(itemForm, QStringLiteral("KeyFromBarcode"), barcode).toList();
    QStandardItem* item = cell(row, ItemColumn);
    if (!item)
        return;
    if (found.isEmpty()) {
        item->setText(tr("Código inválido"));
        markCell(row, ItemColumn, false);
        return;
    }
    item->setText(found.value(1).toString());
    item->setData(found.value(0).toString(), NKItemRoles::ValueRole);
    // Comes before loadPriceAndStock, which gives zero price and stock to an item whose ValidRole
    // is not "1".
    markCell(row, ItemColumn, true);
    loadPriceAndStock(row);
}

void FormOrderNoteDetail::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                        const QString& key, const QString& role, const QString& rowModifiers)
{
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    const QStringList position = senderWidget.split(QLatin1Char(','));
    bool rowRead = false;
    bool columnRead = false;
    const int line = position.value(0).toInt(&rowRead);
    const int column = position.value(1).toInt(&columnRead);
    if (!rowRead || !columnRead || column != ItemColumn || status != QLatin1String("1") || line < 0
        || line >= lineCount())
        return;
    QVariantList barcode;
    if (NKComponentBase* items = component(itemForm)) {
        items->activateInit();
        // The item form may not have its records yet, so the barcode is asked for after its start
        // has finished. If the wait fails the barcode cell is emptied.
        if (waitComponentInit(items))
            barcode = items->processRequestExec(QStringLiteral("Barcode"), key).toList();
    }
    loadPriceAndStock(line);
    // A barcode written with the formatting connected would be looked up as if typed, and could
    // bring back another item that shares it.
    connectFormatting(false);
    setCellText(line, BarcodeColumn, barcode.value(0).toString());
    connectFormatting(true);
}

void FormOrderNoteDetail::loadPriceAndStock(int row)
{
    // A stored note keeps the prices and discounts it was saved with.
    if (_currentAction == Editing || row >= lineCount())
        return;
    const QString warehouse = askNote(QStringLiteral("CurrentWarehouse")).toString();
    const QString client = askNote(QStringLiteral("CurrentClient")).toString();
    const QString currency = askNote(QStringLiteral("CurrentCurrency")).toString();
    const QStandardItem* item = cell(row, ItemColumn);
    // Without a valid item or a warehouse there is nothing to look up, so stock, price and
    // percentage fall back to zero and the quantity is checked for being other than zero, not
    // against stock.
    if (!item || item->data(NKItemRoles::ValidRole).toString() != QLatin1String("1") || warehouse.isEmpty()) {
        setCellText(row, StockColumn, QStringLiteral("0"));
        const bool symbol = cellText(row, PriceColumn).endsWith(QLatin1Char('$'));
        if (QStandardItem* price = cell(row, PriceColumn)) {
            price->setData(QStringLiteral("0"), NKItemRoles::ValueRole);
            price->setText(symbol ? QStringLiteral("0") : QStringLiteral("0.00"));
        }
        if (QStandardItem* percent = cell(row, PercentColumn)) {
            percent->setData(QStringLiteral("0.00"), NKItemRoles::ValueRole);
            percent->setText(QStringLiteral("0.00"));
        }
        markCell(row, QuantityColumn, quantityFits(row, false));
        return;
    }
    const QString itemKey = item->data(NKItemRoles::ValueRole).toString();
    const QVariantList stockRecord =
        askComponent(stockForm, QStringLiteral("TotalCostAndQuantity"), QVariantList{warehouse, itemKey}).toList();
    // Position 1 of the answer is the quantity; an item without stock in this warehouse gives an
    // empty text, shown as "0".
    const QString stock = stockRecord.value(1).toString().isEmpty() ? QStringLiteral("0")
                                                                     : stockRecord.value(1).toString();
    setCellText(row, StockColumn, stock);
    const QString priceList = askComponent(QStringLiteral("FormCompany"), QStringLiteral("PriceList"), client).toString();
    QString price = QStringLiteral("0");
    QString discount = QStringLiteral("0");
    // A client without a price list gets price and discount "0", to be typed by the user.
    if (!priceList.isEmpty()) {
        const QStringList listed = processRequest(QStringLiteral("FormPriceList"), QStringLiteral("PriceAndCurrency"),
                                                  QVariantList{priceList, itemKey})
                                       .toStringList();
        discount = listed.value(1, QStringLiteral("0"));
        // The listed values are price, discount and currency, in that order. The price is
        // converted from the list's currency to the note's; the discount is a percentage and needs
        // no conversion.
        price = askNote(QStringLiteral("ConvertCurrency"),
                        QStringList{listed.value(2), currency, listed.value(0, QStringLiteral("0"))})
                    .toString();
    }
    TKDouble rounded = amount(price);
    // Rounded to the decimals of the grid, so that the net is computed from the same price that
    // the user sees.
    rounded = rounded.roundDec(rounded, _decimals);
    // Both writes reach calculateTotals: the price recomputes the discount with the percentage
    // still in the cell, and the percentage then recomputes it with the new value.
    setCell(row, PriceColumn, amountText(rounded));
    setCell(row, PercentColumn, discount);
    markCell(row, QuantityColumn, quantityFits(row, true));
}

// ---- Stock after the server's replies ---------------------------------------------------

void FormOrderNoteDetail::setComponentRowAddedPost()
{
    refreshStock(QStringLiteral("LastAddedCostAndQuantity"));
}

void FormOrderNoteDetail::setComponentRowEditedPost()
{
    refreshStock(QStringLiteral("LastEditedCostAndQuantity"));
}

void FormOrderNoteDetail::refreshStock(const QString& request)
{
    if (_currentAction == Editing)
        return;
    const QVariantList record = askComponent(stockForm, request).toList();
    const QString quantity = record.value(1).toString().isEmpty() ? QStringLiteral("0")
                                                                  : record.value(1).toString();
    const QString warehouse = record.value(2).toString();
    const QString item = record.value(3).toString();
    // A movement in another warehouse does not change the stock shown here.
    if (warehouse.isEmpty() || warehouse != askNote(QStringLiteral("CurrentWarehouse")).toString())
        return;
    // The loop does not stop at the first match, since several lines may hold the same item.
    for (int row = 0; row < lineCount(); ++row) {
        if (cellValue(row, ItemColumn) != item)
            continue;
        setCellText(row, StockColumn, quantity);
        markCell(row, QuantityColumn, quantityFits(row, true));
    }
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormOrderNoteDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("Precision"))
        return _decimals;
    if (request == QLatin1String("DocTypeChanged")) {
        _noteType = argument.toString();
        LKForeignText* items = _foreignTextDelegates.value(ItemColumn);
        if (items && (_noteType == QLatin1String("1") || _noteType == order))
            items->setFilter(QStringLiteral("IsProduct"));
        else if (items && _noteType == contractQuotation)
            items->setFilter(QStringLiteral("IsService"));
        return QVariant();
    }
    if (request == QLatin1String("GetLines"))
        return lines(argument.toString());
    // The quantities are those summed by the last validateFormRecord of an order, keyed by item,
    // so this request is of use after that check. An item that was not in it gives "0".
    if (request == QLatin1String("ItemQty"))
        return _itemQuantities.value(argument.toString(), QStringLiteral("0"));
    return QVariant();
}

QVariant FormOrderNoteDetail::lines(const QString& orderNote)
{
    _linesAnswer = QVariant();
    NKComponentBase* items = component(itemForm);
    // The note's key goes into the query as a literal, and only a whole
    // number is a key.
    if (!items || !NKSaveValue::isRecordKey(orderNote))
        return QVariant();
    QStringList itemColumns;
    for (const char* name : {"FLDName", "FLDBarcode", "FLDFamily", "FLDType"})
        itemColumns << items->processRequestExec(QLatin1String(name), QVariant()).toString();
    // The order of the fields is the order in which the caller receives them: item, quantity,
    // price and discount at 0 to 3, the item's name, barcode, family and type at 4 to 7, then
    // fldTax and fldICE. Add new ones at the end.
    const QString fields = QStringList{QStringLiteral("codItem"), QStringLiteral("fldQuantity"),
                                       QStringLiteral("fldPrice"), QStringLiteral("fldDiscount")}
                               .join(QLatin1Char(','))
                           + QLatin1Char(',') + itemColumns.join(QLatin1Char(','))
                           + QStringLiteral(",fldTax,fldICE");
    // The second condition joins each line to its own item; without it a line would be paired with
    // every item of the table.
    const QString where = QStringLiteral("codOrderNote = %1 AND codItem = %2")
                              .arg(NKSqlLiteral::quoted(orderNote),
                                   items->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString());
    selectRecordsXML(linesQuery, fields, dbTable() + QLatin1Char(',') + items->dbTable(), where, QString(), QString(),
                     true);
    // processCustomAnswerExec fills _linesAnswer during this wait, so the caller gets the lines as
    // a direct result. A wait that fails returns an invalid value.
    if (!waitForCustomRequest(customRequestNumber()))
        return QVariant();
    return _linesAnswer;
}

void FormOrderNoteDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName != linesQuery)
        return;
    _linesAnswer = QVariant();
    // A failed query and a note without lines both leave an invalid QVariant, so the caller cannot
    // tell them apart.
    if (status != 0 && !rows.isEmpty())
        _linesAnswer = rows;
}

// ---- Check before saving ----------------------------------------------------------------

bool FormOrderNoteDetail::refuse(const QString& text, int row)
{
    // Returns false so that a check can log and leave in one statement. A row of -1 stands for a
    // refusal that concerns no single line and leaves the selection alone.
    emit addLogEntry(text, WarningMessage);
    if (row >= 0)
        xdvOrderNoteDetail->setCurrentIndex(_proxyModel->mapFromSource(_objectModel->index(row, ItemColumn)));
    return false;
}

bool FormOrderNoteDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const bool deleting = _currentAction == Deleting;
    if (!deleting && _objectModel->rowCount() == 0)
        return refuse(tr("No es posible grabar. El detalle no posee ninguna fila"), -1);
    // One row is the totals row alone, so a note with a line has at least two.
    if (!deleting && _objectModel->rowCount() < 2)
        return refuse(tr("No es posible grabar detalle sin registros"), -1);
    // The checks of items and stock hold for orders; the other note types pass here with their
    // quantities unchecked.
    if (askNote(QStringLiteral("Type")).toString() != order)
        return true;
    _itemQuantities.clear();
    QMap<QString, QString> stockOf;
    for (int row = 0; row < lineCount(); ++row) {
        const QString item = cellValue(row, ItemColumn).simplified();
        const QString quantity = cellValue(row, QuantityColumn).simplified();
        stockOf.insert(item, cellText(row, StockColumn).simplified());
        // Quantities are added per item, because lines that fit one by one may not fit together: 3
        // and 4 of an item with a stock of 5 make 7 and are refused below.
        _itemQuantities.insert(item, _itemQuantities.contains(item)
                                         ? amountText(amount(_itemQuantities.value(item)) + amount(quantity))
                                         : quantity);
        if (!deleting && item.isEmpty())
            return refuse(tr("No es posible grabar detalle con items vacíos"), row);
    }
    // Runs after the loop over the lines, when the sum of each item is complete.
    for (auto total = _itemQuantities.constBegin(); total != _itemQuantities.constEnd(); ++total) {
        if (amount(total.value()) > amount(stockOf.value(total.key())))
            return refuse(tr("Item con código '%1' excede la cantidad total en stock").arg(total.key()), -1);
    }
    return true;
}
