/*
 * Keeps the item grid of a material request and the total below it. The base class adds and
 * removes the rows, and NKLineGrid, made over the source and proxy models whenever it is needed,
 * sums the quantities. A changed cell reaches calculateTotals through a signal that is followed
 * only while the lines may be edited; the set-ups cut it first, so that filling the grid does not
 * start a recount. For a stored request the master form is asked whether its lines may change.
 */
#include "FormPurchaseRequestDetail.h"

#include "DKDetailView.h"
#include "LKForeignText.h"
#include "LKInteger.h"
#include "NKAccountingDecimals.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "TKDouble.h"

#include <QHash>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString requestForm = QStringLiteral("FormPurchaseRequest");
// Upper end of the quantity editor's range. It needs a 64-bit type, since 32 unsigned bits end at
// 4294967295.
constexpr quint64 largestQuantity = 999999999999999ULL;
constexpr int itemKeyWidth = 140;

} // namespace

int FormPurchaseRequestDetail::componentType()
{
    return Detail;
}

QIcon FormPurchaseRequestDetail::icon()
{
    return QIcon();
}

QString FormPurchaseRequestDetail::title()
{
    return tr("Detalle");
}

QString FormPurchaseRequestDetail::componentName()
{
    return QStringLiteral("FormPurchaseRequestDetail");
}

QString FormPurchaseRequestDetail::dbTable()
{
    return QStringLiteral("pchPurchaseRequestDetail");
}

QString FormPurchaseRequestDetail::masterComponent() const
{
    return requestForm;
}

void FormPurchaseRequestDetail::uiSetup()
{
    setupUi(this);
}

NKLineGrid FormPurchaseRequestDetail::grid() const
{
    // Made anew from the models the base class holds at the moment, so no pointer to an earlier
    // model is kept.
    return NKLineGrid(_objectModel, _proxyModel);
}

void FormPurchaseRequestDetail::followChanges(bool following)
{
    NKLineGrid::follow(_proxyModel, this, &FormPurchaseRequestDetail::calculateTotals, following);
}

void FormPurchaseRequestDetail::allowEditing(bool allowed)
{
    NKLineGrid::allowEditing(xdvPurchaseRequestDetail, {tbtAdd, tbtDelete}, allowed);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormPurchaseRequestDetail::createUIPost()
{
    // Holds only until a set-up asks for the accounting decimals.
    _decimalDigits = NKAccountingDecimals::fallback;
    const QList<QPair<int, int>> widths{{ItemColumn, 150}, {DescriptionColumn, 250}, {QuantityColumn, 90}};
    for (const auto& width : widths)
        xdvPurchaseRequestDetail->setColumnWidth(width.first, width.second);
    // The column may have no such delegate. validateFormRecord looks for repeated items itself,
    // whatever the editor lets through.
    if (LKForeignText* items = _foreignTextDelegates.value(ItemColumn)) {
        items->setUnique(true);
        items->setForeignKeyWidth(itemKeyWidth);
    }
    // The lower bound of 1 is what keeps a quantity of zero out at the editor.
    if (auto* quantities = qobject_cast<LKInteger*>(xdvPurchaseRequestDetail->itemDelegateForColumn(QuantityColumn)))
        quantities->setRange(1, largestQuantity);
    connect(tbtAdd, &QToolButton::clicked, this, &FormPurchaseRequestDetail::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormPurchaseRequestDetail::deleteRow);
}

void FormPurchaseRequestDetail::addSetup(bool clear)
{
    // Cut before the base class prepares the grid; addSetupConf connects it again once the totals
    // row is there.
    followChanges(false);
    NKComponentBase::addSetup(clear);
}

void FormPurchaseRequestDetail::addSetupConf()
{
    _decimalDigits = NKAccountingDecimals::of(*this);
    // The totals row goes in before changes are followed, so that writing its label and cells does
    // not call calculateTotals.
    appendTotalRow();
    followChanges(true);
    allowEditing(true);
}

void FormPurchaseRequestDetail::editSetupConf()
{
    // Only the decimals are made ready here. The totals row and the signal of a stored request
    // wait for fillModelPost, when its lines are in the model.
    followChanges(false);
    _decimalDigits = NKAccountingDecimals::of(*this);
}

void FormPurchaseRequestDetail::fillModelPost()
{
    // The row comes first because refreshTotal writes into it, and following changes comes last so
    // that neither step sets off a recount.
    appendTotalRow();
    refreshTotal();
    // The lines of a used or annulled request stay as they are.
    const bool editable = askComponent(requestForm, QStringLiteral("Editable")).toBool();
    allowEditing(editable);
    followChanges(editable);
}

// ---- The totals row -----------------------------------------------------------------------

void FormPurchaseRequestDetail::appendTotalRow()
{
    // The base class appends an ordinary row, which makeTotalsRow then turns into the totals row,
    // with the label under the item and the sum under the quantity.
    NKComponentBase::appendRow();
    grid().makeTotalsRow(ItemColumn, tr("TOTAL :"), {QuantityColumn}, RequestColumn);
}

void FormPurchaseRequestDetail::calculateTotals(const QModelIndex& index)
{
    // An edit that does not count for the quantities, such as one of a description, leaves the sum
    // alone.
    if (grid().changesSum(index, QuantityColumn))
        refreshTotal();
}

void FormPurchaseRequestDetail::refreshTotal()
{
    grid().refreshSum(QuantityColumn, _decimalDigits);
}

// ---- Lines --------------------------------------------------------------------------------

void FormPurchaseRequestDetail::prependRow()
{
    NKComponentBase::prependRow();
    // Row 0 of the proxy is the first line as shown, so the user can type the item of the new line
    // straight away.
    xdvPurchaseRequestDetail->setCurrentIndex(_proxyModel->index(0, ItemColumn));
}

void FormPurchaseRequestDetail::deleteRow()
{
    NKComponentBase::deleteRow();
    // Also when no line is left, the total shows what the lines add up to.
    refreshTotal();
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormPurchaseRequestDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    static const QHash<QString, QString> columnNames{
        {QStringLiteral("FLDPurchaseRequest"), QStringLiteral("codPurchaseRequest")},
        {QStringLiteral("FLDItem"), QStringLiteral("codItem")},
        {QStringLiteral("FLDQuantity"), QStringLiteral("fldQuantity")},
        {QStringLiteral("FLDDescription"), QStringLiteral("txtDescription")}};
    const QString column = columnNames.value(request);
    if (!column.isEmpty())
        return column;
    return QVariant();
}

// ---- Check before saving ------------------------------------------------------------------

bool FormPurchaseRequestDetail::refuse(const QString& text, int row)
{
    emit addLogEntry(text, WarningMessage);
    // The row counts in the source model and must be mapped before the view can select it. A row
    // of -1 means that no single line is to blame.
    if (row >= 0)
        xdvPurchaseRequestDetail->setCurrentIndex(
            _proxyModel->mapFromSource(_objectModel->index(row, ItemColumn)));
    return false;
}

bool FormPurchaseRequestDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (_currentAction == Deleting)
        return true;
    const QList<int> lines = grid().shownLines();
    if (lines.isEmpty())
        return refuse(tr("No es posible grabar. El detalle no posee ninguna fila"), -1);
    QStringList items;
    for (int row : lines) {
        // Outer blanks go and inner runs shrink to one, so " 12" and "12" count as the same item.
        const QString item = grid().value(row, ItemColumn).simplified();
        // An empty item cannot be reported as repeated: the first one met returns below and never
        // enters the list.
        if (items.contains(item))
            return refuse(tr("No es posible grabar detalle con items repetidos"), row);
        if (item.isEmpty())
            return refuse(tr("No es posible grabar detalle con items vacíos"), row);
        items << item;
    }
    return true;
}
