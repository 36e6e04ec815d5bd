/*
 * Fills a grid with the products that services consumed in a date range and keeps their cost
 * summed per account beside it. A "LoadItems" request sends one grouped query and waits; the
 * answer comes in through processCustomAnswerExec, and takeItems turns each row into a grid line
 * and a share of the totals. Each load first empties both, so that the lines and the sums come
 * from the same answer. "Totals" just hands out what the last load left, so it has to be asked for
 * after "LoadItems".
 */
#include "FormServiceProductRemovalDetail.h"

#include "NKAccountingDecimals.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QColor>
#include <QDate>
#include <QStandardItemModel>

namespace {

const QString removalForm = QStringLiteral("FormServiceProductRemoval");
const QString itemsQuery = QStringLiteral("SELItems");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// ServiceProductRemovalDocuments reads the item and quantity columns of this grid through an enum
// of its own, so a change of position here must be made there too.
enum LineColumn { ItemColumn = 2, QuantityColumn = 3, StockColumn = 4 };

// The fields of a "SELItems" row, in the order the query asks for them.
enum ItemValue { ItemKey, SummedQuantity, ItemName, CostAccount, StockQuantity, Cost, ItemValues };

// The values of "LoadItems": the range's start (left out) and end, and the warehouse.
enum RangeValue { StartDate, EndDate, Warehouse, RangeValues };

constexpr int itemColumnWidth = 200;

} // namespace

FormServiceProductRemovalDetail::FormServiceProductRemovalDetail() = default;

int FormServiceProductRemovalDetail::componentType()
{
    return Detail;
}

QIcon FormServiceProductRemovalDetail::icon()
{
    return QIcon();
}

QString FormServiceProductRemovalDetail::title()
{
    return tr("Detalle");
}

QString FormServiceProductRemovalDetail::componentName()
{
    return QStringLiteral("FormServiceProductRemovalDetail");
}

QString FormServiceProductRemovalDetail::masterComponent() const
{
    return removalForm;
}

QString FormServiceProductRemovalDetail::dbTable()
{
    return QStringLiteral("slsServiceProductRemovalDetail");
}

void FormServiceProductRemovalDetail::uiSetup()
{
    setupUi(this);
}

void FormServiceProductRemovalDetail::createUIPost()
{
    // Holds only until addSetupConf or editSetupConf reads the configured number of digits.
    _amountDigits = NKAccountingDecimals::fallback;
    // The lines come from the sales: no cell is typed.
    xdvServiceProductRemovalDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCurrentEditTriggers(QAbstractItemView::NoEditTriggers);
    xdvServiceProductRemovalDetail->setColumnWidth(ItemColumn, itemColumnWidth);
}

void FormServiceProductRemovalDetail::addSetupConf()
{
    _amountDigits = NKAccountingDecimals::of(*this);
    showStock(true);
}

void FormServiceProductRemovalDetail::editSetupConf()
{
    _amountDigits = NKAccountingDecimals::of(*this);
    showStock(false);
}

void FormServiceProductRemovalDetail::showStock(bool shown)
{
    // Kept hidden also when the grid's model is set again.
    if (shown)
        xdvServiceProductRemovalDetail->releaseColumn(StockColumn);
    else
        xdvServiceProductRemovalDetail->keepColumnHidden(StockColumn);
}

// "LoadItems" returns no result of its own: the caller finds it in the grid and in "Totals", both
// complete once the call returns, because loadItems waits for the answer.
QVariant FormServiceProductRemovalDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyServiceProductRemovalDetail");
    if (request == QLatin1String("LoadItems")) {
        loadItems(argument.toList());
        return QVariant();
    }
    if (request == QLatin1String("Totals"))
        return _accountTotals;
    return QVariant();
}

void FormServiceProductRemovalDetail::loadItems(const QVariantList& range)
{
    // value() gives an empty variant for a missing position, so a short list can be read before
    // its size is checked. A text in another format becomes an invalid date, which the check below
    // catches.
    const QDate start = QDate::fromString(range.value(StartDate).toString(), dateFormat);
    const QDate end = QDate::fromString(range.value(EndDate).toString(), dateFormat);
    const QString warehouse = range.value(Warehouse).toString().trimmed();
    // Without a whole range and a warehouse there are no sales to gather.
    if (range.size() < RangeValues || !start.isValid() || !end.isValid() || !NKSaveValue::isRecordKey(warehouse)) {
        // An answer without rows: the lines and totals of an earlier range are dropped as well.
        takeItems(QStringList(), 1);
        return;
    }
    // The start day is left out and the end day included: a range from the 10th to the 20th takes
    // sales of the 11th through the 20th. The next removal can then start at the 20th without
    // counting that day twice.
    const QString where =
        QStringLiteral("T0.pkySalesNote = T1.codSalesNote AND T0.fldDate > %1 AND T0.fldDate <= %2")
            .arg(NKSqlLiteral::quoted(start.toString(dateFormat)), NKSqlLiteral::quoted(end.toString(dateFormat)))
        + QStringLiteral(" AND T0.codWarehouse = %1 AND T0.sysEnabled = 1 AND T1.codItem = T2.pkyItem AND "
                         "T2.codFamily = T3.pkyItemCategory AND T1.codItem = T4.codItem ")
              .arg(NKSqlLiteral::quoted(warehouse))
        + QStringLiteral(" AND T0.codWarehouse = T4.codWarehouse");
    // The tables are joined through equalities in the condition, so a product without a category
    // or without a stock record in this warehouse yields no row.
    const QStringList tables{QStringLiteral("slsSalesNote AS T0"), QStringLiteral("slsSalesNoteDetailRecipe AS T1"),
                             QStringLiteral("invItem AS T2"), QStringLiteral("invItemCategory AS T3"),
                             QStringLiteral("invItemMovementConsolidated AS T4")};
    // The last field is the cost of the consumed quantity at the average stock cost: a stock of 50
    // units that cost 200 gives 4 per unit, so 6 consumed units cost 24.
    selectRecordsXML(itemsQuery,
                     QStringLiteral("T1.codItem,SUM(T1.fldQuantity) AS fldSum,T2.fldName,T3.codCostAccount, "
                                    "T4.fldQuantity, T4.fldCost / T4.fldQuantity * SUM(T1.fldQuantity)"),
                     tables.join(QLatin1Char(',')), where, QStringLiteral("T1.codItem"), QString(), true);
    // A wait given up (the connection dropped, the window closed) leaves no line.
    if (!waitForCustomRequest(customRequestNumber()))
        takeItems(QStringList(), 0);
}

void FormServiceProductRemovalDetail::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                              int status)
{
    // This runs while loadItems is still waiting; answers to requests of another name are ignored.
    if (requestName == itemsQuery)
        takeItems(rows, status);
}

void FormServiceProductRemovalDetail::removeLines()
{
    QStandardItemModel* lines = componentObjectModel();
    if (lines && lines->rowCount() > 0)
        lines->removeRows(0, lines->rowCount());
}

void FormServiceProductRemovalDetail::takeItems(const QStringList& rows, int status)
{
    // Emptied before the status is looked at, so that a failed query leaves no old lines behind
    // and validateFormRecord then refuses the removal.
    removeLines();
    _accountTotals.clear();
    if (status == 0)
        return;
    for (const QString& row : rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        // at() needs all six positions to exist. An incomplete row is logged and left out of both
        // the grid and the totals, and the remaining rows are still taken.
        if (values.size() < ItemValues) {
            emit addLogEntry(tr("Respuesta incompleta del query FormServiceProductRemovalDetail::SELItems"),
                             FaultMessage);
            continue;
        }
        addToTotals(values.at(CostAccount), values.at(Cost));
        addLine(values);
    }
}

// Sums are kept as text with _amountDigits decimals, and this is applied after each addition, not
// just at the end. With two digits, 24 and then 3.5 for the same account give "24.00" and then
// "27.50".
void FormServiceProductRemovalDetail::addToTotals(const QString& account, const QString& cost)
{
    TKDouble amount = NKDecimalText::value(cost);
    if (_accountTotals.contains(account))
        amount = NKDecimalText::value(_accountTotals.value(account).toString()) + amount;
    _accountTotals.insert(account, amount.toQString(_amountDigits));
}

void FormServiceProductRemovalDetail::addLine(const QStringList& values)
{
    // The new row is written at index 0, so the grid shows the products in the reverse of the
    // server's order.
    prependRow();
    QStandardItemModel* lines = componentObjectModel();
    if (!lines || lines->rowCount() == 0)
        return;
    const QString item = values.at(ItemKey);
    NKGridCell::write(lines, 0, ItemColumn, item, item + QStringLiteral(" - ") + values.at(ItemName));
    NKGridCell::write(lines, 0, QuantityColumn, values.at(SummedQuantity));
    NKGridCell::write(lines, 0, StockColumn, values.at(StockQuantity));
    // A removal may not take more of a product than the warehouse holds.
    if (NKDecimalText::value(values.at(SummedQuantity)) > NKDecimalText::value(values.at(StockQuantity))) {
        // Taking exactly the stock is accepted: 5 of 5 stays valid, 5.5 of 5 is marked. The
        // comparison is made on numbers, since as text "10" would come before "9".
        NKGridCell::mark(lines->item(0, StockColumn), false);
    }
}

// A missing model counts as no lines: a removal that found no sales is refused with a warning.
bool FormServiceProductRemovalDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const QStandardItemModel* lines = componentObjectModel();
    if (lines && lines->rowCount() > 0)
        return true;
    emit addLogEntry(tr("No se encontraron ventas de servicios pendiented para el periodo seleccionado"),
                     WarningMessage);
    return false;
}

bool FormServiceProductRemovalDetail::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    // The lines go with their removal: annulled with it, never enabled again.
    return !restore;
}

QStringList FormServiceProductRemovalDetail::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return QStringList();
}
