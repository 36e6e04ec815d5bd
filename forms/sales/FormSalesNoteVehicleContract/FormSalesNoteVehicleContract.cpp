/*
 * Keeps the contracts that a sales note bills, one grid line per contract with the amount to bill
 * from it. A search for a contract is sent as a server request, and setForeignKey takes the answer
 * and either fills the line or marks it refused. The first line decides the client that the other
 * lines must match, and it passes its client and observations on to the note. Before a save, the
 * sum of the amounts is compared with the note's net total. On request, the lines are turned into
 * update statements that add their amounts to the contracts' billed totals, or take them off again
 * for an annulment.
 */
#include "FormSalesNoteVehicleContract.h"

#include "DKDetailView.h"
#include "LKForeignText.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKInvoiceLedger.h"
#include "NKItemRoles.h"
#include "NKRequestWriter.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

const QString noteForm = QStringLiteral("FormSalesNote");
const QString contractForm = QStringLiteral("FormVehicleContract");
// Kept as an int, which is why setEditable converts it back to EditTriggers before handing it to
// the view.
constexpr int editTriggers = QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::EditKeyPressed;
constexpr int amountWidth = 100;
// Used for the amount cell, for the amount in the updates and for the mismatch message, so that
// the three carry the same precision; only the label of a contract is cut to 2 decimals.
constexpr int amountDecimals = 10;

// Positions of a contract's record as the server answers its search.
enum ContractField { FirstLabel = 1, SecondLabel = 2, Client = 4, Total = 34, Billed = 35, BilledFlag = 45,
                     Observations = 47 };

} // namespace

int FormSalesNoteVehicleContract::componentType()
{
    return Detail;
}

QIcon FormSalesNoteVehicleContract::icon()
{
    return QIcon();
}

QString FormSalesNoteVehicleContract::title()
{
    return tr("Contratos De Notas De Venta");
}

QString FormSalesNoteVehicleContract::componentName()
{
    return QStringLiteral("FormSalesNoteVehicleContract");
}

QString FormSalesNoteVehicleContract::dbTable()
{
    return QStringLiteral("slsSalesNoteVehicleContract");
}

QString FormSalesNoteVehicleContract::masterComponent() const
{
    return noteForm;
}

void FormSalesNoteVehicleContract::uiSetup()
{
    setupUi(this);
}

// Both requests return SQL text built from the grid as it stands at the moment of the call and
// change nothing here. Any other request gets an invalid QVariant.
QVariant FormSalesNoteVehicleContract::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    if (request == QLatin1String("BilledUpdates"))
        return billedUpdates();
    if (request == QLatin1String("AnnulmentUpdates"))
        return annulmentUpdates();
    return QVariant();
}

// ---- Cells ------------------------------------------------------------------------------

NKComponentBase* FormSalesNoteVehicleContract::contracts() const
{
    return component(contractForm);
}

// Counts the rows of the proxy, so row numbers throughout the class are those of the grid as
// shown. Without a proxy there are no rows, which lets the loops and the check before saving run
// harmlessly.
int FormSalesNoteVehicleContract::rows() const
{
    return _proxyModel ? _proxyModel->rowCount() : 0;
}

// Row and column are proxy positions and must be mapped to the source before the item can be
// fetched. A row outside the grid gives null, and so does a column outside it, because its index
// is invalid. Callers have to test the result.
QStandardItem* FormSalesNoteVehicleContract::cell(int row, int column) const
{
    if (!_proxyModel || row < 0 || row >= rows())
        return nullptr;
    return _objectModel->itemFromIndex(_proxyModel->mapToSource(_proxyModel->index(row, column)));
}

// Reads the stored value, not the text on display: for a contract line that is the key, while the
// text is a label. A cell that does not exist reads as an empty string.
QString FormSalesNoteVehicleContract::value(int row, int column) const
{
    const QStandardItem* found = cell(row, column);
    return found ? found->data(NKItemRoles::ValueRole).toString() : QString();
}

// Writes only the mark and the text, never ValueRole, so callers can build the message from
// value() first. The message lands in the contract cell whichever cell was being edited.
void FormSalesNoteVehicleContract::refuse(int row, const QString& display)
{
    if (QStandardItem* found = cell(row, ContractColumn)) {
        NKGridCell::mark(found, false);
        found->setText(display);
    }
}

void FormSalesNoteVehicleContract::accept(int row, const QString& key, const QStringList& record)
{
    // What is left to bill is the total less what was billed before: with a total of 500 and 120
    // billed, the line proposes 380.
    const TKDouble toBill = NKInvoiceLedger::amount(record.value(Total)) - NKInvoiceLedger::amount(record.value(Billed));
    QStandardItem* contract = cell(row, ContractColumn);
    QStandardItem* amount = cell(row, AmountColumn);
    if (!contract || !amount)
        return;
    // Both cells are marked valid again, since an earlier refusal may have left its mark on the
    // line.
    for (QStandardItem* judged : {contract, amount})
        NKGridCell::mark(judged, true);
    contract->setData(key, NKItemRoles::ValueRole);
    contract->setText(QStringLiteral("%1 - %2").arg(record.value(FirstLabel), record.value(SecondLabel))
                      + tr(" -- A facturar: ") + toBill.toQString(2));
    const QString amountText = toBill.toQString(amountDecimals);
    // Value and text get the same string, so the sum and the updates, which read the value, work
    // with the figure the user sees.
    amount->setData(amountText, NKItemRoles::ValueRole);
    amount->setText(amountText);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormSalesNoteVehicleContract::createUIPost()
{
    _contractClient.clear();
    connect(tbtAdd, &QToolButton::clicked, this, &FormSalesNoteVehicleContract::appendRow);
    connect(tbtDelete, &QToolButton::clicked, this, &FormSalesNoteVehicleContract::deleteRow);
    if (QStandardItem* header = _objectModel->horizontalHeaderItem(AmountColumn))
        header->setData(QStringLiteral("1"), NKItemRoles::ReadOnlyRole);
    // The contract column takes the width the amount leaves: a view 640 wide gives it 540. In a
    // view narrower than the amount column the difference is negative and is raised to 0.
    xdvSalesNoteVehicleContract->setColumnWidth(ContractColumn,
                                                qMax(0, xdvSalesNoteVehicleContract->width() - amountWidth));
    xdvSalesNoteVehicleContract->setColumnWidth(AmountColumn, amountWidth);
    if (LKForeignText* contractEditor = _foreignTextDelegates.value(ContractColumn)) {
        contractEditor->setForeignKeyWidth(140);
        contractEditor->setUnique(true);
    }
}

// Grid editing and the two buttons are switched together, so that a locked grid cannot gain or
// lose lines through the buttons either.
void FormSalesNoteVehicleContract::setEditable(bool editable)
{
    xdvSalesNoteVehicleContract->setEditTriggers(editable ? QAbstractItemView::EditTriggers(editTriggers)
                                                          : QAbstractItemView::NoEditTriggers);
    tbtAdd->setEnabled(editable);
    tbtDelete->setEnabled(editable);
}

void FormSalesNoteVehicleContract::addSetupConf()
{
    setEditable(true);
}

// A stored note keeps its contracts as they were read.
void FormSalesNoteVehicleContract::editSetupConf() {}

// Once a stored record fills the grid it is locked; addSetupConf opens it again for a new note.
void FormSalesNoteVehicleContract::fillModelPost()
{
    setEditable(false);
}

// ---- Choosing a contract ----------------------------------------------------------------

void FormSalesNoteVehicleContract::preShowSearchPanel(DKForeignTextField* foreignText)
{
    Q_UNUSED(foreignText)
    if (NKComponentBase* found = contracts())
        found->processRequestExec(QStringLiteral("BrowseNotBilled"), QVariant());
}

void FormSalesNoteVehicleContract::searchRecordXMLDelegate(const QString& filter, const QString& foreignComponentName,
                                                           const QString& position, const QString& key,
                                                           bool sendToServer)
{
    NKComponentBase* foreign = component(foreignComponentName);
    if (!filter.simplified().isEmpty()) {
        // A filter that is not blank is the name of a request, run on the foreign form with the
        // key as its argument. An empty or false answer refuses the line and nothing is sent; a
        // foreign form that is not found counts as an empty answer.
        const QVariant answer = foreign ? foreign->processRequestExec(filter, key) : QVariant();
        if (answer.toString().isEmpty() || !answer.toBool()) {
            const QStringList cellAt = position.split(QLatin1Char(','));
            const int row = cellAt.value(0).toInt();
            refuse(row, value(row, cellAt.value(1).toInt()) + tr(" - No Válido"));
            return;
        }
    }
    // The position travels as SenderWidget, in the "row,column" form that setForeignKey splits to
    // find the line again.
    const NKRequestElements children{
        {QStringLiteral("SenderWidget"), position},
        {QStringLiteral("Table"), foreign ? foreign->dbTable() : QString()},
        {QStringLiteral("Key"), key},
        {QStringLiteral("Role"), QStringLiteral("Complete")},
    };
    if (sendToServer)
        emit actionRequest(NKRequestWriter::action(NKRequestWriter::Document, QStringLiteral("RuradaDBSearch"),
                                                   componentName(), children, NKRequestWriter::NameFirst));
}

void FormSalesNoteVehicleContract::setForeignKey(const QString& status, const QString& row,
                                                 const QString& senderWidget, const QString& key,
                                                 const QString& role, const QString& rowModifiers)
{
    Q_UNUSED(role)
    Q_UNUSED(rowModifiers)
    const QStringList position = senderWidget.split(QLatin1Char(','));
    // Both parts must be numbers, since toInt gives 0 on failure and a malformed position would
    // otherwise be taken for the first row.
    bool rowRead = false;
    bool columnRead = false;
    const int line = position.value(0).toInt(&rowRead);
    const int column = position.value(1).toInt(&columnRead);
    if (!rowRead || !columnRead || column != ContractColumn)
        return;
    if (!cell(line, ContractColumn)) {
        emit addLogEntry(tr("No se pudo encontrar ForeignTextField '%1'").arg(senderWidget), FaultMessage);
        return;
    }
    if (status != QLatin1String("1")) {
        refuse(line, value(line, ContractColumn) + tr(" - No válido"));
        return;
    }
    // This local hides the constant of the same name, which holds the form's component name;
    // contracts() is what uses the constant.
    NKComponentBase* contractForm = contracts();
    if (!contractForm) {
        refuse(line, value(line, ContractColumn) + tr(" - No válido"));
        emit addLogEntry(tr("No se encuentra el formulario de contratos de vehículos"), FaultMessage);
        return;
    }
    contractForm->activateInit();
    waitComponentInit(contractForm);
    const QStringList record = row.split(QLatin1Char('|'));
    if (line == 0) {
        _contractClient = record.value(Client);
    } else if (record.value(Client) != _contractClient) {
        refuse(line, tr(" - Contrato tiene un cliente diferente"));
        return;
    }
    // A contract already billed is refused only while a note is being added. A missing or empty
    // flag reads as 0, that is, not billed.
    if (record.value(BilledFlag).toLongLong() != 0 && _currentAction == Adding) {
        refuse(line, value(line, ContractColumn) + tr(" - Contrato ya ha sido facturado"));
        return;
    }
    accept(line, key, record);
    if (line == 0) {
        processRequest(noteForm, QStringLiteral("SetClient"), _contractClient);
        processRequest(noteForm, QStringLiteral("SetObservations"), record.value(Observations));
    }
}

// ---- The check before saving ------------------------------------------------------------

TKDouble FormSalesNoteVehicleContract::amountSum() const
{
    TKDouble sum(0.0);
    for (int row = 0; row < rows(); ++row)
        sum = sum + NKInvoiceLedger::amount(value(row, AmountColumn));
    return sum;
}

// A note without contracts passes at once, and its net total is not asked for. Otherwise the sum
// may differ slightly from the net: 100.00 in contracts against a net of 100.05 gives -0.05 and
// passes, while 100.00 against 99.80 gives 0.20 and stops the save.
bool FormSalesNoteVehicleContract::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (rows() == 0)
        return true;
    const TKDouble sum = amountSum();
    const QString netText = processRequest(noteForm, QStringLiteral("NetTotal"), QVariant()).toString();
    const TKDouble difference = sum - NKInvoiceLedger::amount(netText);
    // The bounds are the binary doubles nearest to one tenth, a hair beyond it.
    if (difference >= TKDouble(0.1) || difference < TKDouble(-0.1)) {
        emit addLogEntry(tr("Monto de la factura difiere del total de los contratos seleccionados"), WarningMessage);
        emit addLogEntry(tr(" -- Monto de la factura: %1. Monto total de contratos: %2. DIFERENCIA: %3")
                             .arg(netText, sum.toQString(amountDecimals), difference.toQString(amountDecimals)),
                         WarningMessage);
        return false;
    }
    return true;
}

// ---- Updates of the contracts -----------------------------------------------------------

QString FormSalesNoteVehicleContract::contractUpdate(NKComponentBase* contractForm, const QString& key,
                                                     const QString& totalBilled, const QString& billed) const
{
    // The column names are asked from the contract form, so this class does not repeat them.
    const QString keyColumn = contractForm->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString();
    // The billed total goes in unquoted because it is an expression for the server to compute; the
    // key and the flag are quoted as literals.
    return contractForm->editRecord(
        {{NKSqlLiteral::quoted(key), totalBilled, NKSqlLiteral::quoted(billed)}},
        {keyColumn, contractForm->processRequestExec(QStringLiteral("FLDTotalBilled"), QVariant()).toString(),
         contractForm->processRequestExec(QStringLiteral("FLDBilled"), QVariant()).toString()},
        QStringLiteral("%1 = %2").arg(keyColumn, NKSqlLiteral::quoted(key)), false);
}

// Each listed contract takes its line's amount on the total billed the
// server stores, as the annulment takes it off: a billing made meanwhile
// by another till is added to, and refused by the server once the contract
// is billed whole.
QString FormSalesNoteVehicleContract::billedUpdates() const
{
    return amountUpdates(QStringLiteral("+"), QStringLiteral("1"));
}

// Mirrors billedUpdates: the same amounts are subtracted and the billed flag goes back to 0.
QString FormSalesNoteVehicleContract::annulmentUpdates() const
{
    return amountUpdates(QStringLiteral("-"), QStringLiteral("0"));
}

QString FormSalesNoteVehicleContract::amountUpdates(const QString& sign, const QString& billed) const
{
    NKComponentBase* contractForm = contracts();
    if (!contractForm)
        return QString();
    const QString totalBilledColumn =
        contractForm->processRequestExec(QStringLiteral("FLDTotalBilled"), QVariant()).toString();
    QString updates;
    for (int row = 0; row < rows(); ++row) {
        const QString key = value(row, ContractColumn).trimmed();
        const QString amount = value(row, AmountColumn).trimmed();
        // A line without a whole-number key or a numeric amount, such as one just added and still
        // empty, adds no update and does not stop the others.
        if (!NKSaveValue::isWholeNumber(key) || !NKDecimalText::isNumber(amount))
            continue;
        // For key 12 and amount 150.5, a billing sets the column to itself plus 150.5 and the flag
        // to 1, on the row whose key is 12. The statements of all lines are joined into one
        // string.
        updates += contractUpdate(contractForm, key,
                                  QStringLiteral("%1 %2 %3")
                                      .arg(totalBilledColumn, sign, NKDecimalText::canonical(amount, amountDecimals)),
                                  billed);
    }
    return updates;
}
