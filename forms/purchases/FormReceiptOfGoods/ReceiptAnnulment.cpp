/*
 * Decides whether a receipt of goods may be annulled and builds the request fragments that annul
 * it. allowed() stops at the first check that refuses: rights, fiscal month, loaded forms, the
 * server's answers, then the consent of the linked documents. The answers reach takeAnswer() while
 * findOwnRecords() waits, and are kept by query and column in _ownRecords. reversals() reads them
 * from there, so allowed() has to run before it.
 */
#include "ReceiptAnnulment.h"

#include "FormReceiptOfGoods.h"
#include "NKAccountEntryGenerator.h"
#include "NKCashPayment.h"
#include "NKDocumentArrival.h"
#include "NKFiscalMonth.h"
#include "NKMainWindowBase.h"
#include "NKPurchaseInvoice.h"
#include "NKRecordRights.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

namespace {

const QString payableForm = QStringLiteral("FormAccountsPayable");
const QString pettyCashMovementForm = QStringLiteral("FormPettyCashMovement");
const QString movementForm = QStringLiteral("FormItemMovement");
const QString orderForm = QStringLiteral("FormPurchaseOrder");
const QString invoicesQuery = QStringLiteral("SELInvoices");
const QString paymentsQuery = QStringLiteral("SELReceiptPayment");
const QString openOrder = QStringLiteral("1");
// How long the annulment waits for the receipt's documents to arrive.
constexpr int documentsWaitMs = 30000;

} // namespace

ReceiptAnnulment::ReceiptAnnulment(FormReceiptOfGoods& receipt)
    : QObject(&receipt)
    , _receipt(receipt)
{
}

// A link whose value is "0" counts as no link, so both " 0 " and an empty value give an empty key,
// while " 15 " gives "15". The rest of the class tests isEmpty() on this result to tell whether a
// document is held.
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
    // Has to come before the queries: they call dbTable() on the ledger and payment forms without
    // testing the pointer, and formsLoaded() is what refuses when one of them is missing.
    if (!formsLoaded())
        return false;
    // The invoices of the receipt's payable, the payment of its cash.
    if (!keyOf(_receipt.xfcAccountPayable).isEmpty()
        && !findOwnRecords(invoicesQuery, _receipt.component(NKPurchaseInvoice::ledgerForm())->dbTable(),
                           {QStringLiteral("pkyPurchasesLedger")}))
        return false;
    // Column 0 of this answer holds the payments and column 1 their account entries; reversals()
    // reads them by those positions, so the order of the two names matters.
    if (!keyOf(_receipt.xfcPettyCashMovement).isEmpty()
        && !findOwnRecords(paymentsQuery, _receipt.component(NKCashPayment::paymentForm())->dbTable(),
                           {QStringLiteral("pkyPayment"), QStringLiteral("codAccountEntry")}))
        return false;
    const bool result = documentsAgree();
    // Runs whether or not the documents agreed; the result is kept in a variable so that the
    // receipt's form is opened again before returning.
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
    // A cash receipt also needs the payment and entry forms, because reversals() skips a record
    // whose form is not there and would leave it in force.
    if (!keyOf(_receipt.xfcPettyCashMovement).isEmpty()
        && (!_receipt.requiredComponent(NKCashPayment::paymentForm())
            || !_receipt.requiredComponent(NKAccountEntryGenerator::entryForm())))
        return false;
    return keyOf(_receipt.xfcAccountPayable).isEmpty() || _receipt.requiredComponent(NKPurchaseInvoice::ledgerForm());
}

// A query that fails leaves the records unknown: the annulment is refused
// rather than leaving them in force.
bool ReceiptAnnulment::findOwnRecords(const QString& query, const QString& table, const QStringList& columns)
{
    // The last answer to this query goes first, so that a request without an answer leaves no keys
    // of an earlier one behind.
    _ownRecords.remove(query);
    // Set before the request is sent: takeAnswer() recognises the answer by this name and turns
    // away others.
    _pendingQuery = query;
    _answered = false;
    _receipt.selectRecordsXML(query, columns.join(QStringLiteral(", ")), table,
                              QStringLiteral("fldParentComponent = %1 AND cosComponentKey = %2 AND sysEnabled = 1")
                                  .arg(NKSqlLiteral::quoted(_receipt.componentName()),
                                       NKSqlLiteral::quoted(_receipt.xpkReceiptOfGoods->text().trimmed())),
                              QString(), QString(), true);
    // Both conditions count: the wait has to end well, and the answer must have come through
    // takeAnswer() with a status other than 0. An answer without rows passes, and means that no
    // such records were found.
    if (_receipt.waitForCustomRequest(_receipt.customRequestNumber()) && _answered)
        return true;
    emit _receipt.addLogEntry(tr("No fue posible extraer los documentos de la recepción"),
                              NKComponentBase::FaultMessage);
    return false;
}

QStringList ReceiptAnnulment::ownRecords(const QString& query, int column) const
{
    // A query not asked, or a column no row filled, gives an empty list, so reversals() can loop
    // over it without a test.
    return _ownRecords.value(query).value(column);
}

bool ReceiptAnnulment::takeAnswer(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName != _pendingQuery)
        return false;
    _pendingQuery.clear();
    _answered = status != 0;
    QList<QStringList>& columns = _ownRecords[requestName];
    // Rows are turned into columns: "12|40" and "13|41" become the lists 12, 13 and 40, 41. A
    // value that is not a whole number is skipped, so equal positions in two columns need not
    // belong to the same row.
    for (const QString& row : rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        for (int column = 0; column < values.size(); ++column) {
            const QString key = values.at(column).trimmed();
            if (!NKSaveValue::isWholeNumber(key))
                continue;
            // A skipped value may leave an earlier column unmade, so lists are added until this
            // one exists.
            while (columns.size() <= column)
                columns << QStringList();
            columns[column] << key;
        }
    }
    return true;
}

// Each document the receipt names is loaded into its form (the movement
// with its lines), within a time limit, and must agree to its own
// annulment.
bool ReceiptAnnulment::documentsAgree()
{
    for (DKForeignComponent* link : {_receipt.xfcAccountPayable, _receipt.xfcPettyCashMovement}) {
        if (!keyOf(link).isEmpty() && !NKDocumentArrival::linkedMayBeAnnulled(_receipt, *link, documentsWaitMs))
            return false;
    }
    return NKDocumentArrival::stockMovementMayBeAnnulled(
        _receipt, keyOf(_receipt.xfcItemMovement),
        [this] { _receipt.showForeignComponent(_receipt.xfcItemMovement); }, documentsWaitMs,
        tr("No llegaron los documentos de la recepción; no se puede anular por ahora"));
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
    // Empty when the receipt has no order; the removeAll() at the end takes it out.
    blocks << orderReopening();
    // "-1" leaves a modifier as it is.
    const QStringList annulled{QStringLiteral("0"),  QStringLiteral("-1"), QStringLiteral("-1"),
                               QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
    // Each record the receipt generated that its links do not name.
    const QList<QPair<QString, QPair<QString, int>>> generated{
        {NKPurchaseInvoice::ledgerForm(), {invoicesQuery, 0}},
        {NKCashPayment::paymentForm(), {paymentsQuery, 0}},
        {NKAccountEntryGenerator::entryForm(), {paymentsQuery, 1}}};
    // The number beside each query is the column of its answer: payments and their entries come
    // from the same query, at 0 and 1.
    for (const auto& records : generated) {
        NKComponentBase* form = _receipt.component(records.first);
        for (const QString& key : ownRecords(records.second.first, records.second.second)) {
            if (form)
                blocks << form->changeModifiersXML(key, annulled, false);
        }
    }
    // Closed after the blocks are gathered, because the forms are asked for them above.
    if (NKMainWindowBase* host = _receipt.mainWindow()) {
        for (const Document& document : heldDocuments())
            host->closeComponent(document.form);
    }
    blocks.removeAll(QString());
    return blocks;
}
