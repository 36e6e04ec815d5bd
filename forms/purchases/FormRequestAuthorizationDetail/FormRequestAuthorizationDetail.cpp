/*
 * Loads, totals and checks the lines of a request authorization. For a new one, addSetupConf puts
 * the totals row in place and sends two queries, whose answers reach processCustomAnswerExec and
 * leave the request keys and the lines; for a stored one, fillModelPost adds the totals row and
 * locks cells. While changes are followed, an edited figure goes through calculateTotals to
 * sumColumn; bulk loading switches that off and sums once at the end. The request keys gathered
 * while loading are needed at save time and are handed to the authorization on request.
 */
#include "FormRequestAuthorizationDetail.h"

#include "ConsolidatedRequests.h"
#include "DKDetailView.h"
#include "LKDouble.h"
#include "LKForeignText.h"
#include "LKInteger.h"
#include "NKAccountingDecimals.h"
#include "NKDecimalText.h"
#include "NKDetailTabs.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "TKDouble.h"

#include <QHash>
#include <QLoggingCategory>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>

Q_LOGGING_CATEGORY(lcRequestAuthorizationDetail, "dolvan.forms.requestauthorizationdetail", QtInfoMsg)

namespace {

const QString authorizationForm = QStringLiteral("FormRequestAuthorization");
const QString requestForm = QStringLiteral("FormPurchaseRequest");
const QString requestLinesForm = QStringLiteral("FormPurchaseRequestDetail");
const QString itemForm = QStringLiteral("FormItem");
const QString warehouseForm = QStringLiteral("FormWarehouse");
const QString keysQuery = QStringLiteral("SELGetRequestsKeys");
const QString linesQuery = QStringLiteral("SELGetRequests");
const QChar separator = QLatin1Char('|');
// A pending line: item key, item name, quantity, request number,
// warehouse name and, last, the line's description, which may hold "|".
constexpr int pendingFields = 6;
constexpr quint64 largestFigure = 999999999999999ULL;
constexpr int keyWidth = 140;

QString columnName(NKComponentBase* form, const char* request)
{
    return form->processRequestExec(QLatin1String(request), QVariant()).toString();
}

bool isNegative(const QString& value)
{
    return NKDecimalText::value(value) < TKDouble(0.0);
}

} // namespace

int FormRequestAuthorizationDetail::componentType()
{
    return Detail;
}

QIcon FormRequestAuthorizationDetail::icon()
{
    return QIcon();
}

QString FormRequestAuthorizationDetail::title()
{
    return tr("Detalle");
}

QString FormRequestAuthorizationDetail::componentName()
{
    return QStringLiteral("FormRequestAuthorizationDetail");
}

QString FormRequestAuthorizationDetail::dbTable()
{
    return QStringLiteral("pchRequestAuthorizationDetail");
}

QString FormRequestAuthorizationDetail::masterComponent() const
{
    return authorizationForm;
}

void FormRequestAuthorizationDetail::uiSetup()
{
    setupUi(this);
}

NKLineGrid FormRequestAuthorizationDetail::grid() const
{
    return NKLineGrid(_objectModel, _proxyModel);
}

// Switches the recalculation after each cell change. It is off while lines are loaded in bulk,
// since every written cell would otherwise sum its whole column again.
void FormRequestAuthorizationDetail::followChanges(bool following)
{
    NKLineGrid::follow(_proxyModel, this, &FormRequestAuthorizationDetail::calculateTotals, following);
}

// The row is one of the source model, not of the sorted view. A cell that does not exist is
// skipped.
void FormRequestAuthorizationDetail::lockCells(int row, const QList<int>& columns)
{
    for (int column : columns) {
        if (QStandardItem* cell = grid().cell(row, column))
            cell->setEditable(false);
    }
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormRequestAuthorizationDetail::createUIPost()
{
    // Stands until readDecimals asks for the accounting decimals in one of the set-ups.
    _decimalDigits = NKAccountingDecimals::fallback;
    _firstAddSetup = true;
    const QList<QPair<int, int>> widths{{ItemColumn, 130},   {ReferenceColumn, 200}, {RequestedColumn, 90},
                                        {StockColumn, 90},   {BuyingColumn, 90},     {PriceColumn, 90},
                                        {CostColumn, 90},    {SellerColumn, 150},    {UsedColumn, 30},
                                        {OrderColumn, 70}};
    for (const auto& width : widths)
        xdvRequestAuthorizationDetail->setColumnWidth(width.first, width.second);
    if (LKForeignText* items = _foreignTextDelegates.value(ItemColumn)) {
        items->setUnique(true);
        items->setForeignKeyWidth(keyWidth);
    }
    if (LKForeignText* sellers = _foreignTextDelegates.value(SellerColumn))
        sellers->setForeignKeyWidth(keyWidth);
    // A requested quantity starts at 1, but the stock and the quantity to buy may be 0: a line
    // with nothing to buy is valid and needs no supplier.
    const QList<QPair<int, quint64>> lowest{{RequestedColumn, 1}, {StockColumn, 0}, {BuyingColumn, 0}};
    for (const auto& range : lowest) {
        if (auto* editor = qobject_cast<LKInteger*>(xdvRequestAuthorizationDetail->itemDelegateForColumn(range.first)))
            editor->setRange(range.second, largestFigure);
    }
    // Lines come from the requests only: none is added or removed by hand.
    tbtAdd->hide();
    tbtDelete->hide();
    // The cost follows the line; the used mark and the order are the
    // order's to write.
    for (int column : {CostColumn, UsedColumn, OrderColumn}) {
        if (QStandardItem* header = _objectModel->horizontalHeaderItem(column))
            header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
    }
    // Owned by this form. Its tab waits for addSetupConf, because it goes among the tabs of the
    // authorization.
    _consolidated = new ConsolidatedRequests(this);
}

// The price editor and the written costs and totals use the same number of decimals, so this must
// run before any figure is summed.
void FormRequestAuthorizationDetail::readDecimals()
{
    _decimalDigits = NKAccountingDecimals::of(*this);
    if (auto* prices = qobject_cast<LKDouble*>(xdvRequestAuthorizationDetail->itemDelegateForColumn(PriceColumn)))
        prices->setRange(0, largestFigure, uint(_decimalDigits));
}

// Switched off before the base set-up touches the grid, so that its changes start no sums;
// addSetupConf switches it on again.
void FormRequestAuthorizationDetail::addSetup(bool clear)
{
    followChanges(false);
    NKComponentBase::addSetup(clear);
}

void FormRequestAuthorizationDetail::addSetupConf()
{
    readDecimals();
    // Cleared before loading: if the queries are not sent or fail, no keys of an earlier
    // authorization remain to be marked.
    _purchaseRequestKeys.clear();
    // The totals row must exist before the lines come, because sumColumn does nothing without one.
    appendTotalRow();
    loadPendingLines();
    followChanges(true);
    NKComponentBase* master = component(authorizationForm);
    // Done in the first set-up only: a connection made again at each new authorization would fill
    // the view several times per tab change.
    if (_firstAddSetup && master && master->detailTab()) {
        _consolidated->createTab(master->detailTab());
        connect(master->detailTab(), &QTabWidget::currentChanged, this,
                &FormRequestAuthorizationDetail::fillConsolidated);
    }
    if (master)
        NKDetailTabs(*master).setCurrent(componentName());
    _firstAddSetup = false;
}

void FormRequestAuthorizationDetail::editSetupConf()
{
    // Stays off while the stored lines are filled in; fillModelPost switches it on again at its
    // end.
    followChanges(false);
    readDecimals();
    if (NKComponentBase* master = component(authorizationForm))
        NKDetailTabs(*master).setCurrent(componentName());
}

// Completes the grid once the stored lines are in it: the totals row goes below them, the sums are
// made, the cells are locked, and only then are changes followed.
void FormRequestAuthorizationDetail::fillModelPost()
{
    appendTotalRow();
    sumFigures();
    for (int row : grid().shownLines()) {
        // A line an order used is kept as the order took it.
        if (QVariant(grid().value(row, UsedColumn)).toBool()) {
            QList<int> everyColumn;
            for (int column = 0; column < _objectModel->columnCount(); ++column)
                everyColumn << column;
            lockCells(row, everyColumn);
        } else {
            // Leaves the reference, the stock, the quantity to buy, the price and the supplier
            // open. The item and the requested quantity belong to the request.
            lockCells(row, {ItemColumn, RequestedColumn, CostColumn, UsedColumn, OrderColumn});
        }
    }
    // The lines of an accepted or annulled authorization stay as they are.
    if (!askComponent(authorizationForm, QStringLiteral("Editable")).toBool())
        xdvRequestAuthorizationDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    followChanges(true);
}

void FormRequestAuthorizationDetail::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // Set before the base opens the panel, so that the search starts with the supplier filter in
    // place.
    askComponent(QStringLiteral("FormCompany"), QStringLiteral("SetSupplierFilter"), QString());
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- The totals row and the figures -------------------------------------------------------

void FormRequestAuthorizationDetail::appendTotalRow()
{
    NKComponentBase::appendRow();
    grid().makeTotalsRow(ItemColumn, tr("TOTAL :"),
                         {RequestedColumn, StockColumn, BuyingColumn, PriceColumn, CostColumn, SellerColumn},
                         AuthorizationColumn);
    // The row just appended is the last of the source model, hence the row count less one.
    if (QStandardItem* seller = grid().cell(_objectModel->rowCount() - 1, SellerColumn))
        NKGridCell::mark(seller, true);
}

// Sums again only for a line's figure from the requested quantity to the price. That also ends the
// chain: sumColumn writes into the cost column and the totals row, both of which are left out
// here, so its own writes do not call it again.
void FormRequestAuthorizationDetail::calculateTotals(const QModelIndex& index)
{
    const int row = grid().rowOf(index);
    const int column = index.column();
    if (row < 0 || row == grid().shownTotalsRow() || column < RequestedColumn || column > PriceColumn)
        return;
    sumColumn(column);
}

// Adds up one column over the shown lines. For the quantity to buy or the price it also writes
// each line's cost: 3 at 2.50 and 2 at 4.00 give costs of 7.50 and 8.00 and a cost total of 15.50.
// A change of the requested quantity or the stock leaves the costs alone.
void FormRequestAuthorizationDetail::sumColumn(int column)
{
    const int totalsRow = grid().shownTotalsRow();
    if (totalsRow < 0)
        return;
    const bool costsFollow = column == BuyingColumn || column == PriceColumn;
    TKDouble total(0.0);
    TKDouble costs(0.0);
    for (int row : grid().shownLines()) {
        total = total + NKDecimalText::value(grid().value(row, column));
        if (!costsFollow)
            continue;
        const TKDouble cost =
            NKDecimalText::value(grid().value(row, BuyingColumn)) * NKDecimalText::value(grid().value(row, PriceColumn));
        NKGridCell::set(grid().cell(row, CostColumn), cost.toQString(_decimalDigits));
        // The total adds the products themselves, not the rounded texts written in the cells.
        costs = costs + cost;
    }
    NKGridCell::set(grid().cell(totalsRow, column), total.toQString(_decimalDigits));
    if (costsFollow)
        NKGridCell::set(grid().cell(totalsRow, CostColumn), costs.toQString(_decimalDigits));
}

// The costs need no call of their own, since summing the quantity to buy works them out.
void FormRequestAuthorizationDetail::sumFigures()
{
    for (int column : {RequestedColumn, StockColumn, BuyingColumn})
        sumColumn(column);
}

// ---- The pending request lines ------------------------------------------------------------

void FormRequestAuthorizationDetail::loadPendingLines()
{
    // Each form that is missing is named to the user; nothing is loaded.
    QList<NKComponentBase*> forms;
    // The order of the names gives the positions read below. All are asked for before the check,
    // so that the user hears of every missing form and not just the first.
    for (const QString& name : {requestForm, requestLinesForm, itemForm, warehouseForm})
        forms << requiredComponent(name);
    if (forms.contains(nullptr))
        return;
    NKComponentBase* requests = forms.at(0);
    NKComponentBase* requestLines = forms.at(1);
    NKComponentBase* items = forms.at(2);
    NKComponentBase* warehouses = forms.at(3);
    const QString requestTable = requests->dbTable();
    const QString lineTable = requestLines->dbTable();
    const QString itemTable = items->dbTable();
    const QString warehouseTable = warehouses->dbTable();
    // Column names come from the forms that own the tables, so the queries follow a renamed column
    // without a change here.
    const QString requestKey = columnName(requests, "FLDKey");
    const QString used = columnName(requests, "FLDUsed");
    const QString lineRequest = columnName(requestLines, "FLDPurchaseRequest");
    const QString lineItem = columnName(requestLines, "FLDItem");
    const QString itemName = columnName(items, "FLDName");

    // Asks for the requests that are unused, enabled and authorized and have lines. As it joins
    // the lines, a request with three of them can come back three times; takeRequestKeys keeps it
    // once.
    selectRecordsXML(keysQuery, requestKey, QStringList{requestTable, lineTable}.join(QLatin1Char(',')),
                     QStringLiteral("%1 = %2 AND %3 = 0 AND %4.sysEnabled = 1 AND %4.sysAuthorized = 1")
                         .arg(lineRequest, requestKey, used, requestTable),
                     QString(), QString(), true);
    // Must keep the same conditions on the requests as the query above, so that the keys marked
    // later belong to the lines loaded here. The fields are read by position in takePendingLine,
    // with the description last. The order is request key ascending and item name descending:
    // requests 7 and 9 with items A and B arrive as 7B, 7A, 9B, 9A and, each going on top, end as
    // 9A, 9B, 7A, 7B.
    selectRecordsXML(linesQuery,
                     QStringLiteral("%1, %2.%3, %4, %5, %6.%7, %8.%9")
                         .arg(lineItem, itemTable, itemName, columnName(requestLines, "FLDQuantity"),
                              columnName(requests, "FLDDocumentNumber"), warehouseTable,
                              columnName(warehouses, "FLDName"), lineTable,
                              columnName(requestLines, "FLDDescription")),
                     QStringList{requestTable, lineTable, warehouseTable, itemTable}.join(QLatin1Char(',')),
                     QStringLiteral("%1 = %2 AND %3 = 0 AND %4 = %5 AND  %7 = %8 AND %6.sysEnabled = 1 AND "
                                    "%6.sysAuthorized = 1")
                         .arg(lineRequest, requestKey, used, columnName(items, "FLDKey"), lineItem, requestTable,
                              columnName(requests, "FLDWarehouse"), columnName(warehouses, "FLDKey")),
                     QString(), QStringLiteral("%1,%2.%3 desc").arg(requestKey, itemTable, itemName), true);
    // The server answers in order: both answers are in once the second is.
    waitForCustomRequest(customRequestNumber());
}

// Both queries answer here and are told apart by their name; any other answer is left alone.
void FormRequestAuthorizationDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                             int status)
{
    if (requestName == keysQuery)
        takeRequestKeys(rows, status);
    else if (requestName == linesQuery)
        takePendingLines(rows, status);
}

// Keeps each key once, in the order of arrival. After a failed query the list stays empty, and
// validateFormRecord then refuses to save the new authorization.
void FormRequestAuthorizationDetail::takeRequestKeys(const QStringList& rows, int status)
{
    _purchaseRequestKeys.clear();
    if (status == 0) {
        emit addLogEntry(tr("Error en query FormRequestAuthorizationDetail::SELGetRequestsKeys"), FaultMessage);
        return;
    }
    for (const QString& key : rows) {
        if (!_purchaseRequestKeys.contains(key))
            _purchaseRequestKeys << key;
    }
}

// A status of 0 is a failed query and is logged as a fault; no rows is a normal answer and only
// warns. Either way no line is added.
void FormRequestAuthorizationDetail::takePendingLines(const QStringList& rows, int status)
{
    if (status == 0) {
        emit addLogEntry(tr("Error en query FormRequestAuthorizationDetail::SELGetRequests"), FaultMessage);
        return;
    }
    if (rows.isEmpty()) {
        emit addLogEntry(tr("No existe ningún requerimiento pendiente."), WarningMessage);
        return;
    }
    // The sums are made once after the last line, instead of after each written cell.
    followChanges(false);
    // Each line goes first: the lines end in the reverse order of the answer.
    for (const QString& row : rows)
        takePendingLine(row);
    followChanges(true);
    sumFigures();
}

// Turns one answer row into a line. "12|Cement|40|305|Central|grey|bulk" splits into seven parts:
// item 12 shown as Cement, quantity 40, the reference "305 - Central - grey|bulk", and 40 to buy.
// The caller goes on with the next row when one is refused.
bool FormRequestAuthorizationDetail::takePendingLine(const QString& row)
{
    const QStringList parts = row.split(separator);
    // With fewer parts the reads by position below would run past the end, so the line is reported
    // and left out whole.
    if (parts.size() < pendingFields) {
        qCWarning(lcRequestAuthorizationDetail) << "A pending request line came with" << parts.size()
                                                << "values instead of" << pendingFields << ":" << row;
        emit addLogEntry(tr("Una línea de pedido pendiente llegó incompleta y no se cargó: %1").arg(row),
                         FaultMessage);
        return false;
    }
    // The description is last: a "|" in it is its own.
    const QString description = parts.mid(pendingFields - 1).join(separator);
    // Added at the top, so the totals row stays the last one and the new line is row 0 for the
    // writes that follow.
    NKComponentBase::prependRow();
    QStandardItemModel* lines = _objectModel;
    NKGridCell::write(lines, 0, ItemColumn, parts.at(0), parts.at(1));
    NKGridCell::write(lines, 0, ReferenceColumn,
                      QStringLiteral("%1 - %2 - %3").arg(parts.at(3), parts.at(4), description));
    NKGridCell::write(lines, 0, RequestedColumn, parts.at(2));
    // The stock is not part of the answer; it starts at 0 for the user to fill in.
    NKGridCell::write(lines, 0, StockColumn, QStringLiteral("0"));
    // The proposal is to buy all that was requested, and the user lowers or raises it.
    NKGridCell::write(lines, 0, BuyingColumn, parts.at(2));
    lockCells(0, {ItemColumn, RequestedColumn});
    return true;
}

// ---- The consolidated view ----------------------------------------------------------------

void FormRequestAuthorizationDetail::fillConsolidated(int newTab)
{
    NKComponentBase* master = component(authorizationForm);
    QTabWidget* tabs = master ? master->detailTab() : nullptr;
    // The signal comes for every tab of the authorization; the view is rebuilt only when its own
    // tab is the one opened.
    if (!tabs || !_consolidated->isTab(tabs->widget(newTab)))
        return;
    QList<ConsolidatedRequests::Line> lines;
    // The item goes by the text it shows, because the rows are merged by name; the figures go by
    // their values.
    for (int row : grid().shownLines())
        lines << ConsolidatedRequests::Line{grid().text(row, ItemColumn), grid().value(row, RequestedColumn),
                                            grid().value(row, BuyingColumn), grid().value(row, CostColumn)};
    _consolidated->fill(lines, _decimalDigits);
}

// ---- Requests -----------------------------------------------------------------------------

bool FormRequestAuthorizationDetail::allSellersIntroduced()
{
    // Stops at the first line that has a quantity to buy but a blank supplier, and puts the cursor
    // on that cell. A line with 0 to buy passes without one.
    for (int row : grid().shownLines()) {
        const bool toBuy = NKDecimalText::value(grid().value(row, BuyingColumn).simplified()) > TKDouble(0.0);
        if (toBuy && grid().value(row, SellerColumn).simplified().isEmpty())
            return refuse(tr("No es posible completar la autorización sin la información de proveedores"), row,
                          SellerColumn);
    }
    return true;
}

// One used line is enough, because an order that took it depends on the whole authorization
// staying as it is.
bool FormRequestAuthorizationDetail::anyLineUsed() const
{
    for (int row : grid().shownLines()) {
        if (QVariant(grid().value(row, UsedColumn)).toBool())
            return true;
    }
    return false;
}

QVariant FormRequestAuthorizationDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    static const QHash<QString, QString> columnNames{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyRequestAuthorizationDetail")},
        {QStringLiteral("FLDRequestAuthorization"), QStringLiteral("codRequestAuthorization")},
        {QStringLiteral("FLDItem"), QStringLiteral("codItem")},
        {QStringLiteral("FLDRequestedQuantity"), QStringLiteral("fldRequestedQuantity")},
        {QStringLiteral("FLDBuyingQuantity"), QStringLiteral("fldBuyingQuantity")},
        {QStringLiteral("FLDSeller"), QStringLiteral("codSeller")},
        {QStringLiteral("FLDPrice"), QStringLiteral("fldPrice")},
        {QStringLiteral("FLDUsed"), QStringLiteral("fldUsed")},
        {QStringLiteral("FLDPurchaseOrder"), QStringLiteral("codPurchaseOrder")}};
    // Column names are looked up first, since they depend on no state of the form; the requests
    // below answer from the lines as they are now. An unknown request gets an invalid value.
    const QString column = columnNames.value(request);
    if (!column.isEmpty())
        return column;
    if (request == QLatin1String("RequestKeys"))
        return _purchaseRequestKeys;
    if (request == QLatin1String("AllSellersIntroduced"))
        return allSellersIntroduced();
    if (request == QLatin1String("Used"))
        return anyLineUsed();
    return QVariant();
}

// ---- Check before saving ------------------------------------------------------------------

bool FormRequestAuthorizationDetail::refuse(const QString& text, int row, int column)
{
    // Row and column are those of the source model and are mapped to the sorted view before the
    // cell is selected. A row of -1 gives the message without moving the cursor. It returns false
    // so that a check can return its result directly.
    emit addLogEntry(text, WarningMessage);
    if (row >= 0)
        xdvRequestAuthorizationDetail->setCurrentIndex(_proxyModel->mapFromSource(_objectModel->index(row, column)));
    return false;
}

bool FormRequestAuthorizationDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (_currentAction == Deleting)
        return true;
    const QList<int> lines = grid().shownLines();
    // The totals row is not among the shown lines, so a grid that holds nothing else counts as
    // empty.
    if (lines.isEmpty())
        return refuse(tr("No es posible grabar. El detalle no posee ninguna fila"), -1, 0);
    // Lines whose requests are not known would leave those requests
    // pending, for another authorization to take again.
    if (_currentAction == Adding && _purchaseRequestKeys.isEmpty())
        return refuse(tr("No se conocen los pedidos de las líneas cargadas: no se pueden marcar como usados. "
                         "Vuelva a crear la autorización."),
                      -1, 0);
    // Asked once for all lines: acceptance is a state of the authorization, and it decides whether
    // a price of zero is still allowed.
    const bool accepted = askComponent(authorizationForm, QStringLiteral("Accepted")).toBool();
    for (int row : lines) {
        // Negatives are refused whether accepted or not. The check covers the values held in the
        // grid, wherever they came from.
        for (int column : {StockColumn, BuyingColumn}) {
            if (isNegative(grid().value(row, column)))
                return refuse(tr("No es posible grabar cantidades negativas en el detalle"), row, column);
        }
        if (accepted && NKDecimalText::value(grid().value(row, PriceColumn)) == TKDouble(0.0))
            return refuse(tr("No es posible grabar con precios nulos"), row, PriceColumn);
    }
    return true;
}
