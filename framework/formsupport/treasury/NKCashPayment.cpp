/*
 * Writes a cash payment from a petty-cash box as a run of request fragments inside the paying
 * document's own save. append() checks the amount, keys, forms and concept first, then builds the
 * box's movement, its balance change, the payment, the payment's line and the link back to the
 * movement. The records have no stored keys yet, so they name each other by local ids, which makes
 * the order of the fragments part of their meaning. The caller books the entry afterwards and then
 * adds entryLink().
 */
#include "NKCashPayment.h"

#include "NKBankTax.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKMovementConcepts.h"
#include "NKPettyCashBalance.h"
#include "NKSaveValue.h"
#include "NKTreasuryDocument.h"

namespace {

const QString null = QStringLiteral("NULL");
// The movement takes cash out of the box ("2") as a payment ("3").
const QString withdrawal = QStringLiteral("2");
const QString paymentConcept = QStringLiteral("3");
const QString cashRoute = QStringLiteral("1");
const QString movementTable = QStringLiteral("ptcPettyCashMovement");
const QString paymentTable = QStringLiteral("payPayment");

// The values shared by the movement and the payment come from this one place, so both records
// carry the same date, currency, rate and company. The amount is passed in apart because it must
// be the canonical text, not the one typed.
NKTreasuryDocument::Source source(const NKCashPayment::Payment& payment, const QString& amount)
{
    NKTreasuryDocument::Source source;
    source.date = payment.date;
    source.currency = payment.currency.trimmed();
    source.exchangeRate = payment.exchangeRate.trimmed();
    source.amount = amount;
    source.company = payment.supplier.trimmed();
    source.pettyCashConcept = paymentConcept;
    source.description = payment.description;
    source.context = payment.context;
    return source;
}

NKBankTax::Record movement(const NKCashPayment::Payment& payment, const QString& amount)
{
    NKTreasuryDocument::PettyCashMovement movement =
        NKTreasuryDocument::pettyCashMovement(source(payment, amount), withdrawal);
    // The box is not among the values source() carries, so it is set on the movement itself.
    movement.pettyCash = payment.box.trimmed();
    // The payment is the movement's origin: its link names it once it is
    // inserted.
    movement.originForm = NKCashPayment::paymentForm();
    return NKBankTax::pettyCashMovement(movement);
}

NKBankTax::Record paymentRecord(const NKCashPayment::Payment& payment, const QString& amount)
{
    // The bank tax's payment record serves as the template; the cash-specific columns are
    // overwritten below.
    NKBankTax::Document document = NKBankTax::document(source(payment, amount), 0, nullptr, payment.description);
    document.paymentNumber = payment.documentNumber;
    document.paymentOriginForm = payment.originForm;
    document.paymentOriginKey = payment.originKey;
    NKBankTax::Record record = NKBankTax::payment(document, payment.supplier);
    // Paid in cash, from the box's movement inserted just before.
    record.set(QStringLiteral("codRoute"), cashRoute);
    // No bank movement is inserted for a cash payment, so this column is emptied and the
    // petty-cash one names the box's movement instead.
    record.set(QStringLiteral("codBankMovement"), null);
    record.set(QStringLiteral("codPettyCashMovement"), NKSaveValue::localId(movementTable, 0));
    return record;
}

} // namespace

QString NKCashPayment::paymentForm()
{
    return NKBankTax::paymentForm();
}

QString NKCashPayment::paymentLinesForm()
{
    return NKBankTax::paymentLinesForm();
}

QString NKCashPayment::movementForm()
{
    return NKTreasuryDocument::pettyCashMovementFormName();
}

// Names the payment inserted last in the save, so it is meant for use after append() and before
// another payment is inserted.
QString NKCashPayment::paymentLocalId()
{
    return NKSaveValue::localId(paymentTable, 0);
}

bool NKCashPayment::conceptPresent(NKComponentBase& payer)
{
    return NKMovementConcepts::present(payer, NKMovementConcepts::Kind::PettyCash, withdrawal, paymentConcept);
}

// Always answers false, which lets append() report and leave in one statement.
bool NKCashPayment::refuse(NKComponentBase& payer, const QString& what)
{
    emit payer.addLogEntry(tr("No se pudo generar el pago en efectivo: %1. No se guardó nada.").arg(what),
                           NKComponentBase::ErrorMessage);
    return false;
}

bool NKCashPayment::append(NKComponentBase& payer, const Payment& payment, QString& request)
{
    // This one text feeds the movement, the balance change and the payment's line, so the three
    // cannot differ in amount.
    const QString amount = NKDecimalText::canonical(payment.amount, 10);
    if (amount.isEmpty())
        return refuse(payer, tr("el importe '%1' no es un número").arg(payment.amount));
    for (const QString& key : {payment.box, payment.currency, payment.exchangeRate, payment.supplier}) {
        if (!NKSaveValue::isWholeNumber(key.trimmed()))
            return refuse(payer, tr("la clave '%1' no es válida").arg(key));
    }
    // The document paid may still be unsaved and known by a local id, so its key is checked apart
    // from the whole-number keys above.
    if (!NKSaveValue::isRecordKey(payment.originKey.trimmed()))
        return refuse(payer, tr("el documento pagado '%1' no es válido").arg(payment.originKey));
    NKComponentBase* movements = payer.requiredComponent(movementForm());
    NKComponentBase* payments = payer.requiredComponent(paymentForm());
    NKComponentBase* lines = payer.requiredComponent(paymentLinesForm());
    if (!movements || !payments || !lines)
        return refuse(payer, tr("faltan los formularios de caja chica o de pagos"));
    // No refuse() here: the user has already been told by the concept check.
    if (!conceptPresent(payer))
        return false;
    const QString balance = NKPettyCashBalance::change(payer, payment.box, payment.currency, amount,
                                                       NKPettyCashBalance::Change::Decrease);
    if (balance.isEmpty())
        return refuse(payer, tr("el saldo de la caja chica no se puede actualizar"));
    // The movement goes first because the payment names it by local id, and the link goes last
    // because it needs both records inserted.
    QString fragments = NKBankTax::insert(*movements, movement(payment, amount), payment.context);
    fragments += balance;
    fragments += NKBankTax::insert(*payments, paymentRecord(payment, amount), payment.context);
    fragments += NKBankTax::insert(*lines, NKBankTax::paymentLine(amount), payment.context);
    fragments += NKBankTax::movementPaidBy(*movements, QStringLiteral("pkyPettyCashMovement"));
    // The request is touched only here, after the last check, so a refusal leaves the document's
    // save as it was.
    request += fragments;
    return true;
}

// Belongs after both the payment and its entry in the save, since it ties together the last of
// each; the text is empty when the payments' form is not loaded.
QString NKCashPayment::entryLink(NKComponentBase& payer)
{
    NKComponentBase* payments = payer.requiredComponent(paymentForm());
    return payments ? NKBankTax::paymentEntryLink(*payments) : QString();
}
