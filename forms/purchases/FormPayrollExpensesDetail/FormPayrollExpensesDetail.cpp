/*
 * Keeps the expense lines of a purchase expense sheet and the totals row below them. An edit in
 * the grid reaches validateData, which tells the sheet that it changed and, for an amount or a
 * deduction, has recalculate rewrite the nets and the totals and send the new total up. Writes
 * made by the code itself are put between followChanges(false) and followChanges(true), so that
 * they do not come back as edits. Choosing a line narrows the retentions form to that line, named
 * by its key once stored and by a local id made from its tag before. Saving a new sheet renumbers
 * those tags and has the retentions follow.
 */
#include "FormPayrollExpensesDetail.h"

#include "DKDetailView.h"
#include "LKDouble.h"
#include "NKAccountingDecimals.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKItemRoles.h"
#include "TKDouble.h"

#include <QHash>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString sheetForm = QStringLiteral("FormPayrollExpenses");
const QString linesTable = QStringLiteral("pchPayrollExpensesDetail");
const QString retentionsForm = QStringLiteral("FormPurchaseRetentionDetail");
const QString invoiceType = QStringLiteral("1");
const QString laterInvoiceType = QStringLiteral("2");
const QString retentionType = QStringLiteral("3");
// Stands in as the filter text when no line's retentions are to be shown: an empty filter string
// would let every row of a QSortFilterProxyModel through.
const QString noRetentions = QStringLiteral("N");
// Together with 0 this bounds what the amount and net editors take, so a negative figure cannot be
// typed there.
constexpr double amountLimit = 99999999999.0;
constexpr int conceptWidth = 120;
constexpr int amountWidth = 80;

} // namespace

int FormPayrollExpensesDetail::componentType()
{
    return Detail;
}

QIcon FormPayrollExpensesDetail::icon()
{
    return QIcon();
}

QString FormPayrollExpensesDetail::title()
{
    return tr("Detalle");
}

QString FormPayrollExpensesDetail::componentName()
{
    return QStringLiteral("FormPayrollExpensesDetail");
}

QString FormPayrollExpensesDetail::dbTable()
{
    return linesTable;
}

QString FormPayrollExpensesDetail::masterComponent() const
{
    return sheetForm;
}

void FormPayrollExpensesDetail::uiSetup()
{
    setupUi(this);
}

NKLineGrid FormPayrollExpensesDetail::grid() const
{
    return NKLineGrid(_objectModel, _proxyModel);
}

// No depth is counted here, the state is just handed on. A method that ends with true, such as
// recalculate, therefore leaves the following on even when its caller had turned it off.
void FormPayrollExpensesDetail::followChanges(bool following)
{
    NKLineGrid::follow(_proxyModel, this, &FormPayrollExpensesDetail::validateData, following);
}

// ---- Set-ups ------------------------------------------------------------------------------

void FormPayrollExpensesDetail::createUIPost()
{
    // A value to start with; each set-up replaces it with the digits of the accounting
    // configuration.
    _decimalDigits = NKAccountingDecimals::fallback;
    xdvPayrollExpensesDetail->setColumnWidth(ConceptColumn, conceptWidth);
    xdvPayrollExpensesDetail->setColumnWidth(DocumentTypeColumn, conceptWidth);
    xdvPayrollExpensesDetail->setColumnWidth(AmountColumn, amountWidth);
    setAmountDecimals();
    connect(tbtAdd, &QToolButton::clicked, this, &FormPayrollExpensesDetail::appendRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormPayrollExpensesDetail::deleteRow);
    // A view without a model has no selection model. Once connected, every move of the current
    // cell shows the retentions of the line it lands on.
    if (QItemSelectionModel* selection = xdvPayrollExpensesDetail->selectionModel())
        connect(selection, &QItemSelectionModel::currentChanged, this, &FormPayrollExpensesDetail::loadRetentions);
}

// The editors keep the digits they were given, so this runs again after each change of
// _decimalDigits. A column whose delegate is of another class is passed over by the cast.
void FormPayrollExpensesDetail::setAmountDecimals()
{
    for (int column : {AmountColumn, NetColumn}) {
        if (auto* editor = qobject_cast<LKDouble*>(xdvPayrollExpensesDetail->itemDelegateForColumn(column)))
            editor->setRange(0, amountLimit, uint(_decimalDigits));
    }
}

void FormPayrollExpensesDetail::addSetup(bool clear)
{
    // Turned off before the base class prepares the new record, so that its changes to the model
    // are not taken for the user's edits. addSetupConf turns it on again once the totals row
    // stands.
    followChanges(false);
    NKComponentBase::addSetup(clear);
}

void FormPayrollExpensesDetail::addSetupConf()
{
    // The digits come first because the editors below take them from _decimalDigits.
    _decimalDigits = NKAccountingDecimals::of(*this);
    // Tags need to differ only within one new sheet, so the count starts again at 0 for each.
    _nextTag = 0;
    NKLineGrid::allowEditing(xdvPayrollExpensesDetail, {tbtAdd, tbtDelete}, true);
    xdvPayrollExpensesDetail->setColumnHidden(InvoiceColumn, true);
    setAmountDecimals();
    appendTotalRow();
    followChanges(true);
    showRetentionsOf(QString());
}

void FormPayrollExpensesDetail::editSetupConf()
{
    _decimalDigits = NKAccountingDecimals::of(*this);
    setAmountDecimals();
    // A stored sheet's amounts stay as they were saved.
    followChanges(false);
    xdvPayrollExpensesDetail->setColumnHidden(InvoiceColumn, false);
}

void FormPayrollExpensesDetail::fillModelPost()
{
    // The order matters: the digits are needed by recalculate, and the totals row has to exist
    // before recalculate can write into it.
    _decimalDigits = NKAccountingDecimals::of(*this);
    NKLineGrid::allowEditing(xdvPayrollExpensesDetail, {tbtAdd, tbtDelete}, false);
    appendTotalRow();
    recalculate();
    followChanges(true);
    // A line whose invoice is registered later lets the sheet be edited.
    for (int row : grid().shownLines()) {
        if (grid().value(row, DocumentTypeColumn) == laterInvoiceType)
            askComponent(sheetForm, QStringLiteral("EnableEdit"));
    }
}

// ---- The totals row -----------------------------------------------------------------------

// The lines keep one totals row, their last, made anew for the record
// shown.
void FormPayrollExpensesDetail::appendTotalRow()
{
    // The ledger's net is the save's, never shown.
    xdvPayrollExpensesDetail->setColumnHidden(LedgerNetColumn, true);
    // Left off when the method ends; addSetupConf and fillModelPost turn the following on after
    // their own changes.
    followChanges(false);
    // The row left by the record shown before goes first, or two totals rows would stand under the
    // lines.
    grid().removeTrailingTotalsRow();
    // Calls the base class by name, since this class's own appendRow would put a tagged expense
    // line on top instead.
    NKComponentBase::appendRow();
    grid().makeTotalsRow(DocumentTypeColumn, tr("TOTAL :"), {AmountColumn, DeductionColumn, NetColumn},
                         SheetColumn);
}

void FormPayrollExpensesDetail::validateData(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    askComponent(sheetForm, QStringLiteral("SetDataChanged"));
    const int row = grid().rowOf(index);
    // A change in a row at or past lineCount() marks the sheet as changed and does nothing more.
    if (row < 0 || row >= grid().lineCount())
        return;
    if (index.column() == DocumentTypeColumn) {
        loadRetentions(index);
        // Another document type takes the line's retentions away.
        if (_currentAction == Adding)
            askRetentions(QStringLiteral("DeleteRetentions"), localId(row));
        return;
    }
    if (index.column() == AmountColumn || index.column() == DeductionColumn)
        recalculate();
}

// With two decimals, amounts 100 and 50 and deductions 10 and 0 give nets of 90.00 and 50.00, a
// totals row of 150.00, 10.00 and 140.00, and a SetTotal of 140.00. The totals add the computed
// values, not the texts written into the net cells. Nets are results, so validateData does not
// call this for a change in their column.
void FormPayrollExpensesDetail::recalculate()
{
    followChanges(false);
    TKDouble amounts;
    TKDouble deductions;
    TKDouble nets;
    for (int row : grid().shownLines()) {
        const TKDouble amount = NKDecimalText::value(grid().value(row, AmountColumn));
        const TKDouble deduction = NKDecimalText::value(grid().value(row, DeductionColumn));
        const TKDouble net = amount - deduction;
        NKGridCell::set(grid().cell(row, NetColumn), net.toQString(_decimalDigits));
        amounts = amounts + amount;
        deductions = deductions + deduction;
        nets = nets + net;
    }
    const int totals = grid().shownTotalsRow();
    // Without a totals row the sheet is still told its total below.
    if (totals >= 0) {
        NKGridCell::set(grid().cell(totals, AmountColumn), amounts.toQString(_decimalDigits));
        NKGridCell::set(grid().cell(totals, DeductionColumn), deductions.toQString(_decimalDigits));
        NKGridCell::set(grid().cell(totals, NetColumn), nets.toQString(_decimalDigits));
    }
    askComponent(sheetForm, QStringLiteral("SetTotal"), nets.toQString(_decimalDigits));
    followChanges(true);
}

// ---- Lines --------------------------------------------------------------------------------

QString FormPayrollExpensesDetail::tag(int row) const
{
    // The tag lies in a role of its own on the key cell, so a new line has one while its key is
    // still empty.
    const QStandardItem* key = grid().cell(row, KeyColumn);
    return key ? key->data(LineTagRole).toString() : QString();
}

QString FormPayrollExpensesDetail::localId(int row) const
{
    // Tag 2 gives "LID - pchPayrollExpensesDetail - 2". The retentions of a new line carry this
    // text, so a changed tag must be passed on to them.
    return QStringLiteral("LID - %1 - %2").arg(linesTable, tag(row));
}

void FormPayrollExpensesDetail::appendRow()
{
    followChanges(false);
    // New lines go on top, which keeps the totals row last. View row 0 is then the new line, and
    // rowOf turns it into the model's row for the tag.
    NKComponentBase::prependRow();
    if (QStandardItem* key = grid().cell(grid().rowOf(_proxyModel->index(0, KeyColumn)), KeyColumn))
        key->setData(QString::number(_nextTag++), LineTagRole);
    xdvPayrollExpensesDetail->setCurrentIndex(_proxyModel->index(0, ConceptColumn));
    followChanges(true);
}

void FormPayrollExpensesDetail::deleteRow()
{
    const int row = grid().rowOf(xdvPayrollExpensesDetail->currentIndex());
    // Asked before the row goes, because localId reads the tag from it.
    if (row >= 0 && row < grid().lineCount() && _currentAction == Adding)
        askRetentions(QStringLiteral("DeleteRetentions"), localId(row));
    NKComponentBase::deleteRow();
    // Also when no line is left the sheet's total follows the lines.
    recalculate();
}

void FormPayrollExpensesDetail::loadRetentions(const QModelIndex& index)
{
    const int row = grid().rowOf(index);
    if (row < 0 || row >= grid().lineCount() || grid().value(row, DocumentTypeColumn) != retentionType) {
        showRetentionsOf(QString());
        return;
    }
    // A stored line is known by its key, a new one by its local id.
    const QString key = grid().value(row, KeyColumn);
    showRetentionsOf(key.isEmpty() ? localId(row) : key);
}

// The retention lines show those of one line, or none for no line.
void FormPayrollExpensesDetail::showRetentionsOf(const QString& line)
{
    NKComponentBase* retentions = component(retentionsForm);
    if (!retentions)
        return;
    if (QSortFilterProxyModel* shown = retentions->componentProxyModel())
        shown->setFilterFixedString(line.isEmpty() ? noRetentions : line);
    retentions->processRequestExec(QStringLiteral("SetCurrentACD"), line);
}

QVariant FormPayrollExpensesDetail::askRetentions(const QString& request, const QVariant& argument)
{
    return askComponent(retentionsForm, request, argument);
}

void FormPayrollExpensesDetail::setAmountsEditable(bool editable)
{
    // Just the current line's two cells change; the other lines keep their state.
    const int row = grid().rowOf(xdvPayrollExpensesDetail->currentIndex());
    if (row < 0)
        return;
    for (int column : {AmountColumn, DeductionColumn}) {
        if (QStandardItem* cell = grid().cell(row, column))
            cell->setEditable(editable);
    }
}

// ---- Save ---------------------------------------------------------------------------------

// Each invoice line names the ledger record the sheet's save sends for it,
// the k-th invoice line the k-th record; the lines of type 3 are saved under
// their row's number, and their retentions are told so. A line's new number
// may be another line's tag, so the retentions move aside first and then
// to their lines' numbers.
void FormPayrollExpensesDetail::acceptFormPreCommit()
{
    if (_currentAction != Adding)
        return;
    followChanges(false);
    int invoice = 0;
    QList<QPair<int, QString>> moved;
    const QList<int> lines = grid().shownLines();
    for (int position = 0; position < lines.size(); ++position) {
        const int row = lines.at(position);
        const QString type = grid().value(row, DocumentTypeColumn);
        if (type == invoiceType) {
            // The counter moves on for lines of type 1 alone: types 1, 3, 1 give the first line
            // record 0 and the third line record 1, whatever their positions.
            NKGridCell::set(grid().cell(row, InvoiceColumn),
                            QStringLiteral("LID - txsPurchasesLedger - %1").arg(invoice++));
        } else if (type == retentionType && tag(row) != QString::number(position)) {
            // Three lines of type 3 with the tags 2, 1, 0 from the top show the need. The first
            // takes number 0, which is still the third line's tag. Moved straight there, its
            // retentions would mix with the third line's; set aside under "- moving", they wait
            // until that line has moved too.
            const QString aside = localId(row) + QStringLiteral(" - moving");
            askRetentions(QStringLiteral("ReplaceAPD"), QStringList{localId(row), aside});
            moved.append({row, aside});
            // Changed now, so that localId gives the new id when the second loop brings the
            // retentions back.
            grid().cell(row, KeyColumn)->setData(QString::number(position), LineTagRole);
        }
    }
    for (const auto& line : moved)
        askRetentions(QStringLiteral("ReplaceAPD"), QStringList{line.second, localId(line.first)});
    followChanges(true);
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormPayrollExpensesDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    static const QHash<QString, QString> columnNames{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyPayrollExpensesDetail")},
        {QStringLiteral("FLDPayrollExpenses"), QStringLiteral("codPayrollExpenses")},
        {QStringLiteral("FLDPurchaseConcept"), QStringLiteral("codPurchaseConcept")},
        {QStringLiteral("FLDDocumentType"), QStringLiteral("codDocumentType")},
        {QStringLiteral("FLDAmount"), QStringLiteral("fldRealTotal")},
        {QStringLiteral("FLDInvoice"), QStringLiteral("codInvoice")},
        {QStringLiteral("FLDNetAmount"), QStringLiteral("fldNetAmount")}};
    // Requests for a column name are answered from the table; the others go through the chain
    // below, and one that matches nothing gets an invalid QVariant.
    const QString column = columnNames.value(request);
    if (!column.isEmpty())
        return column;
    if (request == QLatin1String("DisableAmount") || request == QLatin1String("EnableAmount")) {
        setAmountsEditable(request == QLatin1String("EnableAmount"));
    } else if (request == QLatin1String("ChangeDocTypeToInvoice")) {
        const int row = grid().rowOf(_proxyModel->index(argument.toInt(), DocumentTypeColumn));
        if (row >= 0 && row < grid().lineCount()) {
            // Without this the new type would reach validateData, which marks the sheet as changed
            // and, on a new sheet, deletes the line's retentions.
            followChanges(false);
            grid().cell(row, DocumentTypeColumn)->setData(invoiceType, NKItemRoles::ValueRole);
            followChanges(true);
        }
    } else if (request == QLatin1String("Expense")) {
        // Here the argument is a line's tag, not its row. A tag that no line has falls through to
        // the invalid QVariant.
        for (int row : grid().shownLines()) {
            if (tag(row) == argument.toString())
                return grid().value(row, NetColumn);
        }
    } else if (request == QLatin1String("TotalPost")) {
        TKDouble total;
        for (int row : grid().shownLines()) {
            if (grid().value(row, DocumentTypeColumn) == laterInvoiceType)
                total = total + NKDecimalText::value(grid().value(row, LedgerNetColumn));
        }
        return total.toQString(_decimalDigits);
    } else if (request == QLatin1String("SetDetailEnabled")) {
        tbtAdd->setEnabled(argument.toBool());
        tbtDelete->setEnabled(argument.toBool());
    } else if (request == QLatin1String("SelectRow")) {
        xdvPayrollExpensesDetail->selectionModel()->setCurrentIndex(
            _proxyModel->index(argument.toInt(), ConceptColumn), QItemSelectionModel::ClearAndSelect);
    }
    return QVariant();
}

// ---- Check before saving ------------------------------------------------------------------

bool FormPayrollExpensesDetail::refuse(const QString& text)
{
    emit addLogEntry(text, WarningMessage);
    return false;
}

bool FormPayrollExpensesDetail::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (_currentAction == Deleting)
        return true;
    const QList<int> lines = grid().shownLines();
    if (lines.isEmpty())
        return refuse(tr("No es posible grabar sin ningún concepto de gasto"));
    for (int row : lines) {
        // Reads the net cell as recalculate left it. A negative net is refused as well: amount 50
        // with deduction 60 gives -10.
        if (!(NKDecimalText::value(grid().value(row, NetColumn)) > TKDouble(0)))
            return refuse(tr("No es posible grabar con gastos iguales a cero"));
    }
    return true;
}
