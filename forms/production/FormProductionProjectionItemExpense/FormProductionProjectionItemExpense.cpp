/*
 * Edits the indirect expense lines of a production projection and keeps their total in a row below
 * them. The number of accounting decimals is read before lines are shown, since it governs both
 * what the amount column accepts and how the total is written. Changes are followed only after the
 * totals row is in place, and for a stored projection only if the projection form reports it as
 * editable. Adding and deleting lines go through the base class and then adjust the cursor or the
 * total. The check before saving stops at the first faulty line and moves the cursor to the cell
 * at fault.
 */
#include "FormProductionProjectionItemExpense.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "NKAccountingDecimals.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "TKDouble.h"

#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

// Serves both as the name of the master component and as the address of the Editable request.
const QString projectionForm = QStringLiteral("FormProductionProjection");
constexpr quint64 largestAmount = 999999999999999ULL;

} // namespace

int FormProductionProjectionItemExpense::componentType()
{
    return Detail;
}

QIcon FormProductionProjectionItemExpense::icon()
{
    return QIcon();
}

QString FormProductionProjectionItemExpense::title()
{
    return tr("Costos Indirectos");
}

QString FormProductionProjectionItemExpense::componentName()
{
    return QStringLiteral("FormProductionProjectionItemExpense");
}

QString FormProductionProjectionItemExpense::dbTable()
{
    return QStringLiteral("prdProductionProjectionItemExpense");
}

QString FormProductionProjectionItemExpense::masterComponent() const
{
    return projectionForm;
}

void FormProductionProjectionItemExpense::uiSetup()
{
    setupUi(this);
}

NKLineGrid FormProductionProjectionItemExpense::grid() const
{
    // A new NKLineGrid is made over the two models at each call, so callers use it at once and
    // need not keep it.
    return NKLineGrid(_objectModel, _proxyModel);
}

void FormProductionProjectionItemExpense::followChanges(bool following)
{
    NKLineGrid::follow(_proxyModel, this, &FormProductionProjectionItemExpense::calculateTotals, following);
}

void FormProductionProjectionItemExpense::allowEditing(bool allowed)
{
    // The table and its two buttons are switched together, so lines cannot be added or deleted by
    // button while the cells are locked.
    NKLineGrid::allowEditing(xdvProductionProjectionItemExpense, {tbtAdd, tbtDelete}, allowed);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormProductionProjectionItemExpense::createUIPost()
{
    // A provisional value until readDecimals runs in one of the set-ups.
    _decimalDigits = NKAccountingDecimals::fallback;
    const QList<QPair<int, int>> widths{
        {ProductionConceptColumn, 150}, {ExpensesConceptColumn, 150}, {AmountColumn, 100}};
    for (const auto& width : widths)
        xdvProductionProjectionItemExpense->setColumnWidth(width.first, width.second);
    connect(tbtAdd, &QToolButton::clicked, this, &FormProductionProjectionItemExpense::prependRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormProductionProjectionItemExpense::deleteRow);
}

void FormProductionProjectionItemExpense::readDecimals()
{
    // The digits are kept even when the cast below yields null, because refreshTotal uses them for
    // the sum as well.
    _decimalDigits = NKAccountingDecimals::of(*this);
    // Amounts start at 1, so 0.50 is outside the range even where decimals are accepted.
    if (auto* amounts = qobject_cast<LKDouble*>(xdvProductionProjectionItemExpense->itemDelegateForColumn(AmountColumn)))
        amounts->setRange(1, largestAmount, static_cast<uint>(_decimalDigits));
}

void FormProductionProjectionItemExpense::addSetup(bool clear)
{
    // Stops recalculation while the base class prepares the form; addSetupConf starts it again.
    followChanges(false);
    NKComponentBase::addSetup(clear);
}

void FormProductionProjectionItemExpense::addSetupConf()
{
    // Comes first, so that sums written after following starts already have the right number of
    // decimals.
    readDecimals();
    appendTotalRow();
    followChanges(true);
    allowEditing(true);
}

void FormProductionProjectionItemExpense::editSetupConf()
{
    // Following is left off for the loading of the stored lines; fillModelPost decides whether it
    // resumes.
    followChanges(false);
    // Read here so that the total written by fillModelPost uses the accounting decimals and not
    // the provisional ones.
    readDecimals();
}

void FormProductionProjectionItemExpense::fillModelPost()
{
    // The order matters: the sum needs the totals row to be written into, and following begins
    // last so that building the row starts no recalculation.
    appendTotalRow();
    refreshTotal();
    // The lines of a used or annulled projection stay as they are.
    const bool editable = askComponent(projectionForm, QStringLiteral("Editable")).toBool();
    allowEditing(editable);
    followChanges(editable);
}

// ---- The totals row -----------------------------------------------------------------------

void FormProductionProjectionItemExpense::appendTotalRow()
{
    NKComponentBase::appendRow();
    // The caption stands in the expenses concept column, next to the amount column that takes the
    // sum.
    grid().makeTotalsRow(ExpensesConceptColumn, tr("TOTAL :"), {AmountColumn}, ProjectionColumn);
}

void FormProductionProjectionItemExpense::calculateTotals(const QModelIndex& index)
{
    // Edits that leave the sum of the amounts as it was, such as choosing another concept, need no
    // new total.
    if (grid().changesSum(index, AmountColumn))
        refreshTotal();
}

void FormProductionProjectionItemExpense::refreshTotal()
{
    grid().refreshSum(AmountColumn, _decimalDigits);
}

// ---- Lines --------------------------------------------------------------------------------

void FormProductionProjectionItemExpense::prependRow()
{
    // The new line goes to the top, above the totals row, and its production concept cell becomes
    // the current one, ready for input.
    NKComponentBase::prependRow();
    xdvProductionProjectionItemExpense->setCurrentIndex(_proxyModel->index(0, ProductionConceptColumn));
}

void FormProductionProjectionItemExpense::deleteRow()
{
    // The total is refreshed after the removal, so the deleted amount no longer counts.
    NKComponentBase::deleteRow();
    refreshTotal();
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormProductionProjectionItemExpense::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    static const QHash<QString, QString> columnNames{
        {QStringLiteral("FLDProductionProjection"), QStringLiteral("codProductionProjection")},
        {QStringLiteral("FLDProductionConcept"), QStringLiteral("codProductionConcept")},
        {QStringLiteral("FLDExpensesConcept"), QStringLiteral("codExpensesConcept")},
        {QStringLiteral("FLDAmount"), QStringLiteral("fldAmount")}};
    // A request the table does not list gets an empty string, so a caller has to test for that and
    // not for an invalid QVariant.
    return columnNames.value(request, QString());
}

// ---- Check before saving ------------------------------------------------------------------

bool FormProductionProjectionItemExpense::refuse(const QString& text, int row, int column)
{
    // The result is false in every case, which lets the check below return the call itself.
    emit addLogEntry(text, WarningMessage);
    // The row is one of the source model, so it is mapped to the proxy the view shows. With -1,
    // used when there are no lines at all, the cursor stays put.
    if (row >= 0)
        xdvProductionProjectionItemExpense->setCurrentIndex(_proxyModel->mapFromSource(_objectModel->index(row, column)));
    return false;
}

// Each production concept once, each line with both concepts; an expenses
// concept may serve several production concepts.
bool FormProductionProjectionItemExpense::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (_currentAction == Deleting)
        return true;
    const QList<int> lines = grid().shownLines();
    if (lines.isEmpty())
        return refuse(tr("No es posible grabar. El detalle no posee ninguna fila"), -1, 0);
    QSet<QString> concepts;
    // Lines with production concepts 4 and 5 may both name expenses concept 9 and pass; a second
    // line with production concept 4 is refused, and the cursor goes to that second line.
    for (int row : lines) {
        const QString concept = grid().value(row, ProductionConceptColumn).simplified();
        // This test may precede the one for empty text, since an empty concept is refused before
        // it could be inserted in the set.
        if (concepts.contains(concept))
            return refuse(tr("No es posible grabar detalle con conceptos de producción repetidos"), row,
                          ProductionConceptColumn);
        if (concept.isEmpty())
            return refuse(tr("No es posible grabar detalle con conceptos vacíos"), row, ProductionConceptColumn);
        if (grid().value(row, ExpensesConceptColumn).simplified().isEmpty())
            return refuse(tr("No es posible grabar detalle con conceptos vacíos"), row, ExpensesConceptColumn);
        // Reached only by a line with both concepts, so the set holds the production concepts of
        // accepted lines.
        concepts.insert(concept);
    }
    return true;
}
