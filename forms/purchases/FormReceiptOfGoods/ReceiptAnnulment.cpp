#include "ReceiptAnnulment.h"

#include "FormReceiptOfGoods.h"
#include "NKDocumentArrival.h"
#include "NKFiscalMonth.h"
#include "NKMainWindowBase.h"
#include "NKPurchaseInvoice.h"
#include "NKRecordRights.h"
#include "NKSaveValue.h"
#include "NKShownRecord.h"
#include "NKSqlLiteral.h"

namespace {

const QString payableForm = QStringLiteral("FormAccountsPayable");
const QString pettyCashMovementForm = QStringLiteral("FormPettyCashMovement");
const QString movementForm = QStringLiteral("FormItemMovement");
const QString movementLinesForm = QStringLiteral("FormItemMovementDetail");
const QString batchForm = QStringLiteral("FormItemMovementDetailBatch");
const QString orderForm = QStringLiteral("FormPurchaseOrder");
const QString invoicesQuery = QStringLiteral("SELInvoices");
const QString openOrder = QStringLiteral("1");
// How long the annulment waits for the receipt's documents to arrive.
constexpr int documentsWaitMs = 30000;

} // namespace

ReceiptAnnulment::ReceiptAnnulment(FormReceiptOfGoods& receipt)
    : QObject(&receipt)
    , _receipt(receipt)
{
}

QString ReceiptAnnulment::keyOf(const DKForeignComponent* button)
{
    const QString key = button->currentValue().simplified();
    return key == QLatin1String("0") ? QString() : key;
}

// The documents the receipt's links name, in the order they are judged.
QList<ReceiptAnnulment::Document> ReceiptAnnulment::heldDocuments() const
{
    QList<Document> held;
    for (const Document& document : {Document{_receipt.xfcAccountPayable, payableForm},
                                     Document{_receipt.xfcPettyCashMovement, pettyCashMovementForm},
                                     Document{_receipt.xfcItemMovement, movementForm}}) {
        if (!keyOf(document.button).isEmpty())
            held << document;
    }
    return held;
}

bool ReceiptAnnulment::allowed(bool restore)
{
    // An annulled receipt stays annulled.
    if (restore)
        return false;
    if (!NKRecordRights(_receipt).mayAnnul()) {
        emit _receipt.addLogEntry(tr("No tiene permiso para anular la recepción"), NKComponentBase::WarningMessage);
        return false;
    }
    if (!NKFiscalMonth::isOpen(_receipt, _receipt.xdfDate->date(), _receipt.xdfDate))
        return false;
    if (!formsLoaded() || !findInvoices())
        return false;
    const bool result = documentsArrived() && documentsAgree();
    if (NKMainWindowBase* host = _receipt.mainWindow())
        host->openComponent(_receipt.componentName());
    return result;
}

// Every form the reversal writes must be there, and its keys whole numbers.
bool ReceiptAnnulment::formsLoaded()
{
    for (const Document& document : heldDocuments()) {
        if (!NKSaveValue::isRecordKey(keyOf(document.button))) {
            emit _receipt.addLogEntry(tr("La recepción nombra un documento no válido ('%1'); no se puede anular")
                                          .arg(keyOf(document.button)),
                                      NKComponentBase::WarningMessage);
            return false;
        }
        if (!_receipt.requiredComponent(document.form))
            return false;
    }
    if (!_receipt.requiredComponent(orderForm))
        return false;
    return keyOf(_receipt.xfcAccountPayable).isEmpty() || _receipt.requiredComponent(NKPurchaseInvoice::ledgerForm());
}

// The invoices of the receipt's payable name the receipt as their origin.
// A query that fails leaves them unknown: the annulment is refused rather
// than leaving them in force.
bool ReceiptAnnulment::findInvoices()
{
    _invoiceKeys.clear();
    if (keyOf(_receipt.xfcAccountPayable).isEmpty())
        return true;
    NKComponentBase* ledger = _receipt.component(NKPurchaseInvoice::ledgerForm());
    _invoicesAnswered = false;
    _receipt.selectRecordsXML(invoicesQuery, QStringLiteral("pkyPurchasesLedger"), ledger->dbTable(),
                              QStringLiteral("%1 = %2 AND %3 = %4")
                                  .arg(QStringLiteral("fldParentComponent"),
                                       NKSqlLiteral::quoted(_receipt.componentName()),
                                       QStringLiteral("cosComponentKey"),
                                       NKSqlLiteral::quoted(_receipt.xpkReceiptOfGoods->text().trimmed())),
                              QString(), QString(), true);
    if (_receipt.waitForCustomRequest(_receipt.customRequestNumber()) && _invoicesAnswered)
        return true;
    emit _receipt.addLogEntry(tr("No fue posible extraer las facturas de la recepción"),
                              NKComponentBase::FaultMessage);
    return false;
}

bool ReceiptAnnulment::takeAnswer(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName != invoicesQuery)
        return false;
    _invoicesAnswered = status != 0;
    _invoiceKeys.clear();
    for (const QString& row : rows) {
        const QString key = row.section(QLatin1Char('|'), 0, 0).trimmed();
        if (NKSaveValue::isRecordKey(key))
            _invoiceKeys << key;
    }
    return true;
}

// Each document the receipt names is loaded into its form (with the
// movement's lines), within a time limit; each form must then show the
// very record the receipt names.
bool ReceiptAnnulment::documentsArrived()
{
    const QList<Document> held = heldDocuments();
    if (held.isEmpty())
        return true;
    NKMainWindowBase* host = _receipt.mainWindow();
    // Each form is made ready before a record is loaded into it.
    for (const Document& document : held) {
        NKComponentBase* form = _receipt.component(document.form);
        form->activateInit();
        if (!_receipt.waitComponentInit(form)) {
            emit _receipt.addLogEntry(tr("El formulario '%1' no está listo; no se puede anular por ahora")
                                          .arg(document.form),
                                      NKComponentBase::WarningMessage);
            return false;
        }
    }
    NKDocumentArrival arrival(_receipt);
    for (const Document& document : held) {
        if (host)
            host->closeComponent(document.form);
        arrival.expect(document.form);
        if (document.form != movementForm)
            continue;
        for (const QString& name : {movementLinesForm, batchForm}) {
            if (NKComponentBase* lines = _receipt.component(name))
                arrival.expectLines(*lines);
        }
    }
    for (const Document& document : held)
        _receipt.showForeignComponent(document.button);
    if (!arrival.wait(documentsWaitMs)) {
        emit _receipt.addLogEntry(tr("No llegaron los documentos de la recepción; no se puede anular por ahora"),
                                  NKComponentBase::WarningMessage);
        return false;
    }
    for (const Document& document : held) {
        NKComponentBase* form = _receipt.component(document.form);
        if (!form || NKShownRecord::text(*form, 0) != keyOf(document.button)) {
            emit _receipt.addLogEntry(tr("El formulario '%1' no muestra el documento %2 de la recepción; no se puede "
                                         "anular por ahora")
                                          .arg(document.form, keyOf(document.button)),
                                      NKComponentBase::WarningMessage);
            return false;
        }
    }
    return true;
}

bool ReceiptAnnulment::documentsAgree()
{
    for (const Document& document : heldDocuments()) {
        if (!_receipt.component(document.form)->enableDisableValidation(false, true))
            return false;
    }
    return true;
}

QString ReceiptAnnulment::orderReopening()
{
    const QString order = _receipt.xftPurchaseOrder->currentValue().trimmed();
    NKComponentBase* orders = _receipt.component(orderForm);
    // A receipt without an order leaves every order as it is.
    if (!orders || !NKSaveValue::isRecordKey(order))
        return QString();
    const auto column = [orders](const char* request) {
        return orders->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    return orders->editRecord({{order, openOrder}}, {column("FLDKey"), column("FLDStatus")}, QString(), false);
}

// The framework annuls the documents the receipt links; their forms add
// what their own annulment gives back (the box's cash, the stock).
QStringList ReceiptAnnulment::reversals(bool restore)
{
    QStringList blocks;
    for (const Document& document : heldDocuments()) {
        if (NKComponentBase* form = _receipt.component(document.form))
            blocks << form->enableDisablePreCommitBlocks(restore);
    }
    blocks << orderReopening();
    // "-1" leaves a modifier as it is.
    const QStringList annulled{QStringLiteral("0"),  QStringLiteral("-1"), QStringLiteral("-1"),
                               QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
    if (NKComponentBase* ledger = _receipt.component(NKPurchaseInvoice::ledgerForm())) {
        for (const QString& key : qAsConst(_invoiceKeys))
            blocks << ledger->changeModifiersXML(key, annulled, false);
    }
    if (NKMainWindowBase* host = _receipt.mainWindow()) {
        for (const Document& document : heldDocuments())
            host->closeComponent(document.form);
    }
    blocks.removeAll(QString());
    return blocks;
}
