/*
 * Builds the request text that pays a document from petty cash. append() first checks the amount,
 * the keys, the forms and the concept, then joins five fragments: the movement, the box's new
 * balance, the payment, its line, and an edit that links the movement back to the payment. Records
 * refer to each other through local ids, because their keys are not known while the text is being
 * written. entryLink() supplies a further edit that ties the payment to its accounting entry.
 */
#include "NKCashPayment.h"

#include "NKAccountEntryGenerator.h"
#include "NKBankTax.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKMovementConcepts.h"
#include "NKPettyCashBalance.h"
#include "NKRecordModifiers.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKTreasuryDocument.h"

namespace {

// The SQL word, not a C++ null: records hold their values as SQL text, which is why texts and
// dates pass through quoted() while keys are set bare.
const QString null = QStringLiteral("NULL");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// The movement takes cash out of the box ("2") as a payment ("3").
const QString withdrawal = QStringLiteral("2");
const QString paymentConcept = QStringLiteral("3");
const QString cashRoute = QStringLiteral("1");
const QString movementTable = QStringLiteral("ptcPettyCashMovement");
const QString paymentTable = QStringLiteral("payPayment");

QString quoted(const QString& text)
{
    return NKSqlLiteral::quoted(text);
}

QString insert(NKComponentBase& form, const NKBankTax::Record& record, int context)
{
    return form.addRecord({record.values}, {NKRecordModifiers::inContext(context)}, record.fields, false);
}

NKBankTax::Record movement(const NKCashPayment::Payment& payment, const QString& amount)
{
    NKBankTax::Record record;
    record.set(QStringLiteral("pkyPettyCashMovement"), null);
    record.set(QStringLiteral("fldDate"), quoted(payment.date.toString(dateFormat)));
    record.set(QStringLiteral("codPettyCash"), payment.box.trimmed());
    record.set(QStringLiteral("codDestinyPettyCash"), null);
    record.set(QStringLiteral("codCurrency"), payment.currency.trimmed());
    record.set(QStringLiteral("codType"), withdrawal);
    record.set(QStringLiteral("codTypeConcept"), paymentConcept);
    record.set(QStringLiteral("fldTotal"), amount);
    record.set(QStringLiteral("codExchangeRate"), payment.exchangeRate.trimmed());
    record.set(QStringLiteral("codAccountEntry"), null);
    // The payment is the movement's origin: its link names it.
    record.set(QStringLiteral("fldParentComponent"), quoted(NKCashPayment::paymentForm()));
    // Left open because the payment does not exist yet when the movement is inserted; the last
    // fragment of append() fills it in.
    record.set(QStringLiteral("cosComponentKey"), null);
    record.set(QStringLiteral("txtDescription"), NKBankTax::descriptionValue(payment.description));
    return record;
}

NKBankTax::Record paymentRecord(const NKCashPayment::Payment& payment)
{
    NKBankTax::Record record;
    record.set(QStringLiteral("pkyPayment"), null);
    record.set(QStringLiteral("fldDocumentNumber"), quoted(payment.documentNumber));
    record.set(QStringLiteral("fldDate"), quoted(payment.date.toString(dateFormat)));
    record.set(QStringLiteral("codRoute"), cashRoute);
    record.set(QStringLiteral("codClient"), payment.supplier.trimmed());
    record.set(QStringLiteral("codEmployee"), null);
    record.set(QStringLiteral("codCurrency"), payment.currency.trimmed());
    record.set(QStringLiteral("codExchangeRate"), payment.exchangeRate.trimmed());
    // Its own entry, once inserted (entryLink).
    record.set(QStringLiteral("codAccountEntry"), null);
    record.set(QStringLiteral("codBankMovement"), null);
    record.set(QStringLiteral("codCheck"), null);
    // Refers to the movement inserted earlier in the same request, so append() has to place that
    // insert before this one.
    record.set(QStringLiteral("codPettyCashMovement"), NKSaveValue::localId(movementTable, 0));
    // These two name the document being paid, whereas the same two fields of the movement name the
    // payment.
    record.set(QStringLiteral("fldParentComponent"), quoted(payment.originForm));
    record.set(QStringLiteral("cosComponentKey"), payment.originKey.trimmed());
    record.set(QStringLiteral("codType"), null);
    record.set(QStringLiteral("txtDescription"), NKBankTax::descriptionValue(payment.description));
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

QString NKCashPayment::paymentLocalId()
{
    return NKSaveValue::localId(paymentTable, 0);
}

bool NKCashPayment::conceptPresent(NKComponentBase& payer)
{
    // Asks for the same type and concept codes that movement() writes, so the two must be changed
    // together.
    return NKMovementConcepts::present(payer, NKMovementConcepts::Kind::PettyCash, withdrawal, paymentConcept);
}

bool NKCashPayment::refuse(NKComponentBase& payer, const QString& what)
{
    // Logs the reason and returns false, so that a failed check in append() can report and leave
    // in one statement.
    emit payer.addLogEntry(tr("No se pudo generar el pago en efectivo: %1. No se guardó nada.").arg(what),
                           NKComponentBase::ErrorMessage);
    return false;
}

bool NKCashPayment::append(NKComponentBase& payer, const Payment& payment, QString& request)
{
    // One canonical text serves the movement, the balance and the payment line, so the three
    // cannot differ in how they write the amount. An empty result means the text was not a number.
    const QString amount = NKDecimalText::canonical(payment.amount, 10);
    if (amount.isEmpty())
        return refuse(payer, tr("el importe '%1' no es un número").arg(payment.amount));
    // These keys enter the records without quotes, so anything but a whole number is turned away.
    // The check trims as the records do: " 12 " is tested, and later written, as "12".
    for (const QString& key : {payment.box, payment.currency, payment.exchangeRate, payment.supplier}) {
        if (!NKSaveValue::isWholeNumber(key.trimmed()))
            return refuse(payer, tr("la clave '%1' no es válida").arg(key));
    }
    if (!NKSaveValue::isRecordKey(payment.originKey.trimmed()))
        return refuse(payer, tr("el documento pagado '%1' no es válido").arg(payment.originKey));
    NKComponentBase* movements = payer.requiredComponent(movementForm());
    NKComponentBase* payments = payer.requiredComponent(paymentForm());
    NKComponentBase* lines = payer.requiredComponent(paymentLinesForm());
    if (!movements || !payments || !lines)
        return refuse(payer, tr("faltan los formularios de caja chica o de pagos"));
    if (!conceptPresent(payer))
        return false;
    // Worked out before any insert is built, since an empty result refuses the whole payment.
    const QString balance = NKPettyCashBalance::change(payer, payment.box, payment.currency, amount,
                                                       NKPettyCashBalance::Change::Decrease);
    if (balance.isEmpty())
        return refuse(payer, tr("el saldo de la caja chica no se puede actualizar"));
    QString fragments = insert(*movements, movement(payment, amount), payment.context);
    fragments += balance;
    fragments += insert(*payments, paymentRecord(payment), payment.context);
    fragments += insert(*lines, NKBankTax::paymentLine(amount), payment.context);
    // Movement and payment refer to each other, so neither insert can carry both links. The
    // movement goes in without its link, the payment names the movement, and this edit then gives
    // the movement the payment's local id.
    fragments += movements->editRecord({{NKSaveValue::localId(movementTable, 0), paymentLocalId()}},
                                       {QStringLiteral("pkyPettyCashMovement"), QStringLiteral("cosComponentKey")},
                                       QString(), false);
    // The caller's request is touched only here, after the last check: a refusal leaves it exactly
    // as it was.
    request += fragments;
    return true;
}

QString NKCashPayment::entryLink(NKComponentBase& payer)
{
    NKComponentBase* payments = payer.requiredComponent(paymentForm());
    if (!payments)
        return QString();
    // Uses the local ids of both the payment and the entry, so this text belongs after the inserts
    // of both. When the payment form is missing, the result is an empty string.
    return payments->editRecord({{paymentLocalId(), NKAccountEntryGenerator::entryLocalId()}},
                                {QStringLiteral("pkyPayment"), QStringLiteral("codAccountEntry")}, QString(), false);
}
