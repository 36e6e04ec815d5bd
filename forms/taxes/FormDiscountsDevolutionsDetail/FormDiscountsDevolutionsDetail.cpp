/*
 * Keeps the grid of lines belonging to a note, as the detail component of the note's form. Lines
 * arrive as text through the AddLine request, one sales line each, and Clear empties the grid.
 * Adding a line first passes its currency, sales place and net total up to the note, then prepends
 * a row and fills row 0. Before saving, validation asks the note whether it is a received one,
 * since only then, or when deleting, may the grid be empty.
 */
#include "FormDiscountsDevolutionsDetail.h"

#include "LKForeignText.h"
#include "NKGridCell.h"
#include "NKInvoiceLedger.h"
#include "NKItemRoles.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString noteForm = QStringLiteral("FormDiscountsDevolutions");
const QString consolidatedStockForm = QStringLiteral("FormItemMovementConsolidated");

// The values of a sales note's line, in the order the note asks for them.
enum SalesLineValue {
    ItemValue,
    QuantityValue,
    PriceValue,
    DiscountPercentValue,
    TotalValue,
    ExemptValue,
    TaxValue,
    ItemNameValue,
    CategoryAccountValue,
    CurrencyValue,
    SalesPlaceValue,
    NetTotalValue,
    // Not a value but the count of those above, 12, which is the least number of fields a line
    // must have to be accepted.
    SalesLineValues,
};

// Model columns of the grid, starting at 2 and running without gaps up to 8 for the tax. Their
// order differs from that of the values above, so the two enums can't be interchanged.
enum LineColumn {
    ItemColumn = 2,
    QuantityColumn,
    PriceColumn,
    DiscountColumn,
    TotalColumn,
    ExemptColumn,
    TaxColumn,
};

// The account of the item's category travels with the item's cell.
constexpr int categoryAccountRole = Qt::UserRole + 100;
constexpr int discountDecimals = 10;
constexpr int itemKeyWidth = 140;

} // namespace

FormDiscountsDevolutionsDetail::FormDiscountsDevolutionsDetail() = default;

int FormDiscountsDevolutionsDetail::componentType()
{
    return Detail;
}

QIcon FormDiscountsDevolutionsDetail::icon()
{
    return QIcon();
}

QString FormDiscountsDevolutionsDetail::title()
{
    return tr("Detalle");
}

QString FormDiscountsDevolutionsDetail::componentName()
{
    return QStringLiteral("FormDiscountsDevolutionsDetail");
}

QString FormDiscountsDevolutionsDetail::masterComponent() const
{
    return noteForm;
}

QString FormDiscountsDevolutionsDetail::dbTable()
{
    return QStringLiteral("txsDiscountsDevolutionsDetail");
}

void FormDiscountsDevolutionsDetail::uiSetup()
{
    setupUi(this);
}

QStringList FormDiscountsDevolutionsDetail::extraActiveComponents()
{
    return {consolidatedStockForm};
}

void FormDiscountsDevolutionsDetail::createUIPost()
{
    // Rows come in through AddLine, so the buttons for adding and deleting them by hand are
    // hidden.
    tbtAdd->hide();
    tbtDelete->hide();
    _orderBy = QStringLiteral("codItem");
    if (NKComponentBase* stock = component(consolidatedStockForm))
        stock->activateInit();
    const QList<QPair<int, int>> widths{{ItemColumn, 180},    {QuantityColumn, 100},
                                        {PriceColumn, 60},    {DiscountColumn, 60},
                                        {TotalColumn, 60},    {ExemptColumn, 70},
                                        {TaxColumn, 90}};
    for (const auto& width : widths)
        xdvDiscountsDevolutionsDetail->setColumnWidth(width.first, width.second);
    if (LKForeignText* items = foreignTextDelegates().value(ItemColumn))
        items->setForeignKeyWidth(itemKeyWidth);
}

QVariant FormDiscountsDevolutionsDetail::processRequestExec(const QString& request,
                                                            const QVariant& argument)
{
    if (request == QLatin1String("AddLine"))
        addLine(argument.toString());
    else if (request == QLatin1String("Clear"))
        clear();
    // The result is an invalid QVariant for every request, including names that match neither
    // branch and are ignored.
    return QVariant();
}

void FormDiscountsDevolutionsDetail::clear()
{
    // Only the rows are removed, so the model keeps its columns and headers.
    QStandardItemModel* lines = componentObjectModel();
    if (lines && lines->rowCount() > 0)
        lines->removeRows(0, lines->rowCount());
}

void FormDiscountsDevolutionsDetail::addLine(const QString& salesLine)
{
    const QStringList values = salesLine.split(QLatin1Char('|'));
    // A line with too few fields is dropped before the note or the grid is touched.
    if (values.size() < SalesLineValues)
        return;
    if (NKComponentBase* note = component(noteForm)) {
        note->processRequestExec(QStringLiteral("SetCurrency"), values.at(CurrencyValue));
        note->processRequestExec(QStringLiteral("SetSalesPlace"), values.at(SalesPlaceValue));
        note->processRequestExec(QStringLiteral("SetNetTotal"), values.at(NetTotalValue));
    }
    // The sales line carries a percentage but the grid shows an amount: 10 percent on 4 units at
    // 50 gives 10 * 50 * 4 / 100 = 20.
    const TKDouble discount = NKInvoiceLedger::amount(values.at(DiscountPercentValue))
        * NKInvoiceLedger::amount(values.at(PriceValue))
        * NKInvoiceLedger::amount(values.at(QuantityValue)) / TKDouble(100.0);
    // The new row is always source row 0, so lines added one after another end up in reverse order
    // in the model.
    prependRow();
    QStandardItemModel* lines = componentObjectModel();
    if (!lines || lines->rowCount() == 0)
        return;
    NKGridCell::write(lines, 0, ItemColumn, values.at(ItemValue),
                      values.at(ItemValue) + QStringLiteral(" - ") + values.at(ItemNameValue));
    // Relies on prependRow having made sure that this cell has an item, as item() returns null for
    // an empty one.
    lines->item(0, ItemColumn)->setData(values.at(CategoryAccountValue), categoryAccountRole);
    NKGridCell::write(lines, 0, QuantityColumn, values.at(QuantityValue));
    NKGridCell::write(lines, 0, PriceColumn, values.at(PriceValue));
    NKGridCell::write(lines, 0, DiscountColumn, discount.toQString(discountDecimals));
    NKGridCell::write(lines, 0, TotalColumn, values.at(TotalValue));
    NKGridCell::write(lines, 0, ExemptColumn, values.at(ExemptValue));
    NKGridCell::write(lines, 0, TaxColumn, values.at(TaxValue));
}

void FormDiscountsDevolutionsDetail::prependRow()
{
    NKComponentBase::prependRow();
    QStandardItemModel* lines = componentObjectModel();
    if (!lines || lines->rowCount() == 0)
        return;
    QStandardItem* item = lines->item(0, ItemColumn);
    if (!item) {
        item = new QStandardItem();
        lines->setItem(0, ItemColumn, item);
    }
    item->setData(QString(), NKItemRoles::ValueRole);
    item->setText(QString());
    // The view works on the proxy, whose row order can differ from the model's, so the index is
    // mapped first. It is invalid if the proxy filters the row out.
    const QModelIndex current =
        componentProxyModel()->mapFromSource(lines->index(0, ItemColumn));
    if (current.isValid())
        xdvDiscountsDevolutionsDetail->setCurrentIndex(current);
}

bool FormDiscountsDevolutionsDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    NKComponentBase* note = component(noteForm);
    // Without a note component this is false, and the grid must then have at least one line.
    const bool received =
        note && note->processRequestExec(QStringLiteral("IsReceived"), QVariant()).toBool();
    if (received || componentCurrentAction() == Deleting)
        return true;
    QStandardItemModel* lines = componentObjectModel();
    if (lines && lines->rowCount() > 0)
        return true;
    emit addLogEntry(tr("No es posible grabar. El detalle no posee ninguna fila"), WarningMessage);
    return false;
}

QStringList FormDiscountsDevolutionsDetail::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    return QStringList();
}
