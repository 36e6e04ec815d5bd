#include "SalesNoteAnnulment.h"

#include "FormSalesNote.h"
#include "NKAccountEntryGenerator.h"
#include "NKCheckStatus.h"
#include "NKCounterfoilUpdates.h"
#include "NKDocumentArrival.h"
#include "NKInvoiceLedger.h"
#include "NKItemRoles.h"
#include "NKLedgerRecord.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QDate>
#include <QSortFilterProxyModel>

namespace {

const QString orderNoteForm = QStringLiteral("FormOrderNote");
const QString numbersForm = QStringLiteral("FormOrderNoteCounterfoilDetail");
const QString booksForm = QStringLiteral("FormOrderNoteCounterfoil");
const QString contractForm = QStringLiteral("FormVehicleContract");
const QString contractLinesForm = QStringLiteral("FormSalesNoteVehicleContract");
const QString companyForm = QStringLiteral("FormCompany");
const QString salesLedgerForm = QStringLiteral("FormSalesLedger");
const QString movementForm = QStringLiteral("FormItemMovement");
const QString movementLinesForm = QStringLiteral("FormItemMovementDetail");
const QString batchForm = QStringLiteral("FormItemMovementDetailBatch");
const QString checkForm = NKCheckStatus::checkForm();
const QString stockForm = QStringLiteral("FormItemMovementConsolidated");
const QString orderNoteNumberQuery = QStringLiteral("SELAnnulledOrderNoteNumber");
// The order note's number column: the counterfoil number it used.
const QString orderNoteNumberColumn = QStringLiteral("fldNumber");
// An order note in force.
const QString openOrderNoteStatus = QStringLiteral("1");
// How long the annulment waits for the records of the note's documents.
constexpr int documentsWaitMs = 30000;

QString columnOf(NKComponentBase* form, const char* request)
{
    return form->processRequestExec(QLatin1String(request), QVariant()).toString();
}

QString whereKey(const QString& column, const QString& key)
{
    return QStringLiteral("%1 = %2").arg(column, NKSqlLiteral::quoted(key));
}

} // namespace

SalesNoteAnnulment::SalesNoteAnnulment(FormSalesNote& note)
    : QObject(&note)
    , _note(note)
{
}

// ---- What the note holds ----------------------------------------------------------------

// A button holds a document when its key is neither empty nor "0".
bool SalesNoteAnnulment::holds(const DKForeignComponent* button)
{
    const QString key = button->currentValue().simplified();
    return !key.isEmpty() && key != QLatin1String("0");
}

// The key of the billed order note, when it is a whole number; empty when
// the note billed none.
QString SalesNoteAnnulment::orderNoteKey() const
{
    const QString key = _note.xftOrderNote->currentValue().simplified();
    return NKSaveValue::isWholeNumber(key) && key != QLatin1String("0") ? key : QString();
}

QString SalesNoteAnnulment::contractKey() const
{
    const QString key = _note.xftVehicleContract->currentValue().simplified();
    return NKSaveValue::isWholeNumber(key) && key != QLatin1String("0") ? key : QString();
}

bool SalesNoteAnnulment::hasContractLines() const
{
    NKComponentBase* lines = _note.component(contractLinesForm);
    const QSortFilterProxyModel* grid = lines ? lines->componentProxyModel() : nullptr;
    return grid && grid->rowCount() > 0;
}

// The payment document's form, as the note's type named it when the note
// was shown; empty when the note holds no payment document.
QString SalesNoteAnnulment::paymentForm() const
{
    return holds(_note.xfcMovement) ? _note.xfcMovement->foreignComponentName() : QString();
}

// The net total the note was stored with: what its save added is what
// the annulment takes back. Its lines shown again may round a typed
// discount to a percent (1.23 of 1000 shown as 0.12 %, 1.20).
QString SalesNoteAnnulment::netAmount(int decimals) const
{
    const QModelIndex record = _note._currentIndex;
    const int column = _note.headerFieldsMap(QStringLiteral("fldNetTotal"));
    const QString stored = record.isValid() && column > 0
        ? record.sibling(record.row(), column).data(NKItemRoles::ValueRole).toString()
        : _note.xrfNetTotal->text();
    return NKInvoiceLedger::amount(stored).toQString(decimals);
}

// ---- The check ----------------------------------------------------------------------------

bool SalesNoteAnnulment::allowed(bool restore)
{
    // An annulled note stays annulled.
    if (restore)
        return false;
    if (!NKLedgerRecord::monthIsOpen(_note, _note.xdfDate->date())) {
        _note.xdfDate->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!formsLoaded() || !readOrderNoteNumber() || !checkFormReady())
        return false;
    closeDocumentWindows();
    const bool result = documentsArrived() && documentsAgree();
    if (NKMainWindowBase* host = _note.mainWindow())
        host->openComponent(_note.componentName());
    return result;
}

// Every form that the reversal writes must be there: without one of them
// the note would be annulled with something of its save left standing. The
// user is told which form is missing.
bool SalesNoteAnnulment::formsLoaded()
{
    QStringList needed{companyForm};
    if (holds(_note.xfcInvoice))
        needed << salesLedgerForm;
    if (holds(_note.xfcItemMovement))
        needed << movementForm;
    if (!paymentForm().isEmpty())
        needed << paymentForm();
    if (!orderNoteKey().isEmpty())
        needed << orderNoteForm << numbersForm;
    if (hasContractLines() || !contractKey().isEmpty())
        needed << contractForm;
    for (const QString& name : qAsConst(needed)) {
        if (!_note.requiredComponent(name))
            return false;
    }
    return true;
}

// The counterfoil number that the billed order note used, read from the
// server: a stored note knows only the order note's key.
bool SalesNoteAnnulment::readOrderNoteNumber()
{
    _orderNoteNumber.clear();
    const QString key = orderNoteKey();
    if (key.isEmpty())
        return true;
    NKComponentBase* orders = _note.component(orderNoteForm);
    _note.selectRecordsXML(orderNoteNumberQuery, orderNoteNumberColumn, orders->dbTable(),
                           whereKey(columnOf(orders, "FLDKey"), key), QString(), QString(), true);
    // A dropped connection or a closed window leaves the number unknown.
    _note.waitForCustomRequest(_note.customRequestNumber());
    if (!_orderNoteNumber.isEmpty())
        return true;
    emit _note.addLogEntry(tr("No se encontró la nota de pedido %1; no se puede anular la nota de venta").arg(key),
                           NKComponentBase::WarningMessage);
    return false;
}

bool SalesNoteAnnulment::takeAnswer(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName != orderNoteNumberQuery)
        return false;
    const QString number = status != 0 ? rows.value(0).section(QLatin1Char('|'), 0, 0).simplified() : QString();
    _orderNoteNumber = NKSaveValue::isWholeNumber(number) ? number : QString();
    return true;
}

// The windows of the entry, the stock and the ledger show what the
// annulment changes: they are closed.
void SalesNoteAnnulment::closeDocumentWindows()
{
    NKMainWindowBase* host = _note.mainWindow();
    if (!host)
        return;
    for (const QString& name : {NKAccountEntryGenerator::entryForm(), stockForm, salesLedgerForm})
        host->closeComponent(name);
}

// Loads the payment document and the item movement with its lines into
// their forms, which then judge their own annulment; false, with the user
// told, when they did not all come in time.
bool SalesNoteAnnulment::documentsArrived()
{
    NKDocumentArrival arrival(_note);
    const QString payment = paymentForm();
    if (!payment.isEmpty())
        arrival.expect(payment);
    if (holds(_note.xfcItemMovement)) {
        arrival.expect(movementForm);
        for (const QString& name : {movementLinesForm, batchForm}) {
            if (NKComponentBase* lines = _note.component(name))
                arrival.expectLines(*lines);
        }
    }
    if (!payment.isEmpty())
        _note.showForeignComponent(_note.xfcMovement);
    if (holds(_note.xfcItemMovement))
        _note.showForeignComponent(_note.xfcItemMovement);
    if (arrival.wait(documentsWaitMs))
        return true;
    emit _note.addLogEntry(tr("No llegaron los documentos de la nota de venta; no se puede anular por ahora"),
                           NKComponentBase::WarningMessage);
    return false;
}

// The item movement, the check's status and the payment document, in
// this order; each document form tells the user why it refuses.
bool SalesNoteAnnulment::documentsAgree()
{
    if (holds(_note.xfcItemMovement) && !_note.component(movementForm)->enableDisableValidation(false, true))
        return false;
    const QString payment = paymentForm();
    if (payment.isEmpty())
        return true;
    if (NKMainWindowBase* host = _note.mainWindow())
        host->closeComponent(payment);
    if (payment == checkForm && !checkRegistered())
        return false;
    return _note.component(payment)->enableDisableValidation(false, true);
}

// The check's form is made ready before the check is loaded into it (being
// made ready prepares a new record), and here, where a refusal still sends
// nothing: the reversal writes the check's status through it.
bool SalesNoteAnnulment::checkFormReady()
{
    if (paymentForm() != checkForm)
        return true;
    NKComponentBase* check = _note.component(checkForm);
    check->activateInit();
    return _note.waitComponentInit(check);
}

bool SalesNoteAnnulment::checkRegistered()
{
    if (_note.component(checkForm)->processRequestExec(QStringLiteral("IsRegistered"), QVariant()).toBool())
        return true;
    emit _note.addLogEntry(tr("El cheque cambió de estado, ya no es posible anular"), NKComponentBase::WarningMessage);
    return false;
}

// ---- The reversal -------------------------------------------------------------------------

QStringList SalesNoteAnnulment::reversals()
{
    QStringList blocks = orderNoteReversal();
    blocks << headerContractReversal() << contractLinesReversal() << totalSoldReversal() << invoiceReversal();
    closeDocumentWindows();
    blocks << itemMovementReversal() << paymentReversal();
    blocks.removeAll(QString());
    return blocks;
}

// The order note is in force again and not used by a note; its counterfoil
// number is in use again from today. A number moved to another book left a
// dead line (status 6) in its first book, which stays dead.
QStringList SalesNoteAnnulment::orderNoteReversal()
{
    const QString key = orderNoteKey();
    NKComponentBase* orders = _note.component(orderNoteForm);
    NKComponentBase* numbers = _note.component(numbersForm);
    if (key.isEmpty() || _orderNoteNumber.isEmpty() || !orders || !numbers)
        return {};
    const QString keyColumn = columnOf(orders, "FLDKey");
    QStringList blocks{orders->editRecord({{key, QStringLiteral("0"), openOrderNoteStatus}},
                                          {keyColumn, columnOf(orders, "FLDIsModified"), columnOf(orders, "FLDStatus")},
                                          whereKey(keyColumn, key), false)};
    if (NKComponentBase* books = _note.component(booksForm))
        books->activateInit();
    blocks << NKCounterfoilUpdates::numberUsed(_note, _orderNoteNumber, openOrderNoteStatus);
    return blocks;
}

// A note that names one contract in its header and has no contract lines
// gives that contract its net total back. The server subtracts it from the
// stored billed total, so a billing of the contract made meanwhile stays.
QString SalesNoteAnnulment::headerContractReversal()
{
    const QString key = contractKey();
    NKComponentBase* contracts = _note.component(contractForm);
    if (key.isEmpty() || hasContractLines() || !contracts)
        return QString();
    const QString keyColumn = columnOf(contracts, "FLDKey");
    const QString totalBilledColumn = columnOf(contracts, "FLDTotalBilled");
    return contracts->editRecord(
        {{key, QStringLiteral("%1 - %2").arg(totalBilledColumn, netAmount(_note._amountDigits)), QStringLiteral("0")}},
        {keyColumn, totalBilledColumn, columnOf(contracts, "FLDBilled")}, whereKey(keyColumn, key), false);
}

QString SalesNoteAnnulment::contractLinesReversal()
{
    if (!_note.component(contractForm))
        return QString();
    return _note.askComponent(contractLinesForm, QStringLiteral("AnnulmentUpdates")).toString();
}

// The save added the net total to the client's total sold.
QString SalesNoteAnnulment::totalSoldReversal()
{
    const QString client = _note.xftClient->currentValue().simplified();
    NKComponentBase* companies = _note.component(companyForm);
    if (!companies || !NKSaveValue::isWholeNumber(client))
        return QString();
    return companies->editRecord({{client, QStringLiteral("fldTotalSold - %1").arg(netAmount(10))}},
                                 {QStringLiteral("pkyCompany"), QStringLiteral("fldTotalSold")}, QString(), false);
}

QString SalesNoteAnnulment::invoiceReversal()
{
    const QString invoice = _note.xfcInvoice->currentValue().simplified();
    NKComponentBase* ledger = _note.component(salesLedgerForm);
    if (!holds(_note.xfcInvoice) || !ledger || !NKSaveValue::isWholeNumber(invoice))
        return QString();
    return ledger->editRecord({{invoice, NKInvoiceLedger::statusCode(NKInvoiceLedger::SalesStatus::Annulled)}},
                              {QStringLiteral("pkySalesLedger"), QStringLiteral("codStatus")}, QString(), false);
}

// The movement gives its goods back to the warehouse.
QStringList SalesNoteAnnulment::itemMovementReversal()
{
    NKComponentBase* movement = _note.component(movementForm);
    if (!holds(_note.xfcItemMovement) || !movement)
        return {};
    return movement->enableDisablePreCommitBlocks(false);
}

// A check is given back (status 6); every payment document adds its own
// reversal.
QStringList SalesNoteAnnulment::paymentReversal()
{
    const QString payment = paymentForm();
    NKComponentBase* document = payment.isEmpty() ? nullptr : _note.component(payment);
    if (!document)
        return {};
    if (NKMainWindowBase* host = _note.mainWindow())
        host->closeComponent(payment);
    QStringList blocks;
    const QString key = _note.xfcMovement->currentValue().simplified();
    if (payment == checkForm)
        blocks << NKCheckStatus::update(*document, key, NKCheckStatus::annulled());
    blocks << document->enableDisablePreCommitBlocks(false);
    return blocks;
}
