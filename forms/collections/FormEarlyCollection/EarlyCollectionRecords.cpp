/*
 * Builds, inside the advance's own save, the records that the advance generates. append() makes
 * the payable, the means record, the entry and the bank tax in that order and stops at the first
 * that fails or is held for the user. A fingerprint of the advance's data decides whether the
 * records are filled again or kept from the last attempt, and _entryStale can force the entry
 * alone to be refilled. The payable, the means record and the entry point back to the advance by a
 * local id, not by a stored key.
 */
#include "EarlyCollectionRecords.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKBankTax.h"
#include "NKComponentBase.h"
#include "NKDocumentRates.h"
#include "NKExchangeRateRecords.h"
#include "NKPayableLines.h"
#include "NKPaymentMeans.h"
#include "NKPaymentRecords.h"
#include "NKSaveValue.h"

namespace {

const QString salesConfigForm = QStringLiteral("FormSalesConfig");
const QString routeForm = QStringLiteral("FormPaymentRoute");
// The concepts money received ahead comes in under.
const QString pettyCashConcept = QStringLiteral("4");
const QString bankConcept = QStringLiteral("5");
// The expense concepts of the payable's line.
const QString advanceExpense = QStringLiteral("1");
const QString loanExpense = QStringLiteral("2");
// The entry type of an early collection's entry.
constexpr int entryType = 1;
const QString noAmount = QStringLiteral("0");
// The ASCII unit separator is not something a user types, so neighbouring fields cannot run
// together: "1","23" and "12","3" would otherwise join to the same fingerprint.
const QChar separator(0x1f);

} // namespace

QString EarlyCollectionRecords::cardWay()
{
    return NKCollectionRecords::cardWay();
}

bool EarlyCollectionRecords::hasMeansRecord(const QString& way)
{
    return NKPaymentMeans::ofRoute(way) != nullptr;
}

QString EarlyCollectionRecords::description(const Advance& advance)
{
    // The client's key decides, not the name: a key of nothing but spaces counts as no client, and
    // the employee is named.
    const QString creditor = advance.client.simplified().isEmpty() ? advance.employeeName : advance.clientName;
    // All three texts go through one arg() call, so a "%1" typed in the gloss stays as typed and
    // is not taken for a placeholder.
    return tr("Generado automáticamente por el anticipo a pagar nro. : %1. Acreedor : %2\n%3")
        .arg(advance.number, creditor, advance.gloss);
}

NKGeneratedPayable::Line EarlyCollectionRecords::payableLine(const Advance& advance)
{
    const bool fromClient = !advance.client.simplified().isEmpty();
    NKGeneratedPayable::Line line;
    line.concept = fromClient ? advanceExpense : loanExpense;
    line.conceptLabel = fromClient ? tr("Gasto X Anticipo") : tr("Gasto X Préstamo");
    line.documentType = QLatin1String(NKPayableLines::DocumentType::None);
    line.amount = advance.total;
    return line;
}

QString EarlyCollectionRecords::basis(const Advance& advance)
{
    // Each field of Advance has to be listed here. One left out could change between two attempts
    // while the generated records kept its old value.
    const QStringList parts{advance.number,
                            advance.date.toString(Qt::ISODate),
                            advance.paymentDate.toString(Qt::ISODate),
                            advance.way,
                            advance.concept,
                            advance.client,
                            advance.clientName,
                            advance.employee,
                            advance.employeeName,
                            advance.currency,
                            advance.exchangeRate,
                            advance.total,
                            advance.banking ? QStringLiteral("1") : QStringLiteral("0"),
                            advance.contract,
                            advance.bank,
                            advance.bankAccount,
                            advance.checkAccount,
                            advance.gloss,
                            QString::number(advance.context)};
    return parts.join(separator);
}

// Only references to the form and its rates are kept, so both must outlive this object.
EarlyCollectionRecords::EarlyCollectionRecords(NKComponentBase& advance, const NKDocumentRates& rates)
    : _advance(advance)
    , _rates(rates)
    , _payable(advance, NKGeneratedPayable::payableForm())
    , _means(advance)
{
}

bool EarlyCollectionRecords::refuse(const QString& message) const
{
    emit _advance.addLogEntry(message, NKComponentBase::WarningMessage);
    return false;
}

bool EarlyCollectionRecords::append(const Advance& advance, bool newRate)
{
    // Lowered first, so an attempt that stops early or bears no bank tax does not report the links
    // written by an earlier one.
    _linkedItself = false;
    // What changed since the last attempt is made anew; otherwise the
    // records are taken as that attempt, or the user, left them.
    const QString made = basis(advance);
    // The first attempt compares with an empty text and regenerates. A second Accept with nothing
    // changed gives false; a total changed from 100 to 120 gives true. forget() empties the text
    // to force the first case again.
    const bool regenerate = made != _generatedFrom;
    // Stored before any record is made, so the retry after a held record counts as unchanged and
    // keeps what the user mended.
    _generatedFrom = made;
    // A record held for the user stops the attempt before the entry: the
    // entry form may hold another document's entry by the next one.
    if (!appendPayable(advance, regenerate, newRate) || !appendMeans(advance, regenerate, newRate)) {
        _entryStale = true;
        return false;
    }
    const bool entry = appendEntry(advance, regenerate || _entryStale);
    // Lowered even when the entry was held, so corrections made to it survive the next Accept.
    // appendBankTax() may raise it again below.
    _entryStale = false;
    if (!entry)
        return false;
    if (newRate)
        NKPaymentRecords::appendRateLinks(_advance, QStringLiteral("pkyEarlyCollection"), true);
    return appendBankTax(advance);
}

// ---- The payable --------------------------------------------------------------------------

bool EarlyCollectionRecords::appendPayable(const Advance& advance, bool regenerate, bool newRate)
{
    // A payable its form refuses is shown to be mended there.
    const bool appended = _payable.append(
        regenerate, [this, &advance](NKComponentBase& form) { return fillPayable(form, advance); },
        NKGeneratedDocument::Options());
    // A payable that was not appended gets no rate link, since the save will not go with it.
    NKComponentBase* form = appended ? _payable.form() : nullptr;
    if (form && newRate)
        _advance.transactionXml() += NKExchangeRateRecords::newSheetLink(*form);
    return appended;
}

bool EarlyCollectionRecords::fillPayable(NKComponentBase& form, const Advance& advance)
{
    NKGeneratedPayable::Payable payable;
    // The entry and the bank tax's payable are numbered by the same pattern: advance 15 gives
    // ECO--15 on all of them.
    payable.documentNumber = QStringLiteral("ECO--%1").arg(advance.number);
    payable.date = advance.date;
    payable.paymentDate = advance.paymentDate;
    if (advance.way == cardWay()) {
        // The card company owes the money received by card.
        payable.concept =
            _advance.processRequest(salesConfigForm, QStringLiteral("CardConcept"), QVariant()).toString().trimmed();
        payable.supplier =
            _advance.processRequest(salesConfigForm, QStringLiteral("CardSupplier"), QVariant()).toString().trimmed();
        // Neither key has a fallback, so an incomplete configuration stops the whole save.
        if (!NKSaveValue::isRecordKey(payable.concept) || !NKSaveValue::isRecordKey(payable.supplier))
            return refuse(tr("La configuración de ventas no indica el concepto ni la empresa de las tarjetas: no es "
                             "posible registrar el anticipo con tarjeta."));
    } else {
        payable.concept = advance.concept;
        payable.supplier = advance.client;
        payable.employee = advance.employee;
    }
    payable.currency = advance.currency;
    payable.exchangeRate = advance.exchangeRate;
    payable.total = advance.total;
    payable.originForm = _advance.componentName();
    payable.originKey = NKSaveValue::localId(_advance.dbTable(), 0);
    payable.banking = advance.banking;
    // A blank contract goes as "0"; one that is filled in goes as it was typed, spaces included.
    payable.contract = advance.contract.trimmed().isEmpty() ? noAmount : advance.contract;
    payable.description = description(advance);
    payable.context = advance.context;
    payable.lines = {payableLine(advance)};
    return NKGeneratedPayable::fill(_advance, form, payable);
}

// ---- The means record -------------------------------------------------------------------

NKCollectionRecords::Collection EarlyCollectionRecords::meansRecord(const Advance& advance) const
{
    // Feeds both appendWay() and the bank tax's document, so a change here reaches the tax too.
    // The fields of every way are filled at once, whichever way the advance came in by.
    NKCollectionRecords::Collection means;
    means.way = advance.way;
    means.date = advance.date;
    means.bank = advance.bank;
    means.bankAccount = advance.bankAccount;
    means.currency = advance.currency;
    means.exchangeRate = advance.exchangeRate;
    // A client of nothing but spaces becomes empty here, which is what lets the employee take its
    // place below.
    means.company = advance.client.simplified();
    // A check names the client, or else the employee.
    means.employee = means.company.isEmpty() ? advance.employee.simplified() : QString();
    // An employee goes by key alone: the payee's name is filled only for a client.
    means.payeeName = means.company.isEmpty() ? QString() : advance.clientName;
    means.drawerBank = advance.bank;
    means.drawerAccount = advance.checkAccount;
    means.checkReview = NKTreasuryDocument::Review::ShowFirst;
    means.amount = advance.total;
    means.pettyCashConcept = pettyCashConcept;
    means.bankConcept = bankConcept;
    means.originForm = _advance.componentName();
    means.originKey = NKSaveValue::localId(_advance.dbTable(), 0);
    means.description = description(advance);
    means.context = advance.context;
    return means;
}

bool EarlyCollectionRecords::appendMeans(const Advance& advance, bool regenerate, bool newRate)
{
    // A card leaves no record of its own: its company owes the payable.
    if (!hasMeansRecord(advance.way))
        return true;
    return _means.appendWay(regenerate, meansRecord(advance), newRate);
}

// ---- The entry --------------------------------------------------------------------------

bool EarlyCollectionRecords::appendEntry(const Advance& advance, bool regenerate)
{
    return NKAccountEntryGenerator::appendToSave(_advance, regenerate, [this, &advance] { return fillEntry(advance); });
}

// The way's account is debited and the payable concept's credited with
// the advance in the accounting currency, at the official rate.
bool EarlyCollectionRecords::fillEntry(const Advance& advance)
{
    const QStringList owed = _advance
                                 .processRequest(QStringLiteral("FormAccountsPayableConcept"),
                                                 QStringLiteral("ConceptAccount"), advance.concept)
                                 .toStringList();
    const QStringList received = _means.wayAccount(advance.way, advance.bankAccount, routeForm);
    // In both lists the first item is the account and the second goes to addLine() beside the
    // line. value() gives an empty text when a request answered nothing, so a missing answer is
    // refused here like a missing account.
    if (owed.value(0).trimmed().isEmpty() || received.value(0).trimmed().isEmpty())
        return refuse(tr("El concepto de la cuenta por pagar o la vía del anticipo no tiene cuenta contable: no se "
                         "generó el asiento y el anticipo no se grabó."));
    const QString accountingCurrency =
        _advance.processRequest(QStringLiteral("FormAccountingConfig"), QStringLiteral("Currency"), QVariant())
            .toString();
    // Converted once and used on both lines, so debit and credit agree to the last digit: an
    // amount of 370.50 gives 370.50 / 0 and 0 / 370.50. An empty result is tested before begin(),
    // so a failed conversion starts no entry.
    const QString amount =
        _rates.convert(NKDocumentRates::Rate::Official, advance.currency, accountingCurrency, advance.total);
    if (amount.trimmed().isEmpty())
        return refuse(tr("No es posible convertir el total del anticipo a la moneda de la contabilidad: no se "
                         "generó el asiento y el anticipo no se grabó."));
    NKAccountEntryGenerator entry(_advance);
    if (!_advance.componentObjectModel() || _advance.componentObjectModel()->rowCount() < 1 || !entry.begin())
        return false;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = QStringLiteral("ECO--%1").arg(advance.number);
    head.date = advance.date;
    head.type = entryType;
    head.exchangeRate = advance.exchangeRate;
    head.originForm = _advance.componentName();
    head.originKey = NKSaveValue::localId(_advance.dbTable(), 0);
    head.description = description(advance);
    head.context = advance.context;
    entry.setHead(head);
    // Each line goes on top of the others: the concept's credit ends first.
    entry.addLine({received.value(0), amount, noAmount}, received.value(1));
    // The values run account, debit, credit, so the amount stands third on the line that is
    // credited.
    entry.addLine({owed.value(0), noAmount, amount}, owed.value(1));
    return true;
}

// ---- The bank tax -----------------------------------------------------------------------

bool EarlyCollectionRecords::appendBankTax(const Advance& advance)
{
    if (advance.way != NKPaymentMeans::bankRoute())
        return true;
    NKBankTax tax(_advance);
    const NKBankTax::Settings settings = tax.settings();
    // An advance that bears no tax is not an error: true lets the save go on without the tax's
    // records.
    if (!NKBankTax::chargesPayable(settings.percent, advance.currency))
        return true;
    // The tax's payable, entries and movement take the local ids of the
    // advance's own: the advance is linked to them before any of the tax's
    // is inserted, also when the tax bears no payment.
    _linkedItself = true;
    // Values and column names pair by position: the advance itself, its payable, its entry, its
    // bank movement. The form asks linkedItself() and turns its own links off, so that they are
    // written once.
    _advance.transactionXml() += _advance.editRecord(
        {{NKSaveValue::localId(_advance.dbTable(), 0), NKSaveValue::localId(QStringLiteral("payAccountsPayable"), 0),
          NKAccountEntryGenerator::entryLocalId(), NKSaveValue::localId(QStringLiteral("tryBankMovement"), 0)}},
        {QStringLiteral("pkyEarlyCollection"), QStringLiteral("codAccountsPayable"), QStringLiteral("codAccountEntry"),
         QStringLiteral("codBankMovement")},
        QString(), false);
    // The tax starts from the same data as the means record but takes the document's rates,
    // whereas the entry was converted at the official one.
    NKBankTax::Document document = NKBankTax::document(
        meansRecord(advance), NKAccountingDecimals::of(_advance), _rates.page(NKDocumentRates::Rate::Document),
        advance.gloss);
    document.payableNumber = QStringLiteral("ECO--%1").arg(advance.number);
    document.payableDescription = tr("ITF generador por el anticipo con nro. de documento : %1").arg(advance.number);
    // The tax's entry names a client, never an employee.
    document.payableEntryDescription = tr("Generado automáticamente por el anticipo nro : %1. Acreedor : %2\n%3")
                                           .arg(advance.number, advance.client.simplified().isEmpty()
                                                                    ? QString()
                                                                    : advance.clientName,
                                                advance.gloss);
    // The tax's entries take the entry form's place of the advance's own.
    _entryStale = true;
    QString& transaction = _advance.transactionXml();
    // The payment is tried only after the payable was made, and a false from either makes append()
    // fail, which stops the save.
    return tax.appendPayable(document, settings, transaction) && tax.appendPayment(document, settings, transaction);
}
