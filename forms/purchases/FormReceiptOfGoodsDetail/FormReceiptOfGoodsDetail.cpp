/*
 * Keeps the lines of a goods receipt: it fills them from a purchase order, spreads the order's
 * extra costs over them and reports gross, net and retention totals to the receipt form. Other
 * forms drive it through named requests, and its database answers come back by query name to
 * processCustomAnswerExec. A changed quantity runs calculateApportionment, which reprices the
 * line, spreads the extra costs, adds up the totals and then the retentions. LoadPayrollExpenses
 * has to come before FillDetail if the first spread is to include the expense sheets, because
 * taking the sheets starts no spread. The last row of the grid is the totals row, and line loops
 * stop before it.
 */
#include "FormReceiptOfGoodsDetail.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "LKForeignText.h"
#include "NKAccountingDecimals.h"
#include "NKCostApportionment.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKLineGrid.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKTotalsRow.h"
#include "TKDouble.h"

#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString receiptForm = QStringLiteral("FormReceiptOfGoods");
const QString itemForm = QStringLiteral("FormItem");
const QString orderForm = QStringLiteral("FormPurchaseOrder");
const QString orderLinesForm = QStringLiteral("FormPurchaseOrderDetail");
const QString storageUnitForm = QStringLiteral("FormStorageUnit");
const QString entryLinesForm = QStringLiteral("FormAccountEntryDetail");
const QString sheetForm = QStringLiteral("FormPayrollExpenses");
const QString sheetLinesForm = QStringLiteral("FormPayrollExpensesDetail");
const QString conceptForm = QStringLiteral("FormPurchaseConcept");
const QString retentionTypeForm = QStringLiteral("FormRetentionType");
const QString orderLinesQuery = QStringLiteral("SELPurchaseOrder");
const QString transitQuery = QStringLiteral("SELTransitAccount");
const QString sheetLinesQuery = QStringLiteral("SELPayrollExpenses");
// Stored under NotSavedRole in the key cell of the totals row, to tell it from the receipt's real
// lines.
const QString totalsMark = QStringLiteral("1");
// Splits the database answers and the records of retention types, and joins the values
// retentionsDetail hands out, so whoever reads that detail splits it by the same character.
const QChar valueSeparator = QLatin1Char('|');
// The largest figure a decimal editor takes.
constexpr quint64 amountLimit = 999999999999999ULL;
constexpr int itemKeyWidth = 140;
// The answer row of an order line: item, quantity, price, discount, the
// purchase unit, the coefficient, the minimum unit, the item's name, the
// global discount, the units' names, the functional mark, weight, volume.
constexpr int orderLineValues = 14;
// An expense-sheet line: document type, amount, currency, method, sheet, net.
constexpr int sheetLineValues = 6;
// Background of a retention's type cell while no valid type is in it.
const QColor pendingRetention(236, 220, 216);
// A unit cost keeps the decimals of its column: a line's cost is its
// quantity times it, and two decimals would lose cents on every line.
constexpr int unitCostDecimals = 6;
// Decimals of the figures the cells keep for the form's own use.
constexpr int exactDecimals = 12;

// Lines get a tax figure for these two document types; with another type takeOrderLine leaves the
// tax at zero and the cost equals the amount.
bool isInvoice(const QString& documentType)
{
    return documentType == QLatin1String("1") || documentType == QLatin1String("2");
}

} // namespace

FormReceiptOfGoodsDetail::FormReceiptOfGoodsDetail() = default;

FormReceiptOfGoodsDetail::~FormReceiptOfGoodsDetail() = default;

int FormReceiptOfGoodsDetail::componentType()
{
    return Detail;
}

QIcon FormReceiptOfGoodsDetail::icon()
{
    return QIcon();
}

QString FormReceiptOfGoodsDetail::title()
{
    return tr("Detalle");
}

QString FormReceiptOfGoodsDetail::componentName()
{
    return QStringLiteral("FormReceiptOfGoodsDetail");
}

QString FormReceiptOfGoodsDetail::dbTable()
{
    return QStringLiteral("pchReceiptOfGoodsDetail");
}

QString FormReceiptOfGoodsDetail::masterComponent() const
{
    return receiptForm;
}

void FormReceiptOfGoodsDetail::uiSetup()
{
    setupUi(this);
}

// ---- Cells --------------------------------------------------------------------------------

QVariant FormReceiptOfGoodsDetail::askReceipt(const QString& request, const QVariant& argument) const
{
    return askComponent(receiptForm, request, argument);
}

// Two row numberings are in use: the view and its indexes count rows of the proxy model, while
// cell, cellValue and writeCell count rows of _objectModel. rowOf on this wrapper turns a proxy
// index into an object row, and a negative result has to be checked before writing.
NKLineGrid FormReceiptOfGoodsDetail::lines() const
{
    return NKLineGrid(_objectModel, _proxyModel);
}

QStandardItem* FormReceiptOfGoodsDetail::cell(int row, int column) const
{
    return _objectModel->item(row, column);
}

// A missing cell reads as empty text rather than failing, so callers may ask for columns that were
// never filled.
QString FormReceiptOfGoodsDetail::cellValue(int row, int column, int role) const
{
    const QStandardItem* item = cell(row, column);
    return item ? item->data(role).toString().simplified() : QString();
}

TKDouble FormReceiptOfGoodsDetail::cellAmount(int row, int column, int role) const
{
    return NKDecimalText::value(cellValue(row, column, role));
}

QString FormReceiptOfGoodsDetail::amountText(const TKDouble& amount) const
{
    return amount.toQString(_decimalDigits);
}

// A negative number of decimals stands for the accounting decimals in _decimalDigits;
// spreadExtraCosts passes 2 for the tax column.
void FormReceiptOfGoodsDetail::writeAmount(int row, int column, const TKDouble& amount, int decimals)
{
    const QString text = amount.toQString(decimals < 0 ? _decimalDigits : decimals);
    writeCell(row, column, text, text);
}

// Value and shown text are separate: a unit cell keeps the unit's key and shows its name. Both
// writes change the model, so code that fills several cells turns followQuantities off first.
void FormReceiptOfGoodsDetail::writeCell(int row, int column, const QString& value, const QString& text)
{
    QStandardItem* item = cell(row, column);
    if (!item) {
        item = new QStandardItem;
        _objectModel->setItem(row, column, item);
    }
    item->setData(value, NKItemRoles::ValueRole);
    item->setData(text, Qt::DisplayRole);
}

// The form that owns a table names its columns, so the queries below are put together from these
// answers and not from column names written here.
QString FormReceiptOfGoodsDetail::columnOf(const QString& form, const char* request) const
{
    return askComponent(form, QLatin1String(request)).toString();
}

// An amount without a currency, or already in the receipt's, comes back as the same text, with no
// rounding by a conversion.
QString FormReceiptOfGoodsDetail::converted(const QString& fromCurrency, const QString& amount) const
{
    const QString receiptCurrency = askReceipt(QStringLiteral("CurrentCurrency")).toString();
    if (fromCurrency.isEmpty() || fromCurrency == receiptCurrency)
        return amount;
    return askReceipt(QStringLiteral("ConvertCurrency"), QStringList{fromCurrency, receiptCurrency, amount})
        .toString();
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormReceiptOfGoodsDetail::createUIPost()
{
    // Stands in until addSetupConf or editSetupConf reads the configured decimals.
    _decimalDigits = NKAccountingDecimals::fallback;
    _orderBy = QStringLiteral("codItem");
    const QList<QPair<int, int>> widths{{ItemColumn, 180},    {FactoryCodeColumn, 100}, {QuantityColumn, 40},
                                        {UnitCostColumn, 60}, {ExtraCostColumn, 60},    {AmountColumn, 60},
                                        {TaxColumn, 60},      {CostColumn, 60},         {PurchaseUnitColumn, 70},
                                        {MinimumUnitColumn, 70}, {CoefficientColumn, 50}};
    for (const auto& width : widths)
        xdvReceiptOfGoodsDetail->setColumnWidth(width.first, width.second);
    xdvReceiptOfGoodsDetail->setMinimumWidth(530);
    // The column is hidden but still filled, both when a stored receipt is read and when an item
    // is chosen.
    xdvReceiptOfGoodsDetail->setColumnHidden(FactoryCodeColumn, true);
    for (QStandardItemModel* model : {_objectModel, _setModel}) {
        if (QStandardItem* header = model ? model->horizontalHeaderItem(TaxColumn) : nullptr)
            header->setData(QStringLiteral("6"), NKItemRoles::FormatRole);
    }
    if (LKForeignText* items = _foreignTextDelegates.value(ItemColumn)) {
        items->setForeignKeyWidth(itemKeyWidth);
        items->setUnique(true);
    }
    connect(tbtAdd, &QToolButton::clicked, this, &FormReceiptOfGoodsDetail::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormReceiptOfGoodsDetail::deleteRow);
    // The lines come from the purchase order only.
    tbtAdd->setEnabled(false);
    tbtDelete->setEnabled(false);

    // The retentions live in a model of their own, apart from the receipt's lines. The receipt
    // gets them through the requests Retentions and RetentionsDetail.
    _retentions = new QStandardItemModel(0, 3, this);
    _retentions->setHorizontalHeaderLabels({tr("Tipo"), tr("Porcentaje"), tr("Total")});
    tvwRetentions->setModel(_retentions);
    tvwRetentions->setColumnWidth(RetentionTypeColumn, 80);
    tvwRetentions->setColumnWidth(RetentionPercentColumn, 50);
    tvwRetentions->setColumnWidth(RetentionAmountColumn, 60);
    connect(tbtAdd2, &QToolButton::clicked, this, &FormReceiptOfGoodsDetail::addRetention);
    connect(tbtDelete2, &QToolButton::clicked, this, &FormReceiptOfGoodsDetail::delRetention);
    auto* typeEditor = new LKForeignText(this);
    typeEditor->setForeignComponentName(retentionTypeForm);
    tvwRetentions->setItemDelegateForColumn(RetentionTypeColumn, typeEditor);
    // The type cells search through the same path as the item cells, so both kinds of answer
    // arrive at setForeignKey, which tells them apart by column number.
    connect(typeEditor, &LKForeignText::searchRequested, this,
            [this](const QString& filter, const QString& form, const QString& position, const QString& key,
                   bool send) { searchRecordXMLDelegate(filter, form, position, key, send); });
    connect(typeEditor, &LKForeignText::panelSearchRequestedOnModel, this,
            &FormReceiptOfGoodsDetail::showSearchPanel);
}

// Runs after _decimalDigits is read, since the editors take their decimals from it. The loop
// relies on the columns from quantity to cost being consecutive; a column whose delegate is no
// number editor is passed over.
void FormReceiptOfGoodsDetail::setEditorRanges()
{
    for (int column = QuantityColumn; column <= CostColumn; ++column) {
        if (auto* editor = qobject_cast<LKDouble*>(xdvReceiptOfGoodsDetail->itemDelegateForColumn(column)))
            editor->setRange(0, amountLimit, uint(_decimalDigits));
    }
}

// While following is on, a change in the grid calls calculateApportionment. Methods that write
// cells turn it off first, or their own writes would start the calculation again in the middle of
// their work.
void FormReceiptOfGoodsDetail::followQuantities(bool following)
{
    NKLineGrid::follow(_proxyModel, this, &FormReceiptOfGoodsDetail::calculateApportionment, following);
}

void FormReceiptOfGoodsDetail::addSetup()
{
    // Turned off before the base class prepares the grid, so that no calculation runs on
    // half-built rows.
    followQuantities(false);
    NKComponentBase::addSetup();
}

void FormReceiptOfGoodsDetail::addSetupConf()
{
    // The decimals come first: the editor ranges and the texts of the amounts written afterwards
    // depend on them.
    _decimalDigits = NKAccountingDecimals::of(*this);
    setEditorRanges();
    appendTotalRow();
    _transitAmount = QStringLiteral("0");
    // A new receipt takes nothing of the last one's order.
    _extraCosts.clear();
    _payrollExpensesKeys.clear();
    // A receipt with no expense sheets has nothing to wait for, so it starts as ready;
    // validateFormRecord refuses to save while this is false.
    _extraCostsReady = true;
    _retentions->removeRows(0, _retentions->rowCount());
    // With the retention rows just removed this sends a zero total, so the receipt does not keep
    // the previous one's retentions.
    recalculateRetentions();
}

void FormReceiptOfGoodsDetail::editSetupConf()
{
    followQuantities(false);
    _decimalDigits = NKAccountingDecimals::of(*this);
    setEditorRanges();
    showRetentions(false);
}

// Completes a receipt read from the table: it adds the totals row, asks the item form for the
// factory codes and adds up the stored amounts, taxes and costs. Nothing is recalculated, so the
// lines show the figures they were saved with even if prices or expense sheets have changed since.
void FormReceiptOfGoodsDetail::fillModelPost()
{
    appendTotalRow();
    // appendTotalRow leaves following on; it goes off again here and stays off, so the texts
    // written below start no new spread over the stored lines.
    followQuantities(false);
    const NKLineGrid grid = lines();
    TKDouble amounts(0.0);
    TKDouble taxes(0.0);
    TKDouble costs(0.0);
    for (int row : grid.shownLines()) {
        grid.setText(row, FactoryCodeColumn,
                     askComponent(itemForm, QStringLiteral("FactoryCode"), grid.value(row, ItemColumn)).toString());
        amounts = amounts + cellAmount(row, AmountColumn, NKItemRoles::ValueRole);
        taxes = taxes + cellAmount(row, TaxColumn, NKItemRoles::ValueRole);
        costs = costs + cellAmount(row, CostColumn, NKItemRoles::ValueRole);
    }
    // Negative when the grid shows no totals row; the sums are then not written.
    const int total = grid.shownTotalsRow();
    if (total >= 0) {
        grid.setText(total, AmountColumn, amountText(amounts));
        grid.setText(total, TaxColumn, amountText(taxes));
        grid.setText(total, CostColumn, amountText(costs));
    }
}

QStringList FormReceiptOfGoodsDetail::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return {};
}

// ---- The totals row -----------------------------------------------------------------------

void FormReceiptOfGoodsDetail::appendTotalRow()
{
    // Following is off while the row is built and on when this returns. A caller that goes on
    // writing cells has to turn it off again, as fillModelPost and takeOrderLines do.
    followQuantities(false);
    NKComponentBase::appendRow();
    lines().makeTotalsRow(ItemColumn, tr("TOTALES :"), {ExtraCostColumn, AmountColumn, TaxColumn, CostColumn},
                          ReceiptColumn);
    // The row was just appended, so it is the last one of the object model.
    const int row = _objectModel->rowCount() - 1;
    if (QStandardItem* first = row >= 0 ? cell(row, KeyColumn) : nullptr)
        first->setData(totalsMark, NKItemRoles::NotSavedRole);
    followQuantities(true);
}

// ---- Lines --------------------------------------------------------------------------------

void FormReceiptOfGoodsDetail::prependRow()
{
    NKComponentBase::prependRow();
}

void FormReceiptOfGoodsDetail::deleteRow()
{
    NKComponentBase::deleteRow();
    // One row left means the totals row alone. With no lines left, the receipt is asked to enable
    // its critical widgets again.
    if (_proxyModel->rowCount() <= 1)
        askReceipt(QStringLiteral("EnableCriticalWidgets"), QStringLiteral("1"));
}

void FormReceiptOfGoodsDetail::preShowSearchPanel(DKForeignTextField* foreignText)
{
    Q_UNUSED(foreignText)
    askComponent(itemForm, QStringLiteral("SetProductFilter"));
}

void FormReceiptOfGoodsDetail::searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName,
                                                       const QString& position, const QString& key,
                                                       bool sendToServer)
{
    Q_UNUSED(filter)
    // The whole record: a retention type brings its percent and account.
    searchCellRecord(foreignComponentName, position, key, QStringLiteral("Complete"), sendToServer);
}

// Takes the answer to a search started from a cell. senderWidget holds the cell as "row,column",
// for instance "3,1", with the row counted in the proxy model. Text that is not two numbers
// belongs to some other field and gets the base class handling alone.
void FormReceiptOfGoodsDetail::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                             const QString& key, const QString& role, const QString& rowModifiers)
{
    bool rowRead = false;
    bool columnRead = false;
    const int proxyRow = senderWidget.section(QLatin1Char(','), 0, 0).toInt(&rowRead);
    const int column = senderWidget.section(QLatin1Char(','), 1, 1).toInt(&columnRead);
    // This test comes before the base class call, which would look for the cell among the
    // receipt's lines. It works as long as the item column and the retention type column have
    // different numbers.
    if (rowRead && columnRead && column == RetentionTypeColumn) {
        takeRetentionType(proxyRow, status, row, senderWidget);
        return;
    }
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    // Units and factory code are fetched just for an item that was found; any other answer ends
    // with what the base class wrote.
    if (!rowRead || column != ItemColumn || status != QLatin1String("1"))
        return;
    NKComponentBase* items = component(itemForm);
    if (!items)
        return;
    // The item form may not have been started yet, and its answers are needed below, so it is
    // started and waited for first.
    items->activateInit();
    if (!waitComponentInit(items))
        return;
    const QString factoryCode = items->processRequestExec(QStringLiteral("FactoryCode"), key).toString();
    loadItemPurchaseData(proxyRow);
    const int objectRow = lines().rowOf(_proxyModel->index(proxyRow, ItemColumn));
    if (objectRow >= 0)
        lines().setText(objectRow, FactoryCodeColumn, factoryCode);
}

// Fills the units and the coefficient of a line from its item. It leaves the row alone while a
// stored receipt is edited, when it is the totals row, or when its item is not marked valid.
void FormReceiptOfGoodsDetail::loadItemPurchaseData(int proxyRow)
{
    if (_currentAction == Editing || proxyRow >= _proxyModel->rowCount() - 1)
        return;
    const int row = lines().rowOf(_proxyModel->index(proxyRow, ItemColumn));
    if (row < 0 || cellValue(row, ItemColumn, NKItemRoles::ValidRole) != QLatin1String("1"))
        return;
    const QStringList data =
        askComponent(itemForm, QStringLiteral("PurchaseData"), cellValue(row, ItemColumn, NKItemRoles::ValueRole))
            .toStringList();
    // Short answers leave the units as they are.
    if (data.size() < 7)
        return;
    // The answer holds the purchase unit's key and name at 0 and 1, the coefficient at 2 and the
    // minimum unit's key and name at 5 and 6, hence the check for seven values above.
    writeCell(row, PurchaseUnitColumn, data.at(0), data.at(1));
    writeCell(row, MinimumUnitColumn, data.at(5), data.at(6));
    writeCell(row, CoefficientColumn, data.at(2), data.at(2));
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormReceiptOfGoodsDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    // Requests that ask for data return at once. Those that do something fall through to the empty
    // QVariant at the end, and so does an unknown request, so a caller can't tell the two apart by
    // the answer.
    if (request == QLatin1String("Retentions"))
        return retentionsByAccount();
    if (request == QLatin1String("RetentionsDetail"))
        return retentionsDetail();
    if (request == QLatin1String("PayrollExpenses"))
        return _payrollExpensesKeys;
    if (request == QLatin1String("TransitAmount"))
        return _transitAmount;
    if (request == QLatin1String("LoadPayrollExpenses"))
        loadPayrollExpenses(argument.toString().trimmed());
    else if (request == QLatin1String("CleanZeroRows"))
        cleanZeroRows();
    else if (request == QLatin1String("ShowRetentions"))
        showRetentions(argument.toBool());
    else if (request == QLatin1String("Precision"))
        return _decimalDigits;
    else if (request == QLatin1String("FillDetail"))
        fillFromOrder(argument.toString().trimmed());
    return QVariant();
}

// Lines whose quantity is 0 leave the grid (they were never saved).
void FormReceiptOfGoodsDetail::cleanZeroRows()
{
    if (_currentAction == NoAction)
        return;
    int proxyRow = 0;
    // The row number stays put after a removal because the next line moves up into its place. With
    // quantities 0, 5, 0 the first line goes, 5 is now row 0 and is kept, the last 0 is at row 1
    // and goes, and the loop stops at the totals row.
    while (proxyRow < _proxyModel->rowCount() - 1) {
        const int row = lines().rowOf(_proxyModel->index(proxyRow, QuantityColumn));
        const QString quantity = cellValue(row, QuantityColumn, NKItemRoles::ValueRole);
        if (row >= 0 && NKDecimalText::value(quantity) == TKDouble(0.0))
            _objectModel->removeRow(row);
        else
            ++proxyRow;
    }
}

// ---- The order's lines --------------------------------------------------------------------

void FormReceiptOfGoodsDetail::fillFromOrder(const QString& order)
{
    // The key goes into the text of a query, so anything that is not a record key is turned away
    // before the query is built; the grid keeps its present lines.
    if (!NKSaveValue::isRecordKey(order)) {
        emit addLogEntry(tr("La orden de compra '%1' no es válida").arg(order), WarningMessage);
        return;
    }
    NKComponentBase* orders = component(orderForm);
    NKComponentBase* orderLines = component(orderLinesForm);
    NKComponentBase* items = component(itemForm);
    NKComponentBase* units = component(storageUnitForm);
    // The four forms are needed for their table and column names, so the query can't be written
    // without any one of them.
    if (!orders || !orderLines || !items || !units) {
        emit addLogEntry(tr("No es posible leer la orden de compra: falta uno de sus formularios"), FaultMessage);
        return;
    }
    const auto line = [this](const char* request) { return columnOf(orderLinesForm, request); };
    const auto item = [this](const char* request) { return columnOf(itemForm, request); };
    const QString itemTable = items->dbTable();
    // The storage unit table is joined twice, as T0 for the name of the purchase unit and as T1
    // for that of the minimum unit.
    const QString from = QStringList{orders->dbTable(), orderLines->dbTable(), itemTable,
                                     units->dbTable() + QStringLiteral(" AS T0"),
                                     units->dbTable() + QStringLiteral(" AS T1")}
                             .join(QLatin1Char(','));
    const QString unitName = columnOf(storageUnitForm, "FLDName");
    // takeOrderLine reads these fields by position, from 0 to 13. A field added, dropped or moved
    // here needs the same change there and in orderLineValues.
    const QString fields =
        QStringList{line("FLDItem"),
                    line("FLDQuantity"),
                    line("FLDPrice"),
                    line("FLDDiscount"),
                    itemTable + QLatin1Char('.') + item("FLDMaximumStorageUnit"),
                    itemTable + QLatin1Char('.') + item("FLDStorageUnitCoefficient"),
                    item("FLDMinimumStorageUnit"),
                    itemTable + QLatin1Char('.') + item("FLDName"),
                    columnOf(orderForm, "FLDGlobalDiscount"),
                    QStringLiteral("T0.") + unitName,
                    QStringLiteral("T1.") + unitName,
                    columnOf(orderForm, "FLDIsDiscountFunctional"),
                    itemTable + QLatin1Char('.') + item("FLDItemWeight"),
                    itemTable + QLatin1Char('.') + item("FLDItemVolume")}
            .join(QLatin1Char(','));
    const QString unitKey = columnOf(storageUnitForm, "FLDKey");
    // The nine texts go into one arg call, which replaces them in a single pass; a percent sign
    // inside one of them is not taken for a place marker. The conditions are equalities, so an
    // order line whose item has no matching purchase unit or minimum unit yields no row.
    const QString where =
        QStringLiteral("%1 = %2 AND %3 = %1 AND %4 = %5 AND %6 = %7 AND %8 = %9")
            .arg(columnOf(orderForm, "FLDKey"), NKSqlLiteral::quoted(order), line("FLDPurchaseOrder"),
                 item("FLDKey"), line("FLDItem"), QStringLiteral("T0.") + unitKey,
                 itemTable + QLatin1Char('.') + item("FLDMaximumStorageUnit"), QStringLiteral("T1.") + unitKey,
                 item("FLDMinimumStorageUnit"));
    selectRecordsXML(orderLinesQuery, fields, from, where, QString(), QString(), true);
    // The request number is read right after the select, so the wait is for this query. The rows
    // themselves are handled by takeOrderLines through processCustomAnswerExec.
    if (!waitForCustomRequest(customRequestNumber()))
        emit addLogEntry(tr("No llegaron las líneas de la orden de compra"), FaultMessage);
}

// Replaces the grid's lines with those of the order. A failed or empty answer returns before
// anything is removed, so the earlier lines stay.
void FormReceiptOfGoodsDetail::takeOrderLines(const QStringList& rows, int status)
{
    if (status == 0) {
        emit addLogEntry(tr("Error en el query ! ( FormReceiptOfGoodsDetail )"), FaultMessage);
        return;
    }
    if (rows.isEmpty()) {
        emit addLogEntry(tr("Error en los datos del query ! ( FormReceiptOfGoodsDetail )"), FaultMessage);
        return;
    }
    followQuantities(false);
    _objectModel->removeRows(0, _objectModel->rowCount());
    // The totals row goes in first because takeOrderLine writes each line at row 0, above it. In
    // the object model the last row of the answer therefore ends on top.
    appendTotalRow();
    followQuantities(false);
    const QString receiptCurrency = askReceipt(QStringLiteral("CurrentCurrency")).toString();
    const QString orderCurrency = askReceipt(QStringLiteral("PurchaseCurrency")).toString();
    bool functional = false;
    for (int index = 0; index < rows.size(); ++index) {
        const QStringList values = rows.at(index).split(valueSeparator);
        if (values.size() < orderLineValues) {
            emit addLogEntry(tr("Línea de la orden de compra ilegible: '%1'").arg(rows.at(index)), FaultMessage);
            continue;
        }
        // The mark is a column of the order itself, repeated on its rows, so it is read from the
        // first one.
        if (index == 0)
            functional = values.at(11).trimmed().toInt() != 0;
        if (!takeOrderLine(values, functional, orderCurrency, receiptCurrency))
            emit addLogEntry(tr("La línea del item '%1' no tiene cantidad o coeficiente: no se recibe")
                                 .arg(values.at(7)),
                             WarningMessage);
    }
    followQuantities(true);
    // One call is enough for the whole grid: it reprices row 0 and then spreads, totals and
    // recalculates retentions over the lines shown. If no line was taken, row 0 is the totals row
    // and the call returns without doing anything.
    calculateApportionment(_proxyModel->index(0, QuantityColumn));
}

// Turns one order line, counted in purchase units, into a receipt line counted in minimum units.
// Besides the visible figures it leaves hidden ones in the cells' roles, which
// calculateApportionment and spreadExtraCosts need later. Returns false, with no row added, when
// the line can't be priced.
bool FormReceiptOfGoodsDetail::takeOrderLine(const QStringList& values, bool functional,
                                             const QString& orderCurrency, const QString& receiptCurrency)
{
    const TKDouble ordered = NKDecimalText::value(values.at(1));
    const TKDouble price = NKDecimalText::value(values.at(2));
    const TKDouble coefficient = NKDecimalText::value(values.at(5));
    const TKDouble zero(0.0);
    // A unit cost per minimum unit needs both; the line is left out
    // rather than divided by zero.
    if (ordered == zero || coefficient == zero)
        return false;
    // The line's discount and the order's are added, not applied one after the other: 10 and 5
    // percent give a factor of 0.85.
    const TKDouble factor =
        TKDouble(1.0)
        - (NKDecimalText::value(values.at(3)) + NKDecimalText::value(values.at(8))) / TKDouble(100.0);
    TKDouble discounted = ordered * price * factor;
    // With a functional discount the amount is already reduced; otherwise it stays at list price.
    // For 10 units at 20 with 15 percent off, the amount is 170 or 200 and the net price 17 or 20,
    // while discounted is 170 in both cases.
    TKDouble amount = functional ? discounted : ordered * price;
    TKDouble netPrice = functional ? price * factor : price;
    if (orderCurrency != receiptCurrency) {
        const auto convert = [&](const TKDouble& figure) {
            return NKDecimalText::value(askReceipt(QStringLiteral("ConvertCurrency"),
                                                   QStringList{orderCurrency, receiptCurrency, amountText(figure)})
                                            .toString());
        };
        // The three figures are converted one by one, each as text with the accounting decimals,
        // before the price is divided by the coefficient.
        amount = convert(amount);
        discounted = convert(discounted);
        netPrice = convert(netPrice);
    }
    // Price and quantity move to minimum units together, so their product stays the same: 10 boxes
    // at 24 with a coefficient of 12 become 120 units at 2, still 240.
    netPrice = netPrice / coefficient;
    const TKDouble quantity = ordered * coefficient;

    NKComponentBase::prependRow();
    // Makes sure the cells exist before values and roles are set on them directly, and locks them
    // against editing. It relies on the columns from item to coefficient being consecutive.
    for (int column = ItemColumn; column <= CoefficientColumn; ++column) {
        if (!cell(0, column))
            _objectModel->setItem(0, column, new QStandardItem);
        cell(0, column)->setEditable(false);
    }
    writeCell(0, ItemColumn, values.at(0), values.at(7));
    NKGridCell::mark(cell(0, ItemColumn), true);
    // The ordered quantity and the coefficient stay with the quantity cell, whose visible value is
    // in minimum units. The coefficient is read back by spreadExtraCosts.
    cell(0, QuantityColumn)->setData(amountText(ordered), OrderedQuantityRole);
    cell(0, QuantityColumn)->setData(amountText(coefficient), CoefficientRole);
    writeAmount(0, QuantityColumn, quantity);
    writeAmount(0, AmountColumn, amount);

    TKDouble tax(0.0);
    if (isInvoice(askReceipt(QStringLiteral("DocumentType")).toString())) {
        const TKDouble vat = NKDecimalText::value(
            processRequest(QStringLiteral("FormTaxesConfig"), QStringLiteral("VATPercent"), QVariant()).toString());
        const TKDouble ledgerNet = NKDecimalText::value(
            processRequest(QStringLiteral("FormPurchasesLedger"), QStringLiteral("NetAmount"), QVariant())
                .toString());
        const TKDouble ledgerGross = NKDecimalText::value(
            processRequest(QStringLiteral("FormPurchasesLedger"), QStringLiteral("GrossTotal"), QVariant())
                .toString());
        // The ledger's share of net in gross takes the tax out of an amount that includes it. With
        // net 100, gross 113 and a VAT of 13 percent, a line of 113 gives 113 * 100 / 113 * 13 /
        // 100 = 13 of tax. Without a positive gross the ratio is 1 and the percentage applies to
        // the whole amount.
        const TKDouble ratio = ledgerGross > TKDouble(0.0) ? ledgerNet / ledgerGross : TKDouble(1.0);
        // The base is the discounted amount whichever way the discount is booked, since a
        // functional amount equals it.
        tax = (functional ? amount : discounted) * ratio * vat / TKDouble(100.0);
    }
    writeAmount(0, TaxColumn, tax);
    const TKDouble cost = amount - tax;
    const TKDouble unitCost = cost / quantity;
    // The value keeps six decimals and the shown text the accounting ones; calculations read the
    // value. A cost of 100 over 3000 units is kept as 0.033333 and multiplies back to 99.999,
    // where 0.03 would give 90.
    writeCell(0, UnitCostColumn, unitCost.toQString(unitCostDecimals), amountText(unitCost));
    // The price before tax is taken out, kept with twelve decimals; calculateApportionment
    // multiplies it by the quantity to get the line's amount.
    cell(0, UnitCostColumn)->setData(netPrice.toQString(exactDecimals), NetPriceRole);
    writeAmount(0, CostColumn, cost);
    // The cost as it was before any extra cost. Later spreads start from this figure and not from
    // the visible cost, which already holds a share.
    cell(0, CostColumn)->setData(amountText(cost), CostBeforeExtrasRole);
    writeCell(0, PurchaseUnitColumn, values.at(4), values.at(9));
    writeCell(0, MinimumUnitColumn, values.at(6), values.at(10));
    writeCell(0, CoefficientColumn, values.at(5), values.at(5));
    // Weight and volume have no column of their own; they ride on the coefficient cell for the
    // methods that spread by them.
    cell(0, CoefficientColumn)->setData(NKDecimalText::value(values.at(12)).toQString(_decimalDigits), WeightRole);
    cell(0, CoefficientColumn)->setData(NKDecimalText::value(values.at(13)).toQString(_decimalDigits), VolumeRole);
    for (int column : {PurchaseUnitColumn, MinimumUnitColumn, CoefficientColumn})
        NKGridCell::mark(cell(0, column), true);
    return true;
}

// ---- The order's expense sheets -----------------------------------------------------------

void FormReceiptOfGoodsDetail::loadPayrollExpenses(const QString& order)
{
    // Everything kept of an earlier order is cleared before the key is looked at, so a call with
    // an empty key serves to drop the previous sheets.
    _transitAmount = QStringLiteral("0");
    _extraCosts.clear();
    _payrollExpensesKeys.clear();
    _extraCostsReady = true;
    if (!NKSaveValue::isRecordKey(order))
        return;
    NKComponentBase* entryLines = component(entryLinesForm);
    NKComponentBase* sheets = component(sheetForm);
    NKComponentBase* sheetLines = component(sheetLinesForm);
    NKComponentBase* concepts = component(conceptForm);
    if (!entryLines || !sheets || !sheetLines || !concepts) {
        emit addLogEntry(tr("No es posible leer las planillas de gastos de la orden: falta uno de sus formularios"),
                         FaultMessage);
        return;
    }
    const auto sheet = [this](const char* request) { return columnOf(sheetForm, request); };
    const auto sheetLine = [this](const char* request) { return columnOf(sheetLinesForm, request); };
    const auto entryLine = [this](const char* request) { return columnOf(entryLinesForm, request); };
    const QString transitAccount =
        processRequest(QStringLiteral("FormPurchasesConfig"), QStringLiteral("TransitAccount"), QVariant())
            .toStringList()
            .value(0);
    // Adds up the debits on the transit account in the accounting entries of the order's expense
    // sheets. Just sheets that are enabled and authorized count, here and in the query below.
    selectRecordsXML(transitQuery, QStringLiteral("SUM(T1.%1)").arg(entryLine("FLDDebit")),
                     QStringLiteral("%1 AS T1, %2 AS T2").arg(entryLines->dbTable(), sheets->dbTable()),
                     QStringLiteral("T1.%1 = T2.%2 AND T2.%3 = %4 AND T1.%5 = %6 AND T2.sysEnabled = 1 AND "
                                    "T2.sysAuthorized = 1")
                         .arg(entryLine("FLDAccountEntry"), sheet("FLDAccountEntry"), sheet("FLDPurchaseOrder"),
                              NKSqlLiteral::quoted(order), entryLine("FLDAccount"),
                              NKSqlLiteral::quoted(transitAccount)),
                     QString(), QString(), true);
    // The number has to be taken before the next select, which starts a request of its own.
    const int transitRequest = customRequestNumber();
    // takeExpenseSheets reads these six fields by position: document type, amount, currency,
    // apportionment method, sheet key and net amount.
    selectRecordsXML(sheetLinesQuery,
                     QStringLiteral("T1.%1, T1.%2, T2.%3, T3.%4, T2.%5, T1.%6")
                         .arg(sheetLine("FLDDocumentType"), sheetLine("FLDAmount"), sheet("FLDCurrency"),
                              columnOf(conceptForm, "FLDApportionmentMethod"), sheet("FLDKey"),
                              sheetLine("FLDNetAmount")),
                     QStringLiteral("%1 AS T1, %2 AS T2, %3 AS T3")
                         .arg(sheetLines->dbTable(), sheets->dbTable(), concepts->dbTable()),
                     QStringLiteral("T1.%1 = T2.%2 AND T2.%3 = %4 AND T1.%5 = T3.%6 AND T2.sysEnabled = 1 AND "
                                    "T2.sysAuthorized = 1")
                         .arg(sheetLine("FLDPayrollExpenses"), sheet("FLDKey"), sheet("FLDPurchaseOrder"),
                              NKSqlLiteral::quoted(order), sheetLine("FLDPurchaseConcept"),
                              columnOf(conceptForm, "FLDKey")),
                     QString(), QString(), true);
    const int sheetsRequest = customRequestNumber();
    // Both answers are waited for, whatever order they come in.
    if (!waitForCustomRequest(transitRequest) || !waitForCustomRequest(sheetsRequest)) {
        emit addLogEntry(tr("No llegaron las planillas de gastos de la orden de compra"), FaultMessage);
        // Without the sheets the costs would come out too low, so this keeps spreadExtraCosts from
        // sharing anything out and validateFormRecord from letting the receipt be saved.
        _extraCostsReady = false;
    }
}

// Adds the lines of the expense sheets into _extraCosts, one sum per apportionment method. It
// changes no line of the grid; the sums are shared out at the next calculateApportionment.
void FormReceiptOfGoodsDetail::takeExpenseSheets(const QStringList& rows, int status)
{
    _extraCosts.clear();
    _payrollExpensesKeys.clear();
    if (status == 0) {
        emit addLogEntry(tr("Error en el query de gastos de planilla ! ( FormReceiptOfGoodsDetail )"),
                         FaultMessage);
        return;
    }
    if (rows.isEmpty())
        return;
    const QString vat =
        processRequest(QStringLiteral("FormTaxesConfig"), QStringLiteral("VATPercent"), QVariant()).toString();
    for (const QString& row : rows) {
        const QStringList values = row.split(valueSeparator);
        if (values.size() < sheetLineValues) {
            emit addLogEntry(tr("Línea de planilla de gastos ilegible: '%1'").arg(row), FaultMessage);
            continue;
        }
        const QString& documentType = values.at(0);
        // A sheet with several lines appears in several rows, and its key is kept once.
        if (!_payrollExpensesKeys.contains(values.at(4)))
            _payrollExpensesKeys << values.at(4);
        // Sheets may be in different currencies, so both figures are brought to the receipt's
        // before they are added together.
        const QString amount = converted(values.at(2), values.at(1));
        const QString net = converted(values.at(2), values.at(5));
        // The user is warned, but the line's cost is still added below.
        if (documentType == QLatin1String("2"))
            emit addLogEntry(tr("Planilla de gastos a prorratear tiene datos cuya factura no ha sido introducida."),
                             WarningMessage);
        // The cost of a line is worked out with six decimals more than the accounting ones.
        NKCostApportionment::addCost(
            _extraCosts, values.at(3),
            NKCostApportionment::sheetLineCost(documentType, amount, net, vat, _decimalDigits + 6), _decimalDigits);
    }
}

void FormReceiptOfGoodsDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                       int status)
{
    if (requestName == orderLinesQuery) {
        takeOrderLines(rows, status);
    } else if (requestName == transitQuery) {
        // A sum over no rows, or no row at all, is nothing in transit.
        const QString sum = rows.value(0).section(valueSeparator, 0, 0).trimmed();
        // Text that is no number and a failed query both give "0", so the request TransitAmount
        // has a figure to answer with.
        _transitAmount = status != 0 && NKDecimalText::isNumber(sum) ? sum : QStringLiteral("0");
        if (status == 0)
            emit addLogEntry(tr("Error en el query de la cta. contable de gastos de planilla ! ( "
                                "FormReceiptOfGoodsDetail )"),
                             FaultMessage);
    } else if (requestName == sheetLinesQuery) {
        takeExpenseSheets(rows, status);
    }
}

// ---- The spread of the extra costs --------------------------------------------------------

void FormReceiptOfGoodsDetail::calculateApportionment(const QModelIndex& index)
{
    const int totalsRow = _proxyModel->rowCount() - 1;
    // A change of the total cost tells the receipt that its data changed; the test below then ends
    // the call.
    if (index.column() == CostColumn && index.row() == totalsRow)
        askReceipt(QStringLiteral("SetDataChanged"));
    // From here on it is the quantity of a real line. Changes in other columns or in the totals
    // row are not recalculated.
    if (!index.isValid() || index.column() != QuantityColumn || index.row() >= totalsRow)
        return;
    followQuantities(false);
    const int row = lines().rowOf(index);
    if (row >= 0) {
        // The line is rebuilt from its unit figures, which do not depend on the quantity. At a net
        // price of 2.26 and a unit cost of 2, changing the quantity to 60 gives an amount of
        // 135.60, a cost of 120 and a tax of 15.60.
        const TKDouble quantity = cellAmount(row, QuantityColumn, NKItemRoles::ValueRole);
        const TKDouble amount = quantity * cellAmount(row, UnitCostColumn, NetPriceRole);
        const TKDouble cost = quantity * cellAmount(row, UnitCostColumn, NKItemRoles::ValueRole);
        writeAmount(row, AmountColumn, amount);
        writeAmount(row, TaxColumn, amount - cost);
        writeAmount(row, CostColumn, cost);
        // Renewed with the quantity, because the spread below starts from it.
        cell(row, CostColumn)->setData(amountText(cost), CostBeforeExtrasRole);
    }
    // Lines the grid hides (deleted ones) take no share and count in no total.
    const QList<int> shown = lines().shownLines();
    // These three run in this order: the totals add up the costs and extras the spread has just
    // written, and the retentions are a percentage of the gross total that reportTotals sends to
    // the receipt.
    spreadExtraCosts(shown);
    reportTotals(shown);
    recalculateRetentions();
    followQuantities(true);
}

// Shares the sums in _extraCosts over the shown lines and writes extra cost, tax and cost of each.
// The shares come back in the order of the lines given, so shown and spreadLines have to keep
// matching positions.
void FormReceiptOfGoodsDetail::spreadExtraCosts(const QList<int>& shown)
{
    QList<NKCostApportionment::Line> spreadLines;
    for (int row : shown)
        spreadLines << NKCostApportionment::Line{cellValue(row, ItemColumn, Qt::DisplayRole),
                                                 cellValue(row, QuantityColumn, NKItemRoles::ValueRole),
                                                 cellValue(row, CoefficientColumn, WeightRole),
                                                 cellValue(row, CoefficientColumn, VolumeRole),
                                                 cellValue(row, UnitCostColumn, NKItemRoles::ValueRole),
                                                 cellValue(row, QuantityColumn, CoefficientRole)};
    const NKCostApportionment spread(_extraCosts, spreadLines);
    for (const QString& warning : spread.warnings())
        emit addLogEntry(warning, WarningMessage);
    // For instance a spread by weight over lines that weigh nothing. The flag stays false until
    // loadPayrollExpenses runs again or a new receipt is started, and meanwhile the lines keep
    // their costs without extras.
    if (!spread.isValid())
        _extraCostsReady = false;
    if (!_extraCostsReady)
        return;
    emit addLogEntry(tr("Se cargaron exitosamente los costos extra"), OkMessage);
    // The shares stay exact until they are written.
    const int exact = _decimalDigits + 6;
    const QStringList costShares = spread.shares(exact);
    const QStringList taxShares = spread.taxShares(exact);
    TKDouble extras(0.0);
    for (int index = 0; index < shown.size(); ++index) {
        const int row = shown.at(index);
        const TKDouble extra = NKDecimalText::value(costShares.value(index));
        // A line's own tax again, then its share: a second spread adds
        // nothing twice.
        const TKDouble ownTax = cellAmount(row, AmountColumn, NKItemRoles::ValueRole)
                                - cellAmount(row, CostColumn, CostBeforeExtrasRole);
        // The tax is written with two decimals whatever the accounting decimals are.
        writeAmount(row, TaxColumn, ownTax + NKDecimalText::value(taxShares.value(index)), 2);
        writeAmount(row, ExtraCostColumn, extra);
        writeAmount(row, CostColumn, cellAmount(row, CostColumn, CostBeforeExtrasRole) + extra);
        // The total adds the exact shares, not the rounded ones in the cells.
        extras = extras + extra;
    }
    const int totals = lines().shownTotalsRow();
    if (totals >= 0)
        lines().setText(totals, ExtraCostColumn, amountText(extras));
}

// Writes the totals row from the cells of the shown lines and passes gross and net to the receipt.
// It reads what spreadExtraCosts left in the cells and so has to run after it.
void FormReceiptOfGoodsDetail::reportTotals(const QList<int>& shown)
{
    TKDouble gross(0.0);
    TKDouble costs(0.0);
    TKDouble extras(0.0);
    for (int row : shown) {
        gross = gross + cellAmount(row, AmountColumn, NKItemRoles::ValueRole);
        costs = costs + cellAmount(row, CostColumn, NKItemRoles::ValueRole);
        extras = extras + cellAmount(row, ExtraCostColumn, NKItemRoles::ValueRole);
    }
    // The tax is what remains of the amounts once the costs without extras are taken off: 113 + 5
    // - 105 = 13. The extra cost that goes by value into the tax is not part of this remainder and
    // is added next; with 2 of it the tax is 15.
    TKDouble tax = gross + extras - costs;
    const TKDouble intoTax = NKDecimalText::value(_extraCosts.value(NKCostApportionment::byValueIntoTax()));
    if (intoTax != TKDouble(0.0))
        tax = tax + intoTax;
    const int totals = lines().shownTotalsRow();
    if (totals >= 0) {
        writeAmount(totals, CostColumn, costs);
        writeAmount(totals, AmountColumn, gross);
        writeAmount(totals, TaxColumn, tax);
    }
    // Following is off during this method, so writing the total cost above tells the receipt
    // nothing; it has to be told here.
    askReceipt(QStringLiteral("SetDataChanged"));
    askReceipt(QStringLiteral("SetGrossTotal"), amountText(gross));
    // The net is the gross less the tax, 113 - 15 = 98 in the figures above. It differs from the
    // total cost, which includes the extra costs.
    askReceipt(QStringLiteral("SetNetTotal"), amountText(gross - tax));
}

// ---- Retentions ---------------------------------------------------------------------------

void FormReceiptOfGoodsDetail::addRetention()
{
    auto* type = new QStandardItem;
    type->setBackground(pendingRetention);
    type->setData(QStringLiteral("0"), NKItemRoles::ValidRole);
    QList<QStandardItem*> row{type};
    for (int column : {RetentionPercentColumn, RetentionAmountColumn}) {
        Q_UNUSED(column)
        auto* figure = new QStandardItem(QStringLiteral("0.00"));
        figure->setData(QStringLiteral("0.00"), NKItemRoles::ValueRole);
        figure->setEditable(false);
        row << figure;
    }
    _retentions->appendRow(row);
}

// Removes the selected row, or the last one when none is selected. The total is sent again even if
// there was no row to remove.
void FormReceiptOfGoodsDetail::delRetention()
{
    const QModelIndex current = tvwRetentions->currentIndex();
    if (current.isValid())
        _retentions->removeRow(current.row());
    else if (_retentions->rowCount() > 0)
        _retentions->removeRow(_retentions->rowCount() - 1);
    recalculateRetentions();
}

// Completes a retention row from the record of its type, which holds the key, the text to show,
// the percentage and the account, in that order. A row deleted before the answer came is reported
// and nothing is changed.
void FormReceiptOfGoodsDetail::takeRetentionType(int row, const QString& status, const QString& record,
                                                 const QString& senderWidget)
{
    QStandardItem* type = _retentions->item(row, RetentionTypeColumn);
    if (!type) {
        emit addLogEntry(tr("No se pudo encontrar ForeignTextField '%1'").arg(senderWidget), FaultMessage);
        return;
    }
    const QStringList values = record.split(valueSeparator);
    if (status.toInt() != 0 && values.size() >= 4) {
        NKGridCell::mark(type, true);
        type->setData(values.at(1), Qt::DisplayRole);
        type->setData(values.at(0), NKItemRoles::ValueRole);
        type->setData(values.at(3), RetentionAccountRole);
        // A gross total of 200 at 10 percent retains 20. The figure follows the receipt's gross
        // and is worked out again whenever recalculateRetentions runs.
        const TKDouble amount = NKDecimalText::value(askReceipt(QStringLiteral("GrossTotal")).toString())
                                * NKDecimalText::value(values.at(2)) / TKDouble(100.0);
        NKGridCell::set(_retentions->item(row, RetentionPercentColumn), values.at(2));
        NKGridCell::set(_retentions->item(row, RetentionAmountColumn), amountText(amount));
    } else {
        // The type goes back to pending and shows its key with a note, so the save is refused
        // until a valid type takes its place.
        type->setBackground(pendingRetention);
        type->setData(QStringLiteral("0"), NKItemRoles::ValidRole);
        type->setData(QString(type->data(NKItemRoles::ValueRole).toString() + tr(" - No válido")), Qt::DisplayRole);
    }
    recalculateRetentions();
}

void FormReceiptOfGoodsDetail::recalculateRetentions()
{
    // Retentions belong to a receipt being added; in any other state the receipt gets a zero total
    // and the rows are left as they are.
    if (_currentAction != Adding) {
        askReceipt(QStringLiteral("SetRetentions"), QStringLiteral("0.00"));
        return;
    }
    const TKDouble gross = NKDecimalText::value(askReceipt(QStringLiteral("GrossTotal")).toString());
    TKDouble total(0.0);
    for (int row = 0; row < _retentions->rowCount(); ++row) {
        const TKDouble percent = NKDecimalText::value(
            _retentions->item(row, RetentionPercentColumn)->data(NKItemRoles::ValueRole).toString().simplified());
        // With a gross of 200, rows at 1 and 10 percent give 2 and 20, and the receipt gets 22.
        // The total adds the amounts before they are turned into text for the cells.
        const TKDouble amount = gross * percent / TKDouble(100.0);
        NKGridCell::set(_retentions->item(row, RetentionAmountColumn), amountText(amount));
        total = total + amount;
    }
    askReceipt(QStringLiteral("SetRetentions"), amountText(total));
}

// Gives one sum per account in the accounting currency. Two retentions on the same account are
// added together: 2 and 20 come out as a single 22. An amount stays unconverted when the
// currencies match or no accounting currency is set.
QVariantMap FormReceiptOfGoodsDetail::retentionsByAccount()
{
    QVariantMap byAccount;
    const QString accountingCurrency =
        processRequest(QStringLiteral("FormAccountingConfig"), QStringLiteral("Currency"), QVariant())
            .toString();
    const QString receiptCurrency = askReceipt(QStringLiteral("CurrentCurrency")).toString();
    for (int row = 0; row < _retentions->rowCount(); ++row) {
        const QString account = _retentions->item(row, RetentionTypeColumn)->data(RetentionAccountRole).toString();
        const QString retained = NKGridCell::value(_retentions->item(row, RetentionAmountColumn));
        const QString inAccounting =
            receiptCurrency == accountingCurrency || accountingCurrency.isEmpty()
                ? retained
                : askReceipt(QStringLiteral("ConvertCurrency"),
                             QStringList{receiptCurrency, accountingCurrency, retained})
                      .toString();
        const TKDouble sum = NKDecimalText::value(byAccount.value(account).toString())
                             + NKDecimalText::value(inAccounting);
        byAccount.insert(account, amountText(sum));
    }
    return byAccount;
}

// One entry per row, keyed by the row number, with the type's key, percentage and amount in the
// receipt's currency joined by the separator. The keys are texts and sort as such, so "10" comes
// before "2"; a reader who needs the order of the rows has to turn them into numbers.
QVariantMap FormReceiptOfGoodsDetail::retentionsDetail() const
{
    QVariantMap detail;
    for (int row = 0; row < _retentions->rowCount(); ++row) {
        QStringList values;
        for (int column : {RetentionTypeColumn, RetentionPercentColumn, RetentionAmountColumn})
            values << NKGridCell::value(_retentions->item(row, column));
        detail.insert(QString::number(row), values.join(valueSeparator));
    }
    return detail;
}

// Hiding the panel also deletes its rows and sends the new total, so retentions out of sight can't
// count in the receipt. Showing it again brings none of them back.
void FormReceiptOfGoodsDetail::showRetentions(bool shown)
{
    frmRetentions->setVisible(shown);
    if (shown)
        return;
    _retentions->removeRows(0, _retentions->rowCount());
    recalculateRetentions();
}

bool FormReceiptOfGoodsDetail::retentionsValid() const
{
    // A receipt with no retentions passes, as there is no row to object to.
    for (int row = 0; row < _retentions->rowCount(); ++row) {
        if (_retentions->item(row, RetentionTypeColumn)->data(NKItemRoles::ValidRole).toString()
            != QLatin1String("1"))
            return false;
    }
    return true;
}

// ---- Check before save --------------------------------------------------------------------

bool FormReceiptOfGoodsDetail::refuse(const QString& text, int proxyRow)
{
    // A negative row means the reason lies in no single line, and the selection stays where it is.
    // The result is false in each case, so a check can report and end in one statement.
    emit addLogEntry(text, WarningMessage);
    if (proxyRow >= 0)
        xdvReceiptOfGoodsDetail->setCurrentIndex(_proxyModel->index(proxyRow, ItemColumn));
    return false;
}

// Runs the checks in turn and stops at the first that fails, with its reason shown. The check on
// extra costs and the one on retentions also apply when the receipt is being deleted.
bool FormReceiptOfGoodsDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!_extraCostsReady)
        return refuse(tr("El peso total o volúmen total de los items es cero y se está prorrateando por el método "
                         "respectivo. No es posible grabar."));
    if (_currentAction != Deleting && _objectModel->rowCount() == 0)
        return refuse(tr("No es posible grabar. El detalle no posee ninguna fila"));
    // The totals row counts as one, so fewer than two rows means no line at all.
    if (_currentAction != Deleting && _proxyModel->rowCount() < 2)
        return refuse(tr("No es posible grabar detalle sin registros"));
    TKDouble quantities(0.0);
    QSet<QString> items;
    const int totalsRow = _proxyModel->rowCount() - 1;
    for (int proxyRow = 0; proxyRow < totalsRow; ++proxyRow) {
        const int row = lines().rowOf(_proxyModel->index(proxyRow, ItemColumn));
        quantities = quantities + cellAmount(row, QuantityColumn, NKItemRoles::ValueRole);
        const QString item = cellValue(row, ItemColumn, NKItemRoles::ValueRole);
        // Lines are compared by the item's key and not by the name shown. The selection moves to
        // the second of the two lines.
        if (items.contains(item))
            return refuse(tr("No es posible grabar detalle con items repetidos"), proxyRow);
        items.insert(item);
        if (_currentAction != Deleting && item.isEmpty())
            return refuse(tr("No es posible grabar detalle con items vacíos"), proxyRow);
    }
    // It is the sum that must not be zero: quantities of 0 and 5 pass, and a receipt of nothing
    // but zeros is refused.
    if (quantities == TKDouble(0.0))
        return refuse(tr("No es posible grabar recepción sin ningún producto"), totalsRow);
    if (!retentionsValid())
        return refuse(tr("Retenciones contienen datos no válidos."));
    return true;
}
