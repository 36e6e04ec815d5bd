/*
 * Builds the part of a payment's save that moves the money, and the part that takes it back on
 * annulment. On saving, appendMeans picks the form from the route, has NKTreasuryDocument append
 * the record and then adds the updates that tie it to the payment, all into the payment's
 * transaction text. Annulment takes two calls in order: meansAllowsAnnulment loads and judges the
 * stored record, leaving a check's reversal in _checkReversal, and meansAnnulment then hands over
 * the blocks and closes the form.
 */
#include "NKPaymentRecords.h"

#include "DKForeignComponent.h"
#include "NKAccountEntryGenerator.h"
#include "NKBankBalance.h"
#include "NKCheckStatus.h"
#include "NKComponentBase.h"
#include "NKExchangeRateRecords.h"
#include "NKMainWindowBase.h"
#include "NKPaymentMeans.h"
#include "NKSaveValue.h"
#include "NKShownRecord.h"

namespace {

// What a payment's movements are: money that leaves the box or the account.
const QString paidOut = QStringLiteral("2");

// Gets from a means form the name of one of its own columns, so that the links can be written
// without knowing each form's naming. An invalid answer becomes an empty text.
QString ask(NKComponentBase& form, const char* request)
{
    return form.processRequestExec(QLatin1String(request), QVariant()).toString();
}

} // namespace

NKPaymentRecords::NKPaymentRecords(NKComponentBase& payment)
    : _payment(payment)
    , _treasury(payment)
{
}

QString NKPaymentRecords::basis(const Payment& payment)
{
    // The separator keeps neighbouring values apart: without it "1" followed by "23" and "12"
    // followed by "3" would both read "123", and a changed payment could pass for an unchanged
    // one.
    return (QStringList{payment.route} + NKTreasuryDocument::basis(payment)).join(QLatin1Char('\x1f'));
}

bool NKPaymentRecords::appendBankTax(const NKBankTax::Document& document, bool* charged)
{
    NKBankTax tax(_payment);
    const NKBankTax::Settings settings = tax.settings();
    *charged = NKBankTax::chargesPayable(settings.percent, document.currency);
    // No tax due is a success with charged left false. Past this point charged stays true even if
    // an append fails, so the result has to be checked as well.
    if (!*charged)
        return true;
    QString& transaction = _payment.transactionXml();
    // The payment of the tax is tried only once its payable was appended.
    return tax.appendPayable(document, settings, transaction) && tax.appendPayment(document, settings, transaction);
}

QString NKPaymentRecords::meansForm(const QString& route)
{
    const NKPaymentMeans::Means* means = NKPaymentMeans::ofRoute(route);
    return means ? means->form : QString();
}

bool NKPaymentRecords::appendMeans(bool regenerate, const Payment& payment, bool newRate)
{
    const QString formName = meansForm(payment.route);
    NKComponentBase* form = formName.isEmpty() ? nullptr : _treasury.form(formName);
    // A route without means has nothing to append and succeeds; a route whose form could not be
    // obtained fails.
    if (!form)
        return formName.isEmpty();
    // A new record is shown to the user before it goes; his next Accept
    // sends it as he left it.
    const NKTreasuryDocument::Review review = NKTreasuryDocument::Review::ShowFirst;
    bool appended = false;
    if (payment.route == NKPaymentMeans::pettyCashRoute())
        appended = _treasury.append(regenerate, NKTreasuryDocument::pettyCashMovement(payment, paidOut), review);
    else if (payment.route == NKPaymentMeans::checkRoute())
        appended = _treasury.append(regenerate, NKTreasuryDocument::issuedCheck(payment), review);
    else
        appended = _treasury.append(regenerate, NKTreasuryDocument::bankMovement(payment, paidOut), review);
    // The links refer to the means record, so they are added only when it has joined the save.
    // While the record is still being shown to the user, they wait for the next Accept.
    return appended && appendLinks(*form, payment, newRate);
}

bool NKPaymentRecords::appendLinks(NKComponentBase& form, const Payment& payment, bool newRate)
{
    QString& transaction = _payment.transactionXml();
    if (newRate)
        transaction += NKExchangeRateRecords::newSheetLink(form, ask(form, "FLDKey"), ask(form, "FLDExchangeRate"));
    if (payment.route == NKPaymentMeans::bankRoute()) {
        transaction += NKTreasuryDocument::bankMovementKind(form, payment.bankConcept, payment.bankAccount);
    } else if (payment.route == NKPaymentMeans::checkRoute()) {
        // The check takes its amount out of the account it is drawn on.
        const QString decrease =
            NKBankBalance::change(_payment, payment.bankAccount, payment.amount, NKBankBalance::Change::Decrease);
        // The transaction may already hold the exchange rate's link by now, so the caller must
        // drop the save on false and not just go without the decrease.
        if (decrease.isEmpty()) {
            emit _payment.addLogEntry(
                tr("No se pudo preparar la disminución del saldo de la cuenta de banco"),
                NKComponentBase::WarningMessage);
            return false;
        }
        transaction += decrease;
        // Values and columns pair up by position: the local id with the key, the bank account with
        // FLDLocalAccount, the issued status with FLDStatus. The check is named by its local id
        // within the save.
        transaction += form.editRecord({{NKSaveValue::localId(form.dbTable(), 0), payment.bankAccount,
                                         NKCheckStatus::issued()}},
                                       {ask(form, "FLDKey"), ask(form, "FLDLocalAccount"), ask(form, "FLDStatus")},
                                       QString(), false);
    }
    return true;
}

QStringList NKPaymentRecords::meansAccount(const QString& route, const QString& bankAccount)
{
    QVariant account;
    // Route "105" asks the routes' form for its account. Route "40" is neither above 100 nor one
    // of the three means, so account stays unset and the result is an empty list. Text that is no
    // number converts to 0 and ends the same way.
    if (route.toInt() > lastMeansRoute) {
        if (NKComponentBase* routes = _payment.requiredComponent(QStringLiteral("FormPaymentRoute")))
            account = routes->processRequestExec(QStringLiteral("Account"), route);
    } else if (route == NKPaymentMeans::pettyCashRoute()) {
        account = _payment.processRequest(QStringLiteral("FormPettyCashConfig"), QStringLiteral("Account"), QVariant());
    } else if (NKPaymentMeans::throughBank(route)) {
        account = _payment.processRequest(NKBankBalance::accountsForm(), QStringLiteral("Account"), bankAccount);
    }
    return account.toStringList();
}

void NKPaymentRecords::appendRateLinks(NKComponentBase& document, const QString& keyField, bool withEntry)
{
    QString& transaction = document.transactionXml();
    transaction += NKExchangeRateRecords::newSheetLink(document, keyField, QStringLiteral("codExchangeRate"));
    NKMainWindowBase* host = document.mainWindow();
    // The entry is linked only if its form is found in the main window; otherwise the document's
    // own link goes alone.
    NKComponentBase* entry = withEntry && host ? host->findComponent(NKAccountEntryGenerator::entryForm()) : nullptr;
    if (entry)
        transaction += NKExchangeRateRecords::newSheetLink(*entry);
}

bool NKPaymentRecords::meansAllowsAnnulment(DKForeignComponent& button, const QString& route)
{
    // Cleared before anything can fail, so that meansAnnulment cannot hand over the reversal of a
    // check judged earlier.
    _checkReversal.clear();
    NKComponentBase* form = _payment.requiredComponent(meansForm(route));
    if (!form)
        return false;
    if (route != NKPaymentMeans::checkRoute())
        return _treasury.storedAllowsAnnulment(button, *form, button.currentValue());
    if (!_treasury.loadStored(button, *form, button.currentValue()))
        return false;
    // Asked after the load above, so that the answer concerns the check as the server holds it
    // now.
    if (!form->processRequestExec(QStringLiteral("IsRegistered"), QVariant()).toBool()) {
        emit _payment.addLogEntry(tr("El cheque cambió de estado, ya no es posible anular"),
                                  NKComponentBase::WarningMessage);
        return false;
    }
    // What the check took from its account, as it is stored.
    const QString amount = NKShownRecord::text(*form, form->headerFieldsMap(QStringLiteral("fldNominalTotal")));
    // Prepared while still judging: if the reversal cannot be built, the annulment is refused
    // here, before any of it is under way.
    _checkReversal = checkReversal(button.currentValue().trimmed(), amount);
    return !_checkReversal.isEmpty();
}

bool NKPaymentRecords::recordAllowsAnnulment(DKForeignComponent& button)
{
    return _treasury.linkedAllowsAnnulment(button);
}

QStringList NKPaymentRecords::meansAnnulment(const QString& route)
{
    NKMainWindowBase* host = _payment.mainWindow();
    NKComponentBase* form = host ? host->findComponent(meansForm(route)) : nullptr;
    if (!form)
        return {};
    // A check's blocks were made by meansAllowsAnnulment, which must have run first; without it
    // the list is empty. A movement's blocks come from its form, so they are taken before the form
    // is closed.
    const QStringList blocks =
        route == NKPaymentMeans::checkRoute() ? _checkReversal : form->enableDisablePreCommitBlocks(false);
    host->closeComponent(form->componentName());
    return blocks;
}

QStringList NKPaymentRecords::checkReversal(const QString& checkKey, const QString& amount)
{
    NKComponentBase* checks = _payment.requiredComponent(NKCheckStatus::checkForm());
    if (!checks)
        return {};
    // The account the check was drawn on, whatever the payment shows now.
    const QString account = checks->processRequestExec(QStringLiteral("BankAccount"), checkKey).toString();
    const QString annulled = NKCheckStatus::update(*checks, checkKey, NKCheckStatus::annulled());
    const QString increase = NKBankBalance::change(_payment, account, amount, NKBankBalance::Change::Increase);
    // Both halves or nothing: annulling the check alone would leave its amount missing from the
    // account, and raising the balance alone would leave the check standing. A check of 500
    // lowered the balance by 500 when issued, and the same 500 goes back here.
    if (annulled.isEmpty() || increase.isEmpty()) {
        emit _payment.addLogEntry(tr("No fue posible devolver el cheque ni el saldo de su cuenta de banco"),
                                  NKComponentBase::WarningMessage);
        return {};
    }
    return {annulled, increase};
}
