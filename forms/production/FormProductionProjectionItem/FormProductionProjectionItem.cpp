/*
 * Edits the item lines of a production projection and turns their amounts into shares of the
 * whole. When stored lines have been filled in, the total is refreshed and the families of their
 * items are queried; the answer puts a family on each line's item cell and lets the weights be
 * worked back from the shares and passed to the projection form. Saving runs the other way: the
 * check queries the families again and waits, then the step before the commit reads the weights
 * from the projection form and writes the shares. Both directions depend on the family kept under
 * FamilyRole, so the query must be answered before either calculation.
 */
#include "FormProductionProjectionItem.h"

#include "DKDetailView.h"
#include "LKForeignText.h"
#include "LKInteger.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "TKDouble.h"

#include <QHash>
#include <QLoggingCategory>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

// With QtInfoMsg as the threshold, debug messages of this category stay off unless logging rules
// enable them, while the warning of the save check gets through.
Q_LOGGING_CATEGORY(lcProjectionItem, "dolvan.forms.productionprojectionitem", QtInfoMsg)

namespace {

// Names the master component, and is also the address for the Editable, Families and PutFamilies
// requests.
const QString projectionForm = QStringLiteral("FormProductionProjection");
// Tags the query and its answer; processCustomAnswerExec drops answers that carry another name.
const QString familiesQuery = QStringLiteral("SELFamilies");
constexpr quint64 largestAmount = 999999999999999ULL;
constexpr int itemKeyWidth = 130;
// Weights are percentages while shares are fractions of one, so a weight of 60 enters a share as
// 0.6.
const TKDouble hundred(100.0);

} // namespace

int FormProductionProjectionItem::componentType()
{
    return Detail;
}

QIcon FormProductionProjectionItem::icon()
{
    return QIcon();
}

QString FormProductionProjectionItem::title()
{
    return tr("Items");
}

QString FormProductionProjectionItem::componentName()
{
    return QStringLiteral("FormProductionProjectionItem");
}

QString FormProductionProjectionItem::dbTable()
{
    return QStringLiteral("prdProductionProjectionItem");
}

QString FormProductionProjectionItem::masterComponent() const
{
    return projectionForm;
}

void FormProductionProjectionItem::uiSetup()
{
    setupUi(this);
}

NKLineGrid FormProductionProjectionItem::grid() const
{
    return NKLineGrid(_objectModel, _proxyModel);
}

void FormProductionProjectionItem::followChanges(bool following)
{
    NKLineGrid::follow(_proxyModel, this, &FormProductionProjectionItem::calculateTotals, following);
}

void FormProductionProjectionItem::allowEditing(bool allowed)
{
    NKLineGrid::allowEditing(xdvProductionProjectionItem, {tbtAdd, tbtDelete}, allowed);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormProductionProjectionItem::createUIPost()
{
    // Only these columns get a width; the key and projection columns are left as they are.
    const QList<QPair<int, int>> widths{{ItemColumn, 150}, {AmountColumn, 100}, {PercentColumn, 100}};
    for (const auto& width : widths)
        xdvProductionProjectionItem->setColumnWidth(width.first, width.second);
    // The share is the save's to compute.
    for (QStandardItemModel* model : {_objectModel, _setModel}) {
        // A missing model or header item is passed over, so the mark is set only where there is a
        // header to hold it.
        if (QStandardItem* header = model ? model->horizontalHeaderItem(PercentColumn) : nullptr)
            header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
    }
    if (LKForeignText* items = _foreignTextDelegates.value(ItemColumn)) {
        items->setUnique(true);
        items->setForeignKeyWidth(itemKeyWidth);
    }
    // Amounts are whole numbers from 1 up. The cast yields null when the column has another kind
    // of delegate, and the range is then not set.
    if (auto* amounts = qobject_cast<LKInteger*>(xdvProductionProjectionItem->itemDelegateForColumn(AmountColumn)))
        amounts->setRange(1, largestAmount);
    connect(tbtAdd, &QToolButton::clicked, this, &FormProductionProjectionItem::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormProductionProjectionItem::deleteRow);
}

void FormProductionProjectionItem::addSetup(bool clear)
{
    // Following stops before the base class prepares the form, and resumes in addSetupConf once
    // the totals row exists.
    followChanges(false);
    // Drops a hand-over still awaited from a projection shown earlier, so that a late answer does
    // not send its weights to the new one.
    _weightsPending = false;
    NKComponentBase::addSetup(clear);
}

void FormProductionProjectionItem::addSetupConf()
{
    appendTotalRow();
    followChanges(true);
    allowEditing(true);
}

void FormProductionProjectionItem::editSetupConf()
{
    // Following stays off here; fillModelPost turns it on again after the lines and their total
    // are in place, if the projection is editable.
    followChanges(false);
    _weightsPending = false;
}

void FormProductionProjectionItem::fillModelPost()
{
    // The totals row has to exist before refreshTotal can write the sum into it.
    appendTotalRow();
    refreshTotal();
    // The lines of a used or annulled projection stay as they are.
    const bool editable = askComponent(projectionForm, QStringLiteral("Editable")).toBool();
    allowEditing(editable);
    followChanges(editable);
    // The answer comes after that of the projection's own list of families,
    // asked before the lines arrived, so the weights find their rows there.
    _weightsPending = askFamilies();
}

// ---- The totals row -----------------------------------------------------------------------

void FormProductionProjectionItem::appendTotalRow()
{
    NKComponentBase::appendRow();
    // The row is appended as an ordinary one and then made into the totals row, with its caption
    // in the item column and its sum in the amount column.
    grid().makeTotalsRow(ItemColumn, tr("TOTAL :"), {AmountColumn}, ProjectionColumn);
}

void FormProductionProjectionItem::calculateTotals(const QModelIndex& index)
{
    // The grid judges from the changed index whether the amounts' sum is affected, so other edits
    // cause no new sum.
    if (grid().changesSum(index, AmountColumn))
        refreshTotal();
}

void FormProductionProjectionItem::refreshTotal()
{
    grid().refreshSum(AmountColumn, shareDecimals);
}

// ---- Lines --------------------------------------------------------------------------------

void FormProductionProjectionItem::prependRow()
{
    // New lines go in at the top, which leaves the totals row below them; the cursor then moves to
    // the item cell of the first shown row.
    NKComponentBase::prependRow();
    xdvProductionProjectionItem->setCurrentIndex(_proxyModel->index(0, ItemColumn));
}

void FormProductionProjectionItem::deleteRow()
{
    // The line has to be gone before the sum is taken, or its amount would still count.
    NKComponentBase::deleteRow();
    refreshTotal();
}

// ---- Families and shares ------------------------------------------------------------------

bool FormProductionProjectionItem::askFamilies()
{
    // Builds the list of distinct item keys. Lines for items 7, 12 and 7 again give the condition
    // "pkyItem IN (7,12) ".
    QStringList items;
    for (int row : grid().shownLines()) {
        const QString item = grid().value(row, ItemColumn).simplified();
        // The keys are joined into the condition without quotes, so text that is not a whole
        // number is left out of the query.
        if (NKSaveValue::isWholeNumber(item) && !items.contains(item))
            items << item;
    }
    // An empty list would make the invalid condition "IN ()". The false result also tells callers
    // that there is no answer to wait for.
    if (items.isEmpty())
        return false;
    selectRecordsXML(familiesQuery, QStringLiteral("pkyItem, codFamily"), QStringLiteral("invItem"),
                     QStringLiteral("pkyItem IN (%1) ").arg(items.join(QLatin1Char(','))), QString(), QString(),
                     true);
    return true;
}

void FormProductionProjectionItem::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                           int status)
{
    if (requestName != familiesQuery)
        return;
    // Both a zero status and an empty answer count as a failure. validateFormRecord reads this
    // flag after its wait.
    _familiesFound = status != 0 && !rows.isEmpty();
    if (!_familiesFound) {
        emit addLogEntry(tr("No se encontró ninguna familia!"), FaultMessage);
        // A failed answer also ends the pending hand-over; otherwise the next answer, asked for by
        // a save, would send weights to the projection.
        _weightsPending = false;
        return;
    }
    takeFamilies(rows);
    // Only an answer awaited since fillModelPost sends weights back. Doing so for a save's query
    // would replace the weights the user typed with those read from the old shares.
    if (_weightsPending) {
        _weightsPending = false;
        askComponent(projectionForm, QStringLiteral("PutFamilies"), storedWeights());
    }
}

void FormProductionProjectionItem::takeFamilies(const QStringList& rows)
{
    QHash<QString, QString> families;
    for (const QString& row : rows) {
        // A row reads "item|family", in the order of the queried columns. For a short row value()
        // gives an empty string instead of failing.
        const QStringList fields = row.split(QLatin1Char('|'));
        families.insert(fields.value(0), fields.value(1));
    }
    for (int row : grid().shownLines()) {
        // An item the answer lacks gets an empty family, which replaces the one its cell held
        // before.
        if (QStandardItem* item = grid().cell(row, ItemColumn))
            item->setData(families.value(grid().value(row, ItemColumn).simplified()), FamilyRole);
    }
}

QMap<QString, TKDouble> FormProductionProjectionItem::familyTotals() const
{
    QMap<QString, TKDouble> totals;
    for (int row : grid().shownLines()) {
        const QString family = grid().cell(row, ItemColumn)->data(FamilyRole).toString();
        // A family's first line starts from zero, so amounts of 30 and 10 in one family leave a
        // total of 40.
        totals[family] = totals.value(family, TKDouble(0.0)) + NKDecimalText::value(grid().value(row, AmountColumn));
    }
    return totals;
}

// Solves the formula of writeShares for the weight. With amounts 30 and 10 in a family and a
// stored share of 0.45 on the first line, the weight is 0.45 * 40 * 100 / 30 = 60.
QVariantMap FormProductionProjectionItem::storedWeights() const
{
    const QMap<QString, TKDouble> totals = familyTotals();
    QVariantMap weights;
    for (int row : grid().shownLines()) {
        const QString family = grid().cell(row, ItemColumn)->data(FamilyRole).toString();
        // The amount is the divisor below, so a line with zero or less must be skipped; a later
        // line of the same family can still supply the weight.
        const TKDouble amount = NKDecimalText::value(grid().value(row, AmountColumn));
        // A line without an amount tells nothing of its family's weight.
        if (weights.contains(family) || amount <= TKDouble(0.0))
            continue;
        const TKDouble share = NKDecimalText::value(grid().value(row, PercentColumn));
        // Two decimals absorb the rounding of the stored shares, so that the weights can again add
        // up to exactly 100.
        weights.insert(family, (share * totals.value(family) * hundred / amount).toQString(2));
    }
    return weights;
}

// Each line's share of the projection: its part of its family's amounts
// times the family's weight. A projection without amounts keeps its shares.
void FormProductionProjectionItem::writeShares()
{
    // With a family weight of 60 and amounts 30 and 10, the lines get 30 / 40 * 0.6 = 0.45 and 10
    // / 40 * 0.6 = 0.15, which together make the family's 0.6.
    const QList<int> lines = grid().shownLines();
    TKDouble total(0.0);
    for (int row : lines)
        total = total + NKDecimalText::value(grid().value(row, AmountColumn));
    if (total == TKDouble(0.0))
        return;
    const QMap<QString, TKDouble> totals = familyTotals();
    // The weights are read from the projection form at this moment, so the shares follow what its
    // table holds at the save.
    const QVariantMap weights = askComponent(projectionForm, QStringLiteral("Families")).toMap();
    for (int row : lines) {
        const QString family = grid().cell(row, ItemColumn)->data(FamilyRole).toString();
        const TKDouble familyTotal = totals.value(family);
        // Guards the division below; the lines of such a family keep the share they have.
        if (familyTotal <= TKDouble(0.0))
            continue;
        // A family missing from the map weighs nothing, and its lines get a share of zero.
        const TKDouble weight = NKDecimalText::value(weights.value(family, QStringLiteral("0")).toString());
        const TKDouble share =
            NKDecimalText::value(grid().value(row, AmountColumn)) / familyTotal * (weight / hundred);
        NKGridCell::set(grid().cell(row, PercentColumn), share.toQString(shareDecimals));
        QStandardItem* first = grid().cell(row, KeyColumn);
        const QString state = first->data(NKItemRoles::RowStateRole).toString();
        // While editing, a line gets the state "E" even if the user did not touch it, because
        // another line's amount or a weight may have changed its share. The states "I" and "D" are
        // kept.
        if (_currentAction == Editing && state != QLatin1String("I") && state != QLatin1String("D"))
            first->setData(QStringLiteral("E"), NKItemRoles::RowStateRole);
    }
}

void FormProductionProjectionItem::acceptFormPreCommit()
{
    // Relies on the families that validateFormRecord has put on the item cells, so it must run
    // after that check.
    writeShares();
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormProductionProjectionItem::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    static const QHash<QString, QString> columnNames{
        {QStringLiteral("FLDProductionProjection"), QStringLiteral("codProductionProjection")},
        {QStringLiteral("FLDItem"), QStringLiteral("codItem")},
        {QStringLiteral("FLDAmount"), QStringLiteral("fldAmount")},
        {QStringLiteral("FLDPercent"), QStringLiteral("fldPercent")}};
    // Requests outside the table are answered with an empty string, not with an invalid QVariant.
    return columnNames.value(request, QString());
}

// ---- Check before saving ------------------------------------------------------------------

bool FormProductionProjectionItem::refuse(const QString& text, int row)
{
    // The result is false in every case, so a check can report and fail in one return statement.
    emit addLogEntry(text, WarningMessage);
    // Line numbers refer to the source model, and the view needs them mapped through the proxy. A
    // row of -1 leaves the current cell alone.
    if (row >= 0)
        xdvProductionProjectionItem->setCurrentIndex(_proxyModel->mapFromSource(_objectModel->index(row, ItemColumn)));
    return false;
}

// Every line names an item of its own and an amount, which its share is
// computed from; the families of the items are asked anew, so that the
// shares follow the families as they are now.
bool FormProductionProjectionItem::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (_currentAction == Deleting)
        return true;
    const QList<int> lines = grid().shownLines();
    if (lines.isEmpty())
        return refuse(tr("No es posible grabar. El detalle no posee ninguna fila"), -1);
    QSet<QString> items;
    for (int row : lines) {
        const QString item = grid().value(row, ItemColumn).simplified();
        // An empty item cannot be mistaken for a repeated one: the next test returns before an
        // empty text could enter the set.
        if (items.contains(item))
            return refuse(tr("No es posible grabar detalle con items repetidos"), row);
        if (item.isEmpty())
            return refuse(tr("No es posible grabar detalle con items vacíos"), row);
        const QString amount = grid().value(row, AmountColumn);
        // The text is tested as a number before its value is compared. Amounts above zero also
        // keep each family total above zero, so writeShares has a divisor for every line.
        if (!NKDecimalText::isNumber(amount) || NKDecimalText::value(amount) <= TKDouble(0.0))
            return refuse(tr("No es posible grabar detalle con montos vacíos"), row);
        items.insert(item);
    }
    // Lowered before asking, so that success left over from an earlier answer cannot pass for this
    // one.
    _familiesFound = false;
    // The wait is reached only if a query was sent. During it processCustomAnswerExec stores the
    // families and sets the flag tested below.
    if (!askFamilies() || !waitForCustomRequest(customRequestNumber()))
        return false;
    if (!_familiesFound)
        qCWarning(lcProjectionItem) << "The families of the projection's items were not found";
    return _familiesFound;
}
