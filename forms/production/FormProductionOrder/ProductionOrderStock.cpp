/*
 * Builds the two stock movements of a production order and hands both to the same generator,
 * _egress. The egress takes its lines from the recipes' summary, while the ingress walks the
 * product grid and works out what each product cost. Ingress lines are checked as they are built,
 * so a bad quantity, indirect cost or batch priority, or a cost that can't be converted, logs a
 * warning and returns false before the ingress is appended. Ingress quantities and total costs
 * keep ten decimals, while unit and stock costs use the accounting decimals.
 */
#include "ProductionOrderStock.h"

#include "NKAccountingDecimals.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "TKDouble.h"

#include <QCoreApplication>
#include <QStandardItemModel>

namespace {

const QString linesForm = QStringLiteral("FormProductionOrderDetail");
const QString recipeLinesForm = QStringLiteral("FormProductionOrderDetailRecipe");
const QString extraItemsForm = QStringLiteral("FormExtraItem");
const QString inventoryConfigForm = QStringLiteral("FormInventoryConfig");
const QString egressType = QStringLiteral("2");
const QString egressConcept = QStringLiteral("803");
const QString ingressType = QStringLiteral("1");
const QString ingressConcept = QStringLiteral("703");
// The supplier an ingress of the production names.
const QString productionSupplier = QStringLiteral("2");
const QString defaultPriority = QStringLiteral("10");
// The columns of a product line and the row key on its product cell.
constexpr int productColumn = 3;
constexpr int quantityColumn = 4;
constexpr int indirectCostColumn = 5;
constexpr int batchColumn = 6;
constexpr int expiryColumn = 7;
constexpr int priorityColumn = 8;
constexpr int rowKeyRole = Qt::UserRole + 77;
// Amounts of the stock travel with all their decimals.
constexpr int fullDecimals = 10;

QString tr(const char* text)
{
    return QCoreApplication::translate("ProductionOrderStock", text);
}

} // namespace

ProductionOrderStock::ProductionOrderStock(NKComponentBase& order)
    : _order(order)
    , _egress(order)
{
}

bool ProductionOrderStock::refuse(const QString& text) const
{
    emit _order.addLogEntry(text, NKComponentBase::WarningMessage);
    return false;
}

// Fills the head for either direction, leaving the opposite side empty: an ingress gets type 1,
// concept 703, a party and only the target warehouse, an egress type 2, concept 803, no party and
// only the source warehouse. The lines are left to the caller.
NKGeneratedMovement::Movement ProductionOrderStock::movement(const Order& order, bool ingress) const
{
    NKGeneratedMovement::Movement movement;
    movement.type = ingress ? ingressType : egressType;
    movement.concept = ingress ? ingressConcept : egressConcept;
    movement.party = ingress ? productionSupplier : QString();
    movement.sourceWarehouse = ingress ? QString() : order.sourceWarehouse;
    movement.targetWarehouse = ingress ? order.targetWarehouse : QString();
    movement.documentNumber = order.documentNumber;
    movement.date = order.date;
    movement.exchangeRate = order.exchangeRate;
    movement.originForm = _order.componentName();
    movement.description = tr("Generado automáticamente por orden de producción nro : %1\n%2")
                               .arg(order.documentNumber, order.description);
    movement.context = order.context;
    // Repeats the concept in the third position, so it must come after the concept is chosen
    // above.
    movement.labels = QVariantList{QString(), QString(), movement.concept};
    return movement;
}

// Every raw material and extra item once, with the quantity of all the
// lines that take it; the grid shows them by descending key.
QList<NKGeneratedMovement::Line> ProductionOrderStock::egressLines() const
{
    NKComponentBase* recipes = _order.requiredComponent(recipeLinesForm);
    const QVariantMap summary =
        recipes ? recipes->processRequestExec(QStringLiteral("ItemInfo"), QVariant()).toMap() : QVariantMap();
    QList<NKGeneratedMovement::Line> lines;
    for (auto entry = summary.constBegin(); entry != summary.constEnd(); ++entry) {
        const QStringList values = entry.value().toStringList();
        // The map runs by ascending key, so putting each line in front reverses it: A, B, C
        // becomes C, B, A. Positions missing from an item's list give empty texts.
        lines.prepend(NKGeneratedMovement::Line{entry.key(), values.value(3), values.value(0), {}});
    }
    return lines;
}

bool ProductionOrderStock::appendEgress(bool regenerate, const Order& order)
{
    // Without the movement form nothing is gathered and the egress fails here.
    if (!_egress.form())
        return false;
    NKGeneratedMovement::Movement egress = movement(order, false);
    egress.lines = egressLines();
    return _egress.append(regenerate, egress, true);
}

// Each product line at the raw-material cost of its recipe, its share of
// the extra items by quantity and its indirect cost; the unit cost leaves
// the indirect cost out.
bool ProductionOrderStock::ingressLines(QList<NKGeneratedMovement::IngressLine>* lines, bool batches) const
{
    NKComponentBase* products = _order.requiredComponent(linesForm);
    NKComponentBase* recipes = _order.requiredComponent(recipeLinesForm);
    if (!products || !recipes)
        return false;
    const int decimals = NKAccountingDecimals::of(_order);
    const TKDouble zero(0.0);
    // The extra items' cost and the total quantity belong to the whole order, so they are asked
    // once and then shared out among the lines.
    const TKDouble extras = NKDecimalText::value(_order.processRequest(extraItemsForm, QStringLiteral("TotalCost"),
                                                                       QVariant()).toString());
    const TKDouble totalQuantity = NKDecimalText::value(products->processRequestExec(QStringLiteral("TotalQty"),
                                                                                     QVariant()).toString());
    // The total quantity is a divisor only when there are extra costs to share, so a zero total is
    // refused only in that case.
    if (extras > zero && !(totalQuantity > zero))
        return refuse(tr("No es posible repartir el costo de los insumos extra: la cantidad total de los "
                         "productos es cero"));
    const QStandardItemModel* grid = products->componentObjectModel();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The grid's last row is left out, as with the concept lines of the accounting entry. Without
    // a model no line is built and the result is still true.
    for (int row = 0; grid && row < grid->rowCount() - 1; ++row) {
        const QStandardItem* product = grid->item(row, productColumn);
        const QString item = NKGridCell::value(product);
        const QString quantityText = NKGridCell::value(grid->item(row, quantityColumn));
        const QString quantity = NKDecimalText::canonical(quantityText, fullDecimals);
        // Besides refusing unusable text, this keeps the quantity above zero for the unit cost
        // division below.
        if (quantity.isEmpty() || !(NKDecimalText::value(quantity) > zero))
            return refuse(tr("La cantidad del producto '%1' debe ser un número mayor a cero").arg(item));
        const QString indirectText = NKGridCell::value(grid->item(row, indirectCostColumn)).simplified();
        // A blank indirect cost is accepted; only text that is present and not a number stops the
        // save.
        if (!indirectText.isEmpty() && !NKDecimalText::isNumber(indirectText))
            return refuse(tr("El costo indirecto del producto '%1' no es un número").arg(item));
        const TKDouble indirect = NKDecimalText::value(indirectText);
        // The row key on the product cell tells the recipe form which line's raw materials to
        // cost, so two lines of the same product can be told apart.
        const QString rowKey = product ? product->data(rowKeyRole).toString() : QString();
        TKDouble cost = NKDecimalText::value(
            recipes->processRequestExec(QStringLiteral("Cost"), rowKey).toString());
        // With a recipe cost of 100, extras of 30 and 2 units out of 10, the line takes 30 * 0.2 =
        // 6 and costs 106. Its unit cost is then 53, and an indirect cost of 4 brings the total to
        // 110.
        if (extras > zero)
            cost = cost + extras * (NKDecimalText::value(quantity) / totalQuantity);
        NKGeneratedMovement::IngressLine line;
        line.item = item;
        line.quantity = quantity;
        line.unitCost = (cost / NKDecimalText::value(quantity)).toQString(decimals);
        line.expenseShare = indirect.toQString(fullDecimals);
        // Added only after the unit cost is taken, since that one excludes it; the total and the
        // converted stock cost below include it.
        cost = cost + indirect;
        line.totalCost = cost.toQString(fullDecimals);
        // If the movement form is missing, the stock cost stays empty and the check below refuses
        // the line.
        if (NKComponentBase* movements = _egress.form()) {
            line.stockCost = NKDecimalText::canonical(
                movements->processRequestExec(QStringLiteral("ConvertIngressToInvCurrency"), line.totalCost)
                    .toString(),
                decimals);
        }
        if (line.stockCost.isEmpty())
            return refuse(tr("No se pudo convertir el costo del producto '%1' a la moneda de inventarios").arg(item));
        if (batches) {
            line.batch = NKGridCell::value(grid->item(row, batchColumn)).simplified();
            const QDate expiry = QDate::fromString(NKGridCell::value(grid->item(row, expiryColumn)).simplified(),
                                                   Qt::ISODate);
            // A blank or unreadable expiry does not stop the save: it becomes the current day, not
            // the order's date.
            line.expiry = expiry.isValid() ? expiry.toString(Qt::ISODate) : today;
            const QString priority = NKGridCell::value(grid->item(row, priorityColumn)).simplified();
            bool whole = false;
            const int value = priority.toInt(&whole);
            // Blank is allowed and becomes 10, and zero passes; "abc", "2.5" and "-1" are refused.
            // An accepted value is written back from the number, so "007" is sent as "7".
            if (!priority.isEmpty() && (!whole || value < 0))
                return refuse(tr("La prioridad del lote del producto '%1' no es un número entero").arg(item));
            line.priority = priority.isEmpty() ? defaultPriority : QString::number(value);
        }
        lines->append(line);
    }
    return true;
}

bool ProductionOrderStock::appendIngress(const Order& order, QString* request)
{
    const bool batches =
        _order.processRequest(inventoryConfigForm, QStringLiteral("UseBatches"), QVariant()).toBool();
    QList<NKGeneratedMovement::IngressLine> lines;
    // All lines are built before the request is handed on, so a refusal at any row discards the
    // whole list and appends no part of the ingress.
    if (!ingressLines(&lines, batches))
        return false;
    return _egress.appendIngress(movement(order, true), lines, batches, request);
}
