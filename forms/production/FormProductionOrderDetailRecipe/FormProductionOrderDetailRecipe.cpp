/*
 * Holds the raw materials of all the product lines of a production order in one model and shows
 * one product line's group at a time through a filter on the proxy model. Named requests drive it
 * through processRequestExec, and short-lived NKRecipeLines objects over the shared model do the
 * work on the lines. On validation stockCovers totals the needs in _summary and waits for the
 * server, whose answer reaches processCustomAnswerExec and comes back as _stockConfirmed. For a
 * new order acceptFormPreCommit writes the local ids that link each line to its order and product
 * line.
 */
#include "FormProductionOrderDetailRecipe.h"

#include "DKDetailView.h"
#include "LKForeignText.h"
#include "NKAccountingDecimals.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKRecipeLines.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString orderForm = QStringLiteral("FormProductionOrder");
const QString productLinesForm = QStringLiteral("FormProductionOrderDetail");
const QString extraItemsForm = QStringLiteral("FormExtraItem");
const QString stockForm = QStringLiteral("FormItemMovementConsolidated");
const QString stockQuery = QStringLiteral("SELQuantity");
const QString noGroup = QStringLiteral("N");
// Header display formats: a right-aligned quantity and a right-aligned amount.
const QString quantityFormat = QStringLiteral("4");
const QString amountFormat = QStringLiteral("6");

using Lines = NKRecipeLines;

TKDouble number(const QString& text)
{
    return NKDecimalText::value(text);
}

// A quantity as a condition of the stock query compares it.
QString quantityText(const QString& text)
{
    // When no canonical text comes out, 0 is compared instead, so that the SQL condition does not
    // end in a bare "<".
    const QString canonical = NKDecimalText::canonical(text, Lines::fullDecimals);
    return canonical.isEmpty() ? QStringLiteral("0") : canonical;
}

} // namespace

int FormProductionOrderDetailRecipe::componentType()
{
    return Detail;
}

QIcon FormProductionOrderDetailRecipe::icon()
{
    return QIcon();
}

QString FormProductionOrderDetailRecipe::title()
{
    return tr("Detalle");
}

QString FormProductionOrderDetailRecipe::componentName()
{
    return QStringLiteral("FormProductionOrderDetailRecipe");
}

QString FormProductionOrderDetailRecipe::dbTable()
{
    return QStringLiteral("prdProductionOrderDetailRecipe");
}

QString FormProductionOrderDetailRecipe::masterComponent() const
{
    return productLinesForm;
}

void FormProductionOrderDetailRecipe::uiSetup()
{
    setupUi(this);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormProductionOrderDetailRecipe::createUIPost()
{
    // A starting value only: addSetupConf and fillModelPost read the accounting decimals through
    // readDecimals.
    _decimals = NKAccountingDecimals::fallback;
    if (LKForeignText* items = _foreignTextDelegates.value(Lines::ItemColumn))
        items->setUnique(true);
    const QList<QPair<int, QString>> formats{{Lines::StockColumn, quantityFormat}, {Lines::CostColumn, amountFormat}};
    for (const auto& format : formats) {
        if (QStandardItem* header = _objectModel->horizontalHeaderItem(format.first))
            header->setData(format.second, NKItemRoles::FormatRole);
    }
    const QList<QPair<int, int>> widths{
        {Lines::ItemColumn, 120}, {Lines::QuantityColumn, 60}, {Lines::StockColumn, 70}, {Lines::CostColumn, 70}};
    for (const auto& width : widths)
        xdvProductionOrderDetailRecipe->setColumnWidth(width.first, width.second);
}

void FormProductionOrderDetailRecipe::readDecimals()
{
    _decimals = NKAccountingDecimals::of(*this);
}

// The two columns go together: addSetupConf shows them and fillModelPost hides them, just as
// groupCost gives a cost only while adding.
void FormProductionOrderDetailRecipe::showStockColumns(bool shown)
{
    for (int column : {Lines::StockColumn, Lines::CostColumn})
        xdvProductionOrderDetailRecipe->setColumnHidden(column, !shown);
}

// The lines of a new order are matched by the product line key kept in the second value of the
// stock cell, because their product line column is filled only by acceptFormPreCommit. Stored
// lines are matched by that column. In any other state the filter is left as it is.
void FormProductionOrderDetailRecipe::showGroup(const QString& key)
{
    if (_currentAction == Adding)
        Lines::showGroup(_proxyModel, Lines::StockColumn, Lines::SecondValueRole, key);
    else if (_currentAction == Editing)
        Lines::showGroup(_proxyModel, Lines::ProductLineColumn, NKItemRoles::ValueRole, key);
}

void FormProductionOrderDetailRecipe::addSetupConf()
{
    showStockColumns(true);
    readDecimals();
    _summary.clear();
    // Nothing shows until a product line is chosen.
    showGroup(noGroup);
}

void FormProductionOrderDetailRecipe::editSetupConf()
{
    // Totals of an earlier check must not be handed out by ItemInfo for the record now being
    // edited.
    _summary.clear();
}

void FormProductionOrderDetailRecipe::fillModelPost()
{
    showStockColumns(false);
    readDecimals();
    showGroup(noGroup);
}

void FormProductionOrderDetailRecipe::validateData(const QModelIndex& index)
{
    Q_UNUSED(index)
}

void FormProductionOrderDetailRecipe::prependRow()
{
    NKComponentBase::prependRow();
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormProductionOrderDetailRecipe::prependLine(const QVariantList& fields)
{
    // The row has to be prepended before fillNewLine, which writes the texts into that new line.
    // The texts keep the order in which the caller listed the fields.
    QStringList texts;
    for (const QVariant& field : fields)
        texts << field.toString();
    NKComponentBase::prependRow();
    Lines(_objectModel, _decimals).fillNewLine(texts);
    return QVariant();
}

// Outside adding the answer is a null string, not a zero, so a caller can tell "no cost known"
// from a cost of 0.
QString FormProductionOrderDetailRecipe::groupCost(const QString& productLine) const
{
    if (_currentAction != Adding)
        return QString();
    return Lines(_objectModel, _decimals).groupCost(productLine).toQString(_decimals);
}

QVariant FormProductionOrderDetailRecipe::processRequestExec(const QString& request, const QVariant& argument)
{
    // Gives the totals as the last stockCovers left them, extra items included. They are empty
    // after a set-up until the order is validated, and each value is a string list laid out as in
    // _summary.
    if (request == QLatin1String("ItemInfo")) {
        QVariantMap summary;
        for (auto entry = _summary.constBegin(); entry != _summary.constEnd(); ++entry)
            summary.insert(entry.key(), entry.value());
        return summary;
    }
    if (request == QLatin1String("PrependRow"))
        return prependLine(argument.toList());
    if (request == QLatin1String("ReMultiply")) {
        // The list holds the product line key or quantity texts in the order rescale takes them;
        // value() turns a missing entry into an empty text instead of reading past the end.
        const QVariantList values = argument.toList();
        return Lines(_objectModel, _decimals).rescale(values.value(0).toString(), values.value(1).toString());
    }
    // Both requests do the same here: clearing a product line or removing it takes away its whole
    // group of raw materials.
    if (request == QLatin1String("ClearRow") || request == QLatin1String("RemoveRow")) {
        Lines(_objectModel, _decimals).removeGroup(argument.toString());
        return QVariant();
    }
    if (request == QLatin1String("SetFilter")) {
        showGroup(argument.toString());
        return QVariant();
    }
    if (request == QLatin1String("Cost"))
        return groupCost(argument.toString());
    return QVariant();
}

// ---- Save -------------------------------------------------------------------------------

// Each line points at its product line and its order, both created by the
// same save.
void FormProductionOrderDetailRecipe::acceptFormPreCommit()
{
    // Only a new order needs its links written; lines of an order being edited keep the ones they
    // have.
    if (_currentAction != Adding)
        return;
    NKComponentBase* productLines = requiredComponent(productLinesForm);
    NKComponentBase* order = requiredComponent(orderForm);
    if (!productLines || !order) {
        // The method returns nothing, so _validationStatus is what carries the refusal, here and
        // for an orphaned line below.
        _validationStatus = false;
        return;
    }
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QString productLine = _objectModel->item(row, Lines::StockColumn)->data(Lines::SecondValueRole).toString();
        // Turns the product line key into that line's present row in its own form. The empty
        // answer must be caught before toLongLong, which would make it 0 and tie the raw material
        // to row 0. With an answer of "2" the line is linked to local id 2 of the product lines'
        // table.
        const QString index = productLines->processRequestExec(QStringLiteral("RowNumber"), productLine).toString();
        if (index.isEmpty()) {
            emit addLogEntry(tr("La materia prima de una línea de producto eliminada no puede grabarse"),
                             WarningMessage);
            _validationStatus = false;
            return;
        }
        // The order is a single record, hence local id 0 for every line.
        NKGridCell::set(_objectModel->item(row, Lines::DocumentColumn), NKSaveValue::localId(order->dbTable(), 0));
        NKGridCell::set(_objectModel->item(row, Lines::ProductLineColumn),
                        NKSaveValue::localId(productLines->dbTable(), index.toLongLong()));
    }
}

bool FormProductionOrderDetailRecipe::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

// The stock check goes first and fills _summary even when the order has no raw materials but does
// have extra items. An order with neither passes that check without a query and is then refused
// here for lack of a recipe.
bool FormProductionOrderDetailRecipe::validateForm(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!stockCovers())
        return false;
    if (_objectModel->rowCount() == 0) {
        emit addLogEntry(tr("No es posible grabar sin receta"), WarningMessage);
        return false;
    }
    return NKComponentBase::validateForm(nullptr);
}

// An item met again has its quantity and cost added to what is held, while unit cost and name come
// from the newer line. Held 6 at a cost of 12 plus a line of 5 at a cost of 10 gives 11 and 22. An
// item met for the first time keeps its texts unrounded.
void FormProductionOrderDetailRecipe::addToSummary(const QString& item, const QStringList& line)
{
    if (!_summary.contains(item)) {
        _summary.insert(item, line);
        return;
    }
    const QStringList held = _summary.value(item);
    _summary.insert(item, {(number(held.value(0)) + number(line.value(0))).toQString(_decimals),
                           (number(held.value(1)) + number(line.value(1))).toQString(_decimals), line.value(2),
                           line.value(3)});
}

bool FormProductionOrderDetailRecipe::stockCovers()
{
    NKComponentBase* stock = requiredComponent(stockForm);
    if (!stock)
        return false;
    const auto column = [stock](const char* request) {
        return stock->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    const QString itemColumn = column("FLDItem");
    const QString quantityColumn = column("FLDQuantity");
    const auto shortOf = [&](const QString& item, const QString& quantity) {
        // The arguments go in with one arg call, which replaces all markers in a single pass, so a
        // percent sign inside an item key is not taken for a marker.
        return QStringLiteral("(%1 = %2 AND %3 < %4)")
            .arg(itemColumn, NKSqlLiteral::quoted(item), quantityColumn, quantityText(quantity));
    };
    // Every check starts from nothing; otherwise validating the same order twice would double the
    // quantities. The extra items are put in first, so that raw materials of the same item add to
    // them.
    _summary.clear();
    const QVariantMap extraItems = askComponent(extraItemsForm, QStringLiteral("ItemInfo")).toMap();
    for (auto entry = extraItems.constBegin(); entry != extraItems.constEnd(); ++entry)
        _summary.insert(entry.key(), entry.value().toStringList());
    QStringList conditions;
    for (int row = 0; row < _objectModel->rowCount(); ++row) {
        const QStandardItem* item = _objectModel->item(row, Lines::ItemColumn);
        const QStandardItem* cost = _objectModel->item(row, Lines::CostColumn);
        const QString key = NKGridCell::value(item);
        const QString quantity = NKGridCell::value(_objectModel->item(row, Lines::QuantityColumn));
        // Each condition describes a shortage, and they are joined with OR. With lines of 6 and 5
        // of one item and a stock of 10, neither line's condition holds, but the one for the total
        // of 11 below does, and the item is returned.
        conditions << shortOf(key, quantity);
        addToSummary(key, {quantity, NKGridCell::value(cost), cost ? cost->data(Lines::SecondValueRole).toString() : QString(),
                           NKGridCell::text(item)});
    }
    for (auto entry = _summary.constBegin(); entry != _summary.constEnd(); ++entry)
        conditions << shortOf(entry.key(), entry.value().value(0));
    // Nothing to take from the warehouse, nothing to ask.
    if (conditions.isEmpty())
        return true;
    const QString warehouse = askComponent(orderForm, QStringLiteral("SourceWarehouse")).toString();
    const QString where = QStringLiteral("%1 = %2 AND (%3) AND sysEnabled = 1 AND sysAuthorized = 1")
                              .arg(column("FLDWarehouse"), NKSqlLiteral::key(warehouse),
                                   conditions.join(QStringLiteral(" OR ")));
    // Must be reset before the request: if the wait fails or no answer comes, the result of an
    // earlier check would otherwise still count.
    _stockConfirmed = false;
    selectRecordsXML(stockQuery, itemColumn, stock->dbTable(), where, QString(), QString(), true);
    // The wait has to stand on the left, since _stockConfirmed is set by processCustomAnswerExec
    // while it lasts.
    return waitForCustomRequest(customRequestNumber()) && _stockConfirmed;
}

void FormProductionOrderDetailRecipe::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                              int status)
{
    if (requestName != stockQuery)
        return;
    // The rows are the items that fall short, so an empty answer is the good one. Status 0 means
    // the query failed, and its empty rows must not pass for enough stock.
    _stockConfirmed = status != 0 && rows.isEmpty();
    if (status == 0)
        emit addLogEntry(tr("Error en el query de cantidades consolidadas (Producción) !"), FaultMessage);
    else if (!rows.isEmpty())
        emit addLogEntry(tr("Los items con códigos : '%1' ya han sido usados por lo que ya no existen en stock")
                             .arg(rows.join(QLatin1Char(','))),
                         WarningMessage);
}
