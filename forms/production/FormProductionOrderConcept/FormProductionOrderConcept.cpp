/*
 * Keeps the cost lines of an order in a grid whose last source row is the total, and completes
 * them when the order is saved. validateFormRecord drives the save: checkLines refuses bad lines
 * and records the concept and item pairs, two queries are sent, their answers come back through
 * processCustomAnswerExec, and handOverCosts writes the sums into the product lines. _seenPairs,
 * _conceptAccounts and _itemQuantities carry data from one step to the next. While the save works,
 * _tracking is off and the totals are disconnected, so its own writes do not pass for the user's.
 */
#include "FormProductionOrderConcept.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "NKAccountingDecimals.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QDate>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString orderForm = QStringLiteral("FormProductionOrder");
const QString linesForm = QStringLiteral("FormProductionOrderDetail");
const QString configForm = QStringLiteral("FormProductionConfig");
const QString conceptForm = QStringLiteral("FormProductionConcept");
const QString accountForm = QStringLiteral("FormAccount");
const QString conceptsQuery = QStringLiteral("SELConcepts");
const QString factorsQuery = QStringLiteral("SELItems");
// Upper end of what the amount editor takes; readDecimals sets it with 0 as the lower end.
constexpr quint64 amountLimit = 999999999999999ULL;
// Amounts the save writes keep their decimals; only the total is rounded.
constexpr int lineDecimals = 10;
// The product lines of the order: the item and its quantity, and the
// indirect cost they are handed.
constexpr int productColumn = 3;
constexpr int quantityColumn = 4;
constexpr int indirectCostColumn = 5;

TKDouble number(const QString& text)
{
    return NKDecimalText::value(text);
}

// Key of a line in _seenPairs. Concept 7 with item 12 gives "7-12"; a line of the whole order has
// no item and gives "7-".
QString pair(const QString& concept, const QString& item)
{
    return QStringLiteral("%1-%2").arg(concept, item);
}

} // namespace

int FormProductionOrderConcept::componentType()
{
    return Detail;
}

QIcon FormProductionOrderConcept::icon()
{
    return QIcon();
}

QString FormProductionOrderConcept::title()
{
    return tr("Costos Indirectos");
}

QString FormProductionOrderConcept::componentName()
{
    return QStringLiteral("FormProductionOrderConcept");
}

QString FormProductionOrderConcept::dbTable()
{
    return QStringLiteral("prdProductionOrderConcept");
}

QString FormProductionOrderConcept::masterComponent() const
{
    return orderForm;
}

void FormProductionOrderConcept::uiSetup()
{
    setupUi(this);
}

// The lines are annulled with their order and give nothing back themselves.
bool FormProductionOrderConcept::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    return !restore;
}

QStringList FormProductionOrderConcept::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return {};
}

// Built anew at each call over both models. The row numbers it hands out are used directly on
// _objectModel, so they are source rows and go stale once a row is added above or removed.
NKLineGrid FormProductionOrderConcept::grid() const
{
    return NKLineGrid(_objectModel, _proxyModel);
}

void FormProductionOrderConcept::connectTotals(bool connected)
{
    NKLineGrid::follow(_proxyModel, this, &FormProductionOrderConcept::calculateTotals, connected);
}

void FormProductionOrderConcept::tellOrder(const QString& request)
{
    askComponent(orderForm, request);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormProductionOrderConcept::createUIPost()
{
    _tracking = true;
    // Holds until readDecimals asks for the decimals in use.
    _decimals = NKAccountingDecimals::fallback;
    for (const auto& width : QList<QPair<int, int>>{{ConceptColumn, 150}, {AmountColumn, 100}, {ItemColumn, 180}})
        xdvProductionOrderConcept->setColumnWidth(width.first, width.second);
    // The factor's columns are the save's own.
    for (int column : {ExpensesConceptColumn, FactorColumn}) {
        // horizontalHeaderItem gives null for a column without a header item.
        if (QStandardItem* header = _objectModel->horizontalHeaderItem(column))
            header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
    }
    connect(tbtAdd, &QToolButton::clicked, this, &FormProductionOrderConcept::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormProductionOrderConcept::deleteRow);
}

// Runs in both set-ups. The cast yields null when the column has another kind of delegate; then
// only the total's decimals change.
void FormProductionOrderConcept::readDecimals()
{
    _decimals = NKAccountingDecimals::of(*this);
    if (auto* editor = qobject_cast<LKDouble*>(xdvProductionOrderConcept->itemDelegateForColumn(AmountColumn)))
        editor->setRange(0, amountLimit, uint(_decimals));
}

void FormProductionOrderConcept::addSetup(bool clear)
{
    // What the base set-up does to the model must not reach calculateTotals; addSetupConf connects
    // again once the total row stands.
    connectTotals(false);
    NKComponentBase::addSetup(clear);
}

void FormProductionOrderConcept::addSetupConf()
{
    _tracking = true;
    readDecimals();
    appendTotalRow();
    connectTotals(true);
    // Without the production settings the costs follow the factors.
    _projectionMode = processRequest(configForm, QStringLiteral("ProjectionMode"), QVariant()).toBool();
    // Keyed lines count in projection mode alone: in factor mode validateForm removes them at the
    // save.
    tbtAdd->setEnabled(_projectionMode);
    tbtDelete->setEnabled(_projectionMode);
}

// A stored order's costs are only shown.
void FormProductionOrderConcept::editSetupConf()
{
    _tracking = true;
    connectTotals(false);
    readDecimals();
    tbtAdd->setEnabled(false);
    tbtDelete->setEnabled(false);
}

// The total row goes in after the stored lines, because refreshTotal takes the last row for it.
// Connecting comes last, so loading an order is not reported as a change to it.
void FormProductionOrderConcept::fillModelPost()
{
    appendTotalRow();
    refreshTotal();
    connectTotals(true);
}

// ---- Lines and the total ----------------------------------------------------------------

void FormProductionOrderConcept::prependRow()
{
    // The new line lands at row 0, where prependLine and takeFactorLines then write. With
    // _tracking off, as in the save, the order is not marked as changed, but it is still asked to
    // evaluate itself.
    NKComponentBase::prependRow();
    if (_tracking)
        tellOrder(QStringLiteral("SetDataChanged"));
    tellOrder(QStringLiteral("EvaluateRO"));
}

void FormProductionOrderConcept::deleteRow()
{
    NKComponentBase::deleteRow();
    refreshTotal();
    if (_tracking)
        tellOrder(QStringLiteral("SetDataChanged"));
    tellOrder(QStringLiteral("EvaluateRO"));
}

// Call it only when the lines are in place: refreshTotal, validateForm and the Total request all
// take the last source row as the total.
void FormProductionOrderConcept::appendTotalRow()
{
    NKComponentBase::appendRow();
    grid().makeTotalsRow(ConceptColumn, tr("TOTAL :"), {AmountColumn}, OrderColumn);
}

// Every change tells the order; an amount the user keys is kept as his own
// and summed into the total.
void FormProductionOrderConcept::calculateTotals(const QModelIndex& index)
{
    if (_tracking)
        tellOrder(QStringLiteral("SetDataChanged"));
    // Only a line's amount goes further. An index without a row, a row from lineCount() on or
    // another column ends here, after the order has been told.
    const int row = grid().rowOf(index);
    if (row < 0 || row >= grid().lineCount() || index.column() != AmountColumn)
        return;
    // With _tracking off the amount is not the user's, and storing it would replace the base that
    // the next save starts from.
    if (_tracking) {
        if (QStandardItem* amount = grid().cell(row, AmountColumn))
            amount->setData(NKGridCell::value(amount), OwnAmountRole);
    }
    refreshTotal();
}

void FormProductionOrderConcept::refreshTotal()
{
    const int totalRow = _objectModel->rowCount() - 1;
    if (totalRow < 0)
        return;
    TKDouble sum(0.0);
    for (int row : grid().shownLines())
        sum = sum + number(grid().value(row, AmountColumn));
    // Writing the total is itself a cell change and must not mark the order. The former value is
    // put back rather than true, since the save calls this with _tracking already off.
    const bool following = _tracking;
    _tracking = false;
    NKGridCell::write(_objectModel, totalRow, AmountColumn, sum.toQString(_decimals), sum.toQString(_decimals));
    _tracking = following;
}

QVariant FormProductionOrderConcept::processRequestExec(const QString& request, const QVariant& argument)
{
    // The FLD requests answer with column names of dbTable(), just as askConceptAccounts asks
    // other components for theirs. A request not listed here gets an invalid QVariant.
    Q_UNUSED(argument)
    if (request == QLatin1String("FLDProductionOrder"))
        return QStringLiteral("codProductionOrder");
    if (request == QLatin1String("FLDProductionConcept"))
        return QStringLiteral("codProductionConcept");
    if (request == QLatin1String("FLDAmount"))
        return QStringLiteral("fldAmount");
    // The total row counts as one, so a grid with lines has at least two rows.
    if (request == QLatin1String("HasItems"))
        return _proxyModel->rowCount() > 1;
    if (request == QLatin1String("Total"))
        return NKGridCell::value(_objectModel->item(_objectModel->rowCount() - 1, AmountColumn));
    return QVariant();
}

// ---- Check and spreading at the save ----------------------------------------------------

namespace {

// The order's product lines, as the detail shows them.
struct ProductLines
{
    // Without a products component the model is null and rows is empty. value() and text() use the
    // model unchecked, so call them only with rows taken from this list.
    explicit ProductLines(NKComponentBase* products)
        : model(products ? products->componentObjectModel() : nullptr)
        , rows(products ? NKLineGrid(model, products->componentProxyModel()).shownLines() : QList<int>())
    {
    }
    QString value(int row, int column) const { return NKGridCell::value(model->item(row, column)).simplified(); }
    QString text(int row, int column) const { return NKGridCell::text(model->item(row, column)); }
    // An empty item stands for the whole order and matches as soon as there is one product line.
    bool holds(const QString& item) const
    {
        for (int row : rows) {
            if (item.isEmpty() || value(row, productColumn) == item)
                return true;
        }
        return false;
    }

    // Must stay declared before rows: members are initialised in declaration order, and the
    // initialiser of rows reads model.
    QStandardItemModel* model;
    QList<int> rows;
};

} // namespace

// Returns false in every case, so a check can log and fail in one statement. The row is a source
// row, mapped to the view to select the cell; -1 leaves the selection alone.
bool FormProductionOrderConcept::refuse(const QString& text, int row, int column)
{
    emit addLogEntry(text, WarningMessage);
    if (row >= 0)
        xdvProductionOrderConcept->setCurrentIndex(_proxyModel->mapFromSource(_objectModel->index(row, column)));
    return false;
}

// In factor mode the lines are built again from the factors.
bool FormProductionOrderConcept::validateForm(QWidget** focusWidget)
{
    // Removes all rows but the last, the total: of 4 rows, the first 3. takeFactorLines prepends a
    // full set at each save, so lines left here would be doubled.
    if (!_projectionMode && _objectModel->rowCount() > 1)
        _objectModel->removeRows(0, _objectModel->rowCount() - 1);
    return NKComponentBase::validateForm(focusWidget);
}

bool FormProductionOrderConcept::checkLines()
{
    const ProductLines products(component(linesForm));
    QStringList concepts;
    // Filled again at each save and used past this check: addToLine looks here to see whether a
    // line exists, so whatever adds or removes a line while spreading must keep it in step.
    _seenPairs.clear();
    for (int row : grid().shownLines()) {
        const QString concept = grid().value(row, ConceptColumn).simplified();
        const QString item = grid().value(row, ItemColumn).simplified();
        // After a line "7-12", a second "7-12" is refused, and so is a later line of concept 7
        // without an item.
        if (_seenPairs.contains(pair(concept, item)) || (item.isEmpty() && concepts.contains(concept)))
            return refuse(tr("No es posible grabar detalle con conceptos de producción repetidos usando el mismo "
                             "item"),
                          row, ConceptColumn);
        if (concept.isEmpty())
            return refuse(tr("No es posible grabar detalle con conceptos vacíos"), row, ConceptColumn);
        _seenPairs << pair(concept, item);
        concepts << concept;
        QString amount = grid().value(row, AmountColumn).simplified();
        // An empty amount counts as zero, so the user reads that it cannot be zero instead of that
        // it is not valid. The comparison below turns down negative amounts as well.
        if (amount.isEmpty())
            amount = QStringLiteral("0");
        if (!NKDecimalText::isNumber(amount))
            return refuse(tr("Monto no válido"), row, AmountColumn);
        if (!(number(amount) > TKDouble(0.0)))
            return refuse(tr("Monto no puede ser cero"), row, AmountColumn);
        if (!products.holds(item) || products.rows.isEmpty())
            return refuse(tr("Item usado en costos indirectos no se encontró en el detalle"), row, ConceptColumn);
    }
    return true;
}

// The accounts of the production concepts, for the order's entry.
bool FormProductionOrderConcept::askConceptAccounts()
{
    NKComponentBase* concepts = requiredComponent(conceptForm);
    NKComponentBase* accounts = requiredComponent(accountForm);
    if (!concepts || !accounts)
        return false;
    const auto column = [](NKComponentBase* form, const char* request) {
        return form->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    // takeConceptAccounts reads the fields by position: concept key, account key, account name.
    // The condition joins both tables, so a concept without a matching account brings no row.
    selectRecordsXML(conceptsQuery,
                     QStringLiteral("T1.%1,T2.%2,T2.%3")
                         .arg(column(concepts, "FLDKey"), column(accounts, "FLDKey"), column(accounts, "FLDName")),
                     QStringLiteral("%1 AS T1,%2 AS T2").arg(concepts->dbTable(), accounts->dbTable()),
                     QStringLiteral("T1.%1 = T2.%2").arg(column(concepts, "FLDAccount"), column(accounts, "FLDKey")),
                     QString(), QString(), true);
    return true;
}

// The factors of the order's products valid at its date.
bool FormProductionOrderConcept::askFactorLines()
{
    // Kept in the member because takeFactorLines needs the quantities when the answer arrives.
    _itemQuantities = askComponent(linesForm, QStringLiteral("Items")).toMap();
    const QDate date = QDate::fromString(askComponent(orderForm, QStringLiteral("CurrentDate")).toString(), Qt::ISODate);
    QStringList items;
    for (auto item = _itemQuantities.constBegin(); item != _itemQuantities.constEnd(); ++item) {
        // The keys are joined into the IN list as bare numbers, without quotes, so anything but a
        // whole number ends the save here.
        if (!NKSaveValue::isWholeNumber(item.key()))
            return refuse(tr("El producto '%1' no es un código válido").arg(item.key()), -1, -1);
        items << item.key();
    }
    if (!date.isValid())
        return refuse(tr("La fecha de la orden no es válida"), -1, -1);
    // No product, no factor to ask for.
    if (items.isEmpty())
        return true;
    // Both ends of the validity period count: factors ending on the order's date still apply.
    // takeFactorLines relies on the order of the four columns.
    selectRecordsXML(factorsQuery, QStringLiteral("codItem,codProductionConcept,codExpensesConcept,fldFactor"),
                     QStringLiteral("prdProductionFactorsDetail,prdProductionFactors"),
                     QStringLiteral("pkyProductionFactors = codMaster AND fldInitDate <= %1 AND fldEndDate >= %1 AND "
                                    "codItem IN (%2) AND prdProductionFactors.sysEnabled = 1 AND "
                                    "prdProductionFactors.sysAuthorized = 1")
                         .arg(NKSqlLiteral::quoted(date.toString(Qt::ISODate)), items.join(QLatin1Char(','))),
                     QString(), QStringLiteral("codItem"), true);
    return true;
}

void FormProductionOrderConcept::prependLine(const QString& concept, const QString& conceptLabel,
                                             const QString& amount, const QString& item, const QString& itemName)
{
    // Shifts each existing line down by one, so callers must not keep row numbers across this
    // call.
    prependRow();
    NKGridCell::write(_objectModel, 0, ConceptColumn, concept, conceptLabel);
    NKGridCell::write(_objectModel, 0, AmountColumn, amount, amount);
    NKGridCell::write(_objectModel, 0, ItemColumn, item, itemName);
    // The whole amount starts as the line's own; addToLine resets it to 0 for a projected cost.
    _objectModel->item(0, AmountColumn)->setData(amount, OwnAmountRole);
    for (int column : {ConceptColumn, AmountColumn, ItemColumn})
        NKGridCell::mark(_objectModel->item(0, column), true);
    _seenPairs << pair(concept, item);
}

int FormProductionOrderConcept::firstLineWithoutItem() const
{
    for (int row : grid().shownLines()) {
        if (grid().value(row, ItemColumn).simplified().isEmpty())
            return row;
    }
    return -1;
}

int FormProductionOrderConcept::lineOf(const QString& concept, const QString& item) const
{
    for (int row : grid().shownLines()) {
        if (grid().value(row, ConceptColumn).simplified() == concept && grid().value(row, ItemColumn).simplified() == item)
            return row;
    }
    return -1;
}

void FormProductionOrderConcept::addToLine(const QString& concept, const QString& conceptLabel, const QString& amount,
                                           const QString& item, const QString& itemName, bool ownShare)
{
    // A pair that is unknown, or known but no longer among the shown lines, gets a new line.
    const int row = _seenPairs.contains(pair(concept, item)) ? lineOf(concept, item) : -1;
    if (row < 0) {
        prependLine(concept, conceptLabel, amount, item, itemName);
        if (!ownShare)
            _objectModel->item(0, AmountColumn)->setData(QStringLiteral("0"), OwnAmountRole);
        return;
    }
    QStandardItem* line = grid().cell(row, AmountColumn);
    const TKDouble own = number(line->data(OwnAmountRole).toString());
    const TKDouble added = number(amount);
    // A share of a keyed amount raises both the own and the shown amount. A projected cost is
    // added to the own amount only to form the shown one: own 100 and projected 20 show 120, and
    // the next save starts from 100 again, giving 120 and not 140.
    if (ownShare) {
        line->setData((own + added).toQString(lineDecimals), OwnAmountRole);
        NKGridCell::set(line, (number(NKGridCell::value(line)) + added).toQString(lineDecimals));
    } else {
        NKGridCell::set(line, (own + added).toQString(lineDecimals));
    }
}

// Each line of the whole order becomes its products' lines, its own amount
// shared out by the products' quantities; a product that has a line of the
// concept already takes its share there.
bool FormProductionOrderConcept::spreadOrderLines(const TKDouble& totalQuantity)
{
    const ProductLines products(component(linesForm));
    // Searched from the start in each round, because removing the line and prepending its shares
    // moves the other rows.
    for (int row = firstLineWithoutItem(); row >= 0; row = firstLineWithoutItem()) {
        // Checked before the division below, and before the line is removed, so a refusal leaves
        // it in the grid.
        if (!(totalQuantity > TKDouble(0.0)))
            return refuse(tr("No es posible repartir los costos indirectos: la cantidad total de los productos es "
                             "cero"),
                          row, AmountColumn);
        // Concept, label and base are copied out first, since removeRow destroys the cells they
        // come from.
        const QString concept = grid().value(row, ConceptColumn).simplified();
        const QString label = grid().text(row, ConceptColumn);
        const TKDouble base = number(_objectModel->item(row, AmountColumn)->data(OwnAmountRole).toString());
        _objectModel->removeRow(row);
        _seenPairs.removeAll(pair(concept, QString()));
        for (int product : products.rows) {
            // A base of 90 over quantities 1 and 2, total 3, gives 30 and 60. When two product
            // lines have the same item, the second share is added to the line made by the first.
            const TKDouble share = base * number(products.value(product, quantityColumn)) / totalQuantity;
            addToLine(concept, label, share.toQString(lineDecimals), products.value(product, productColumn),
                      products.text(product, productColumn), true);
        }
    }
    return true;
}

// A projected cost adds to its line's own amount, so that saving again
// does not add it twice.
void FormProductionOrderConcept::addProjectedCosts(const QVariantList& costs)
{
    for (const QVariant& cost : costs) {
        // Each cost is a list in this order: concept, item, concept label, item name, amount.
        const QStringList parts = cost.toStringList();
        addToLine(parts.value(0), parts.value(2), parts.value(4), parts.value(1), parts.value(3), false);
    }
}

// Each product line is handed the sum of the lines naming its item; each
// line is tagged with its concept's account.
bool FormProductionOrderConcept::handOverCosts()
{
    // Needs the answers of the save: the accounts in either mode and, in factor mode, the lines
    // themselves.
    NKComponentBase* detail = requiredComponent(linesForm);
    if (!detail)
        return false;
    const ProductLines products(detail);
    // Every way out after this request must send it again with true, the refusal below included.
    detail->processRequestExec(QStringLiteral("UpdateData"), false);
    // The costs are accumulated into this cell, so it starts from zero; otherwise a second save
    // would add to the first one's sums. Lines of 30 and 20 for one item leave 50.
    for (int product : products.rows)
        NKGridCell::write(products.model, product, indirectCostColumn, QStringLiteral("0"), QStringLiteral("0"));
    for (int row : grid().shownLines()) {
        const QString item = grid().value(row, ItemColumn).simplified();
        // A concept missing from the map yields an empty list, and both roles are then set to
        // empty text.
        const QStringList account = _conceptAccounts.value(grid().value(row, ConceptColumn).simplified());
        QStandardItem* concept = grid().cell(row, ConceptColumn);
        concept->setData(account.value(0), AccountRole);
        concept->setData(account.value(1), AccountNameRole);
        bool matched = false;
        for (int product : products.rows) {
            if (products.value(product, productColumn) != item)
                continue;
            matched = true;
            const QString cost = (number(products.value(product, indirectCostColumn))
                                  + number(grid().value(row, AmountColumn).simplified()))
                                     .toQString(lineDecimals);
            NKGridCell::write(products.model, product, indirectCostColumn, cost, cost);
        }
        if (!matched) {
            detail->processRequestExec(QStringLiteral("UpdateData"), true);
            return refuse(tr("Item usado en costos indirectos no se encontró en el detalle"), row, ConceptColumn);
        }
    }
    detail->processRequestExec(QStringLiteral("UpdateData"), true);
    return true;
}

// Steps run in a fixed order, each only if those before it succeeded. A failure in checkLines
// returns at once, as nothing has been switched off yet; later failures go through done instead,
// so that the connection, the total and _tracking are restored at the end.
bool FormProductionOrderConcept::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!checkLines())
        return false;
    _tracking = false;
    connectTotals(false);
    const bool orderChanged = askComponent(orderForm, QStringLiteral("DataChanged")).toBool();
    // Cleared before the queries go out; an answer with status 0 sets it and fails the save after
    // the wait.
    _answerFailed = false;
    bool done = true;
    TKDouble totalQuantity(0.0);
    QVariant projectedCosts;
    // Read before any line is spread. When the order has not changed, projection mode leaves the
    // amounts as they are, because the shares are already in them.
    if (_projectionMode && orderChanged) {
        // The product lines read the projection's costs for their quantities.
        totalQuantity = number(askComponent(linesForm, QStringLiteral("TotalConsolidated")).toString());
        projectedCosts = askComponent(linesForm, QStringLiteral("ProjectionConcepts"));
        if (!projectedCosts.isValid())
            done = refuse(tr("No es posible leer los costos proyectados de la orden"), -1, -1);
    }
    done = done && askConceptAccounts();
    if (done && !_projectionMode)
        done = askFactorLines();
    else if (done && orderChanged)
        done = spreadOrderLines(totalQuantity);
    if (done && _projectionMode && orderChanged)
        addProjectedCosts(projectedCosts.toList());
    // Both answers are handled once the last one is.
    done = done && waitForCustomRequest(customRequestNumber()) && !_answerFailed;
    // Must follow the wait, as it uses what both answers have filled in.
    if (done && orderChanged)
        done = handOverCosts();
    // The total is written with the signals connected but _tracking still off, so this write does
    // not mark the order as changed.
    connectTotals(true);
    refreshTotal();
    _tracking = true;
    return done;
}

// ---- Answers ----------------------------------------------------------------------------

void FormProductionOrderConcept::takeConceptAccounts(const QStringList& rows, int status)
{
    // Emptied before the status is looked at, so a failed query leaves no accounts from an earlier
    // save.
    _conceptAccounts.clear();
    if (status == 0) {
        _answerFailed = true;
        emit addLogEntry(tr("Error en query de cuentas de conceptos"), FaultMessage);
        return;
    }
    for (const QString& row : rows) {
        // Fields are parted by a bar: "7|4105|Energy" is stored under 7 as 4105 and Energy.
        // value() gives empty text for a field the row lacks.
        const QStringList values = row.split(QLatin1Char('|'));
        _conceptAccounts.insert(values.value(0), {values.value(1), values.value(2)});
    }
}

void FormProductionOrderConcept::takeFactorLines(const QStringList& rows, int status)
{
    if (status == 0) {
        _answerFailed = true;
        emit addLogEntry(tr("Error en query de items para costos indirectos"), FaultMessage);
        return;
    }
    for (const QString& row : rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        const QString item = values.value(0);
        // Factor times the quantity of the item in the order: 0.5 for 40 units makes 20.
        const TKDouble amount = number(values.value(3)) * number(_itemQuantities.value(item).toString());
        // Each row goes in on top, so the lines stand in the reverse order of the answer, above
        // the total.
        prependRow();
        NKGridCell::write(_objectModel, 0, ConceptColumn, values.value(1));
        NKGridCell::write(_objectModel, 0, AmountColumn, amount.toQString(lineDecimals),
                          amount.toQString(lineDecimals));
        NKGridCell::write(_objectModel, 0, ItemColumn, item);
        NKGridCell::write(_objectModel, 0, ExpensesConceptColumn, values.value(2));
        NKGridCell::write(_objectModel, 0, FactorColumn, values.value(3));
    }
}

void FormProductionOrderConcept::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                         int status)
{
    // Answers are told apart by query name; any other name is ignored.
    if (requestName == conceptsQuery)
        takeConceptAccounts(rows, status);
    else if (requestName == factorsQuery)
        takeFactorLines(rows, status);
}
