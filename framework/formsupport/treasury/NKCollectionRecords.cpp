/*
 * Generates, and later undoes, the treasury record behind the way a collection is paid. appendWay
 * looks the way up in a fixed table, has NKTreasuryDocument append the matching record and then
 * adds the rate link and movement kind to the document's transaction. Annulment goes in order:
 * wayAllowsAnnulment loads the stored record and judges it, wayAnnulment collects what undoes it
 * and closes the form, and wayAnnulled reports the outcome. The document is held by reference, so
 * it must outlive this object.
 */
#include "NKCollectionRecords.h"

#include "DKForeignComponent.h"
#include "NKBankBalance.h"
#include "NKCheckStatus.h"
#include "NKComponentBase.h"
#include "NKDocumentArrival.h"
#include "NKExchangeRateRecords.h"
#include "NKMainWindowBase.h"

namespace {

// How long a way's record stored earlier may take to come back.
constexpr int arrivalTimeoutMs = 15000;
// Money that comes into a petty-cash box or a bank account.
const QString income = QStringLiteral("1");
const QString salesConfigForm = QStringLiteral("FormSalesConfig");
// Card receivables are owed under this income concept.
const QString cardIncomeConcept = QStringLiteral("1");

// pettyCashWay, checkWay, bankWay and cardWay read their keys by position, 0 to 3, so the order of
// the entries must not change.
const QList<NKCollectionRecords::Way>& ways()
{
    // Built on the first call and kept until the program ends. The captions are only marked for
    // translation here; whoever shows one must translate it.
    static const QList<NKCollectionRecords::Way> all{
        {QStringLiteral("1"), NKTreasuryDocument::pettyCashMovementFormName(),
         QStringLiteral("codPettyCashMovement"), QT_TRANSLATE_NOOP("NKCollectionRecords", "Mov.Caja")},
        {QStringLiteral("2"), NKCheckStatus::checkForm(), QStringLiteral("codCheck"),
         QT_TRANSLATE_NOOP("NKCollectionRecords", "Cheque")},
        {QStringLiteral("3"), QStringLiteral("FormBankMovement"), QStringLiteral("codBankMovement"),
         QT_TRANSLATE_NOOP("NKCollectionRecords", "Mov.Banco")},
        {QStringLiteral("4"), NKTreasuryDocument::receivableFormName(), QStringLiteral("codAccountsReceivable"),
         QT_TRANSLATE_NOOP("NKCollectionRecords", "Cta.X Cobrar")}};
    return all;
}

} // namespace

QString NKCollectionRecords::pettyCashWay()
{
    return ways().at(0).key;
}

QString NKCollectionRecords::checkWay()
{
    return ways().at(1).key;
}

QString NKCollectionRecords::bankWay()
{
    return ways().at(2).key;
}

QString NKCollectionRecords::cardWay()
{
    return ways().at(3).key;
}

// The pointer leads into the table kept by ways(), so callers may hold on to it and must not
// delete it.
const NKCollectionRecords::Way* NKCollectionRecords::ofWay(const QString& way)
{
    const QString key = way.trimmed();
    for (const Way& each : ways()) {
        if (each.key == key)
            return &each;
    }
    return nullptr;
}

// The separator keeps neighbouring values apart: without it "1" and "23" would join to the same
// text as "12" and "3", and a change would go unnoticed.
QString NKCollectionRecords::basis(const Collection& collection)
{
    const QStringList parts = QStringList{collection.way, collection.drawerBank, collection.drawerAccount}
        + NKTreasuryDocument::basis(collection);
    return parts.join(QLatin1Char('\x1f'));
}

NKCollectionRecords::NKCollectionRecords(NKComponentBase& document)
    : _document(document)
    , _treasury(document)
{
}

// ---- The save --------------------------------------------------------------------------

bool NKCollectionRecords::appendWay(bool regenerate, const Collection& collection, bool newRate)
{
    const Way* way = ofWay(collection.way);
    if (!way)
        return true;
    NKComponentBase* form = _treasury.form(way->form);
    if (!form || !appendRecord(regenerate, collection))
        return false;
    // The check's record is complete; the movements and the receivable take
    // the rate inserted with them, a bank movement also its kind.
    if (way->key == checkWay())
        return true;
    // Reached only after the record was appended, so a refused record leaves no rate link or kind
    // behind in the transaction.
    QString& transaction = _document.transactionXml();
    if (newRate)
        transaction += NKExchangeRateRecords::newSheetLink(*form);
    if (way->key == bankWay())
        transaction += NKTreasuryDocument::bankMovementKind(*form, collection.bankConcept, collection.bankAccount);
    return true;
}

bool NKCollectionRecords::appendRecord(bool regenerate, const Collection& collection)
{
    // A movement made anew is shown to the user before it goes; his next
    // Accept sends it as he left it.
    const auto review = NKTreasuryDocument::Review::ShowFirst;
    if (collection.way == pettyCashWay())
        return _treasury.append(regenerate, NKTreasuryDocument::pettyCashMovement(collection, income), review);
    if (collection.way == checkWay()) {
        const NKTreasuryDocument::Check check =
            NKTreasuryDocument::receivedCheck(collection, collection.drawerBank, collection.drawerAccount);
        return _treasury.append(regenerate, check, collection.checkReview);
    }
    if (collection.way == bankWay())
        return _treasury.append(regenerate, NKTreasuryDocument::bankMovement(collection, income), review);
    // Only the card is left here, since appendWay has already returned for ways that have no entry
    // in the table.
    return appendCardReceivable(regenerate, collection);
}

// What the card company owes for the payment made with its card.
bool NKCollectionRecords::appendCardReceivable(bool regenerate, const Collection& collection)
{
    const auto config = [this](const char* request) {
        return _document.processRequest(salesConfigForm, QLatin1String(request), QVariant()).toString().trimmed();
    };
    // The client is set after the collection's values are copied, because the configured card
    // supplier must replace whatever debtor they brought.
    NKTreasuryDocument::Receivable receivable = NKTreasuryDocument::receivable(collection);
    receivable.concept = config("CardConcept");
    receivable.incomeConcept = cardIncomeConcept;
    receivable.client = config("CardSupplier");
    // The settings are trimmed when read, so a blank one counts as missing and stops the record
    // before it is appended.
    if (receivable.concept.isEmpty() || receivable.client.isEmpty()) {
        emit _document.addLogEntry(tr("La configuración de ventas no indica el concepto ni la empresa de las "
                                      "tarjetas: no es posible registrar el cobro con tarjeta."),
                                   NKComponentBase::WarningMessage);
        return false;
    }
    return _treasury.append(regenerate, receivable);
}

QStringList NKCollectionRecords::wayAccount(const QString& way, const QString& bankAccount, const QString& routeForm)
{
    QVariant account;
    // Way "101" is asked of routeForm. Way "100", or text that is no number and so converts to 0,
    // goes on to the comparisons, matches none and ends as an empty list.
    if (way.toInt() > lastWayWithRecord) {
        if (NKComponentBase* routes = _document.requiredComponent(routeForm))
            account = routes->processRequestExec(QStringLiteral("Account"), way);
    } else if (way == pettyCashWay()) {
        account = _document.processRequest(QStringLiteral("FormPettyCashConfig"), QStringLiteral("Account"), QVariant());
    } else if (way == checkWay()) {
        account = _document.processRequest(salesConfigForm, QStringLiteral("CheckAccount"), QVariant());
    } else if (way == bankWay()) {
        // Here the account chosen in the document is the key, not the way.
        account = _document.processRequest(NKBankBalance::accountsForm(), QStringLiteral("Account"), bankAccount);
    } else if (way == cardWay()) {
        account = _document.processRequest(salesConfigForm, QStringLiteral("CardAccount"), QVariant());
    }
    return account.toStringList();
}

// ---- Annulment -------------------------------------------------------------------------

bool NKCollectionRecords::loadStored(DKForeignComponent& button)
{
    // A record that never comes (refused, gone) ends the wait after a while.
    return NKDocumentArrival::loadLinked(_document, button, arrivalTimeoutMs,
                                         tr("No llegó el registro de la vía de cobro; no se puede anular por ahora"));
}

bool NKCollectionRecords::wayAllowsAnnulment(DKForeignComponent& button, const QString& way)
{
    const Way* record = ofWay(way);
    // The form is obtained first and the stored record loaded second, because the questions below
    // are put to that form about that record.
    NKComponentBase* form = record ? _document.requiredComponent(record->form) : nullptr;
    if (!form || !loadStored(button))
        return false;
    if (way == checkWay()) {
        if (form->processRequestExec(QStringLiteral("IsRegistered"), QVariant()).toBool())
            return true;
        emit _document.addLogEntry(tr("El cheque cambió de estado, ya no es posible anular"),
                                   NKComponentBase::WarningMessage);
        return false;
    }
    // The answer is not used: the request is made for its effect on the form before the form
    // validates.
    if (way == pettyCashWay())
        form->processRequestExec(QStringLiteral("GetBalance"), QVariant());
    return form->enableDisableValidation(false, true);
}

QStringList NKCollectionRecords::wayAnnulment(const QString& way, const QString& key)
{
    const Way* record = ofWay(way);
    NKMainWindowBase* host = _document.mainWindow();
    NKComponentBase* form = record && host ? host->findComponent(record->form) : nullptr;
    if (!form)
        return {};
    // A check's update is built from the key given, while the other forms answer for the record
    // they hold, so they must still hold the one wayAllowsAnnulment loaded.
    QStringList blocks = way == checkWay() ? QStringList{NKCheckStatus::update(*form, key, NKCheckStatus::annulled())}
                                           : form->enableDisablePreCommitBlocks(false);
    // A check update that could not be built is an empty string; removing it leaves an empty list
    // instead of an empty block.
    blocks.removeAll(QString());
    host->closeComponent(form->componentName());
    return blocks;
}

void NKCollectionRecords::wayAnnulled(const QString& way, bool annul)
{
    // For the other ways the record stays null and the call does nothing, as it does when the form
    // is no longer found.
    const Way* record = way == pettyCashWay() || way == bankWay() ? ofWay(way) : nullptr;
    NKMainWindowBase* host = _document.mainWindow();
    if (NKComponentBase* form = record && host ? host->findComponent(record->form) : nullptr)
        form->enablePost(annul);
}

bool NKCollectionRecords::recordAllowsAnnulment(DKForeignComponent& button)
{
    // No way is needed here: the button alone leads to the record, and NKTreasuryDocument both
    // loads and judges it.
    return _treasury.linkedAllowsAnnulment(button);
}
