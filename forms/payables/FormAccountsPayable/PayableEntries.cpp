/*
 * Builds the accounting entries of a payable: the one for the payable itself, the one that posts
 * the VAT of its later documents, and the one that pays it from petty cash. Each fill method looks
 * up its accounts by requests to the configuration and concept forms, converts amounts to the
 * accounting currency, and hands head and lines to an NKAccountEntryGenerator. A missing account
 * or exchange rate logs a warning and makes the method return false, so the result has to be
 * checked before the entry is used. For the posting entry, postingVat works out the amount and the
 * concept that fillPostingEntry then books.
 */
#include "PayableEntries.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKPayableLines.h"
#include "NKRetentionLines.h"

#include <QMap>
#include <QStandardItemModel>

using namespace NKPayableLines;

namespace {

const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString payableConceptForm = QStringLiteral("FormAccountsPayableConcept");
const QString expensesConceptForm = QStringLiteral("FormExpensesConcept");
const QString fixedAssetsConfigForm = QStringLiteral("FormFixedAssetsConfig");
const QString purchasesConfigForm = QStringLiteral("FormPurchasesConfig");
const QString pettyCashConfigForm = QStringLiteral("FormPettyCashConfig");
const QString payableForm = QStringLiteral("FormAccountsPayable");
const QString paymentForm = QStringLiteral("FormPayment");
const QString paymentTable = QStringLiteral("payPayment");
const QString noAmount = QStringLiteral("0");
// The country whose later documents carry their VAT in the expense.
const QString vatInExpenseCountry = QStringLiteral("176");
const QString taxOnTopCountry = QStringLiteral("1");
// Amounts below this count as none.
const TKDouble threshold(0.001);
const TKDouble zero(0.0);
const TKDouble hundred(100.0);
// Expense concepts of fixed assets: they post to the assets outstanding.
const QStringList fixedAssetConcepts{QStringLiteral("20"), QStringLiteral("5")};

// A missing cell reads as empty text, the same as a blank one; convert later turns that into zero.
QString cellValue(const QStandardItemModel& model, int row, int column, int role = NKItemRoles::ValueRole)
{
    const QStandardItem* cell = model.item(row, column);
    return cell ? cell->data(role).toString() : QString();
}

// Rounds by way of the decimal text, so the value summed is the very one that toQString prints on
// an entry line.
TKDouble rounded(const TKDouble& amount, int decimals)
{
    return NKDecimalText::value(amount.toQString(decimals));
}

// Types whose line carries its VAT in DocumentVatRole. fillPayableEntry takes that VAT out of the
// expense and books it to the VAT account; a later document is not among them, as its VAT is
// pending.
bool vatOfItsOwn(const QString& type)
{
    return type == QLatin1String(DocumentType::Invoice) || type == QLatin1String(DocumentType::AirTicket)
        || type == QLatin1String(DocumentType::CommonInvoice);
}

} // namespace

PayableEntries::PayableEntries(NKComponentBase& payable, Convert toAccounting)
    : _payable(payable)
    , _toAccounting(std::move(toAccounting))
{
}

QString PayableEntries::description(const Payable& payable)
{
    // The three texts are replaced in one call, so a "%1" inside the creditor or the payable's own
    // description stays as typed. Chained calls would substitute into it.
    return tr("Generado automáticamente por la CxP nro : %1. Acreedor : %2\n%3")
        .arg(payable.documentNumber, payable.creditor, payable.description);
}

QString PayableEntries::ask(const QString& form, const char* request, const QVariant& argument) const
{
    return _payable.processRequest(form, QLatin1String(request), argument).toString();
}

// A blank amount counts as zero and is still passed to the converter. On false the user has been
// told, so callers just return.
bool PayableEntries::convert(const QString& amount, TKDouble* converted) const
{
    const QString text = amount.trimmed().isEmpty() ? noAmount : amount;
    if (_toAccounting(text, converted))
        return true;
    emit _payable.addLogEntry(
        tr("No hay tipo de cambio para convertir el monto %1 a la moneda contable: no se generó el asiento.").arg(text),
        NKComponentBase::WarningMessage);
    return false;
}

// The answer must be a pair of key and name. A shorter list or a blank key is refused with a
// warning that names what lacks the account; a blank name is accepted. found is written even on
// refusal, so it is meaningful only after true.
bool PayableEntries::account(const QVariant& answer, const QString& what, Account* found) const
{
    const QStringList pair = answer.toStringList();
    found->key = pair.value(0).trimmed();
    found->name = pair.value(1);
    if (pair.size() >= 2 && !found->key.isEmpty())
        return true;
    emit _payable.addLogEntry(
        tr("No está configurada la cuenta contable para %1: no se generó el asiento de la cuenta por pagar.").arg(what),
        NKComponentBase::WarningMessage);
    return false;
}

bool PayableEntries::account(const QString& keyRequest, const QString& nameRequest, const QString& what,
                             Account* found) const
{
    // The pair built here has two elements in every case, so a missing tax setting shows up as a
    // blank key and is refused for that.
    return account(QStringList{ask(taxesConfigForm, keyRequest.toLatin1().constData()),
                               ask(taxesConfigForm, nameRequest.toLatin1().constData())},
                   what, found);
}

// Whether the entry form is now adding an entry of this type for this very origin. Type, origin
// form and origin key must all match, since the form holds one record that may belong to another
// document. If the form is absent or not adding, the answer is simply false.
bool PayableEntries::holdsOwnEntry(int type, const QString& originForm, const QString& originKey) const
{
    NKMainWindowBase* host = _payable.mainWindow();
    NKComponentBase* entry = host ? host->findComponent(NKAccountEntryGenerator::entryForm()) : nullptr;
    if (!entry || entry->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    const QStandardItemModel* record = entry->componentObjectModel();
    if (!record || record->rowCount() < 1)
        return false;
    const auto column = [record, entry](const char* name) {
        const QStandardItem* item = record->item(0, entry->headerFieldsMap(QLatin1String(name)));
        return item ? item->text() : QString();
    };
    return column("codType") == QString::number(type) && column("fldParentComponent") == originForm
        && column("cosComponentKey") == originKey;
}

// Starts the entry and sets its head, before the caller adds lines. The origin form and key are
// what tie the entry to its document, and holdsOwnEntry compares the same two.
bool PayableEntries::begin(NKAccountEntryGenerator& entry, const Payable& payable, int type, const QDate& date,
                           const QString& documentNumber, const QString& originForm, const QString& originKey)
{
    // The lines carry their shares under the rules of the document's form.
    if (!entry.begin(NKAccountEntryGenerator::CostCenters::apportionedFor(originForm)))
        return false;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = documentNumber;
    head.date = date;
    head.type = type;
    head.exchangeRate = payable.exchangeRate;
    head.originForm = originForm;
    head.originKey = originKey;
    head.description = description(payable);
    head.context = payable.context;
    entry.setHead(head);
    return true;
}

// The common invoice's discount is shared by its lines in proportion to
// their amounts; its last line takes what the others leave.
void PayableEntries::spreadCommonDiscount(const Payable& payable, QStandardItemModel& lines) const
{
    // Guards the division below: with no common invoice total there is nothing to share, and the
    // lines' discounts stay as they are.
    if (!(payable.commonInvoiceTotal > threshold))
        return;
    TKDouble shared = zero;
    // The model's last row is left out, as in the other row loops here.
    for (int row = 0; row < lines.rowCount() - 1; ++row) {
        if (cellValue(lines, row, DocumentTypeColumn) != QLatin1String(DocumentType::CommonInvoice))
            continue;
        TKDouble share = zero;
        // With a total of 400, a discount of 20 and lines of 100 and 300, the first gets 100 * 20
        // / 400 = 5 and the last 20 - 5 = 15. This needs lastCommonInvoiceRow to be the last such
        // row, because shared must already hold the other shares.
        if (row == payable.lastCommonInvoiceRow) {
            share = payable.commonInvoiceDiscount - shared;
        } else {
            share = NKDecimalText::value(cellValue(lines, row, AmountColumn)) * payable.commonInvoiceDiscount
                / payable.commonInvoiceTotal;
            shared = shared + share;
        }
        // Kept on the amount cell itself, where fillPayableEntry reads it back as the line's
        // discount.
        if (QStandardItem* amount = lines.item(row, AmountColumn))
            amount->setData(share.toQString(2), DocumentDiscountRole);
    }
}

// Debits the expenses, the VAT and the pending VAT, and credits the payable's concept account with
// the total and the retention accounts with what was withheld. Discounts and the exchange
// adjustment add lines of their own. It writes discount shares into lines on the way. A false
// return can come after the entry was begun, which then holds only part of its lines.
bool PayableEntries::fillPayableEntry(const Payable& payable, QStandardItemModel& lines,
                                      const QStandardItemModel* retentions)
{
    NKAccountEntryGenerator entry(_payable);
    Account conceptAccount;
    if (!begin(entry, payable, payableEntryType, payable.date, QStringLiteral("ACP--%1").arg(payable.documentNumber),
               payableForm, payable.originKey)
        || !account(_payable.processRequest(payableConceptForm, QStringLiteral("ConceptAccount"), payable.concept),
                    tr("el concepto de la cuenta por pagar"), &conceptAccount))
        return false;
    const int digits = NKAccountingDecimals::of(_payable);
    const QString country = ask(regionConfigForm, "Country");
    // Has to run before the loop below, which reads the shares it writes.
    spreadCommonDiscount(payable, lines);
    // Without a fiscal debit account configured, discounts are left out of the entry altogether:
    // neither added to the expenses nor credited.
    const bool discountsBooked = !ask(taxesConfigForm, "DebitAccount").simplified().isEmpty();
    const TKDouble rate = NKDecimalText::value(ask(taxesConfigForm, "VATPercent")) / hundred;

    QMap<QString, TKDouble> expenses;
    bool discounted = false;
    bool vatLine = false;
    bool pendingLine = false;
    TKDouble netSum = zero;
    TKDouble pendingSum = zero;
    TKDouble discountNetSum = zero;
    TKDouble discountVatSum = zero;
    for (int row = 0; row < lines.rowCount() - 1; ++row) {
        const QString concept = cellValue(lines, row, ConceptColumn);
        const QString type = cellValue(lines, row, DocumentTypeColumn);
        Account expense;
        // Fixed asset concepts share the one outstanding account of the assets configuration;
        // other concepts each answer with their own.
        const QVariant answer = fixedAssetConcepts.contains(concept)
            ? _payable.processRequest(fixedAssetsConfigForm, QStringLiteral("OutstandingAccount"), QVariant())
            : _payable.processRequest(expensesConceptForm, QStringLiteral("ConceptAccount"), concept);
        TKDouble amount = zero;
        TKDouble vat = zero;
        if (!account(answer, tr("el concepto de gasto '%1'").arg(concept), &expense)
            || !convert(cellValue(lines, row, AmountColumn), &amount)
            || !convert(cellValue(lines, row, AmountColumn, DocumentVatRole), &vat))
            return false;
        TKDouble discount = NKDecimalText::value(cellValue(lines, row, AmountColumn, DocumentDiscountRole));
        // The test is made on the amount as stored on the line; only a discount that counts is
        // converted.
        if (!(discount < threshold)) {
            if (!convert(cellValue(lines, row, AmountColumn, DocumentDiscountRole), &discount))
                return false;
            discounted = true;
        }
        // Once set, the flag stays set for the following lines. A line without a discount then
        // adds a discount part of zero, so its expense is unchanged.
        discounted = discounted && discountsBooked;
        TKDouble net = amount;
        // A line of 113 with 13 of VAT books 100 as expense. A later document of 1000 with 200
        // exempt at 13 percent books 1000 - 800 * 0.13 = 896 and leaves 104 pending. Any other
        // line, including a later document where VAT stays in the expense, books its full amount.
        if (vatOfItsOwn(type)) {
            net = amount - vat;
            vatLine = true;
        } else if (type == QLatin1String(DocumentType::Later) && country != vatInExpenseCountry) {
            TKDouble exempt = zero;
            if (!convert(cellValue(lines, row, ConceptColumn, ExemptAmountRole), &exempt))
                return false;
            net = amount - (amount - exempt) * rate;
            pendingLine = true;
            pendingSum = pendingSum + (amount - net);
        }
        // At 13 percent a discount of 10 splits into 8.70 net and 1.30 VAT. The VAT part is found
        // by subtraction, so that the two parts add up to the discount again.
        const TKDouble discountNet = rounded(discount * (TKDouble(1.0) - rate), 2);
        const TKDouble discountVat = rounded(discount - discountNet, 2);
        discountNetSum = discountNetSum + discountNet;
        discountVatSum = discountVatSum + discountVat;
        // Lines on the same account are summed into one entry line, keyed by account key and name.
        // The discount's net part is added back here because it is credited separately further
        // down.
        TKDouble& booked = expenses[expense.key + QLatin1Char('|') + expense.name];
        booked = rounded(booked + net + (discounted ? discountNet : zero), digits);
        netSum = netSum + net;
    }

    // The text is cut at its first bar, so an account name may contain a bar but an account key
    // may not. The map's order puts the lines in order of account key.
    for (auto expense = expenses.cbegin(); expense != expenses.cend(); ++expense)
        entry.addLine({expense.key().section(QLatin1Char('|'), 0, 0), expense.value().toQString(digits), noAmount},
                      expense.key().section(QLatin1Char('|'), 1));
    TKDouble total = zero;
    TKDouble retained = zero;
    TKDouble adjustment = zero;
    if (!convert(payable.total, &total) || !convert(payable.retentions, &retained)
        || !convert(payable.adjustment, &adjustment))
        return false;
    entry.addLine({conceptAccount.key, noAmount, total.toQString(digits)}, conceptAccount.name);
    // The VAT is what the other amounts leave, not the sum of the lines' VAT. The total is gross
    // less retentions plus adjustment, so both are undone first: gross 113, net 100 and retentions
    // 3 give a total of 110, and 110 - 100 - 0 + 3 - 0 = 13. Small conversion differences thus
    // fall into the VAT.
    const TKDouble vat = total - netSum - pendingSum + retained - adjustment;
    Account taxAccount;
    // Booked only if some line has VAT of its own. The discount's VAT part is added back as its
    // net part was to the expenses.
    if (vatLine) {
        if (!account(QStringLiteral("VATAccount"), QStringLiteral("VATAccountName"), tr("el IVA"), &taxAccount))
            return false;
        entry.addLine({taxAccount.key, (vat + (discounted ? discountVatSum : zero)).toQString(digits), noAmount},
                      taxAccount.name);
    }
    // Debited here to the pending VAT account, which fillPostingEntry credits once the later
    // documents are posted.
    if (pendingLine) {
        if (!account(QStringLiteral("PendingVATAccount"), QStringLiteral("PendingVATAccountName"),
                     tr("el IVA pendiente"), &taxAccount))
            return false;
        entry.addLine({taxAccount.key, pendingSum.toQString(digits), noAmount}, taxAccount.name);
    }
    // The credits that answer the amounts added back above: a discount of 10 gives 1.30 to the
    // fiscal debit account and 8.70 to the purchase discounts. They keep two decimals, as the
    // parts were rounded to two, whatever the accounting decimals are.
    if (discounted) {
        Account discountAccount;
        if (!account(QStringLiteral("DebitAccount"), QStringLiteral("DebitAccountName"), tr("el débito fiscal"),
                     &taxAccount)
            || !account(_payable.processRequest(purchasesConfigForm, QStringLiteral("DiscountAccount"), QVariant()),
                        tr("los descuentos de compras"), &discountAccount))
            return false;
        entry.addLine({taxAccount.key, noAmount, discountVatSum.toQString(2), 2}, taxAccount.name);
        entry.addLine({discountAccount.key, noAmount, discountNetSum.toQString(2), 2}, discountAccount.name);
    }
    // The total credited to the concept account is already net of retentions, so these credits
    // make up the gross. A null model means there are none to book.
    if (retentions && !addRetentionLines(entry, *retentions, digits))
        return false;
    // The credited total contains the adjustment, so a positive one is balanced by a debit. A
    // negative one changes side and sign: -5 becomes a credit of 5, as entry lines carry no
    // negative amount for it.
    if (!(adjustment == zero)) {
        Account exchange;
        if (!account(_payable.processRequest(accountingConfigForm, QStringLiteral("ExchangeRateAccount"), QVariant()),
                     tr("la diferencia de cambio"), &exchange))
            return false;
        const bool gain = adjustment > zero;
        const QString amount = (gain ? adjustment : adjustment * TKDouble(-1.0)).toQString(digits);
        entry.addLine({exchange.key, gain ? amount : noAmount, gain ? noAmount : amount}, exchange.name);
    }
    // The lines above are rounded one by one, so debits and credits can end up slightly apart. The
    // two-line entries below print one amount on both sides and make no such call.
    entry.adjustTotal();
    return true;
}

// Credits each retention account once with the sum of its retentions. One retention without an
// account, or one amount that cannot be converted, fails the whole entry, and no retention line is
// added by then.
bool PayableEntries::addRetentionLines(NKAccountEntryGenerator& entry, const QStandardItemModel& retentions,
                                       int digits)
{
    QMap<QString, TKDouble> retained;
    for (int row = 0; row < retentions.rowCount() - 1; ++row) {
        Account account;
        const QVariant answer =
            QStringList{cellValue(retentions, row, NKRetentionLines::TypeColumn, NKRetentionLines::AccountKeyRole),
                        cellValue(retentions, row, NKRetentionLines::TypeColumn, NKRetentionLines::AccountLabelRole)};
        TKDouble amount = zero;
        // The local variable hides the method of the same name, hence the explicit this.
        if (!this->account(answer,
                           tr("la retención '%1'").arg(cellValue(retentions, row, NKRetentionLines::TypeColumn)),
                           &account)
            || !convert(cellValue(retentions, row, NKRetentionLines::AmountColumn), &amount))
            return false;
        TKDouble& sum = retained[account.key + QLatin1Char('|') + account.name];
        sum = rounded(sum + amount, digits);
    }
    for (auto line = retained.cbegin(); line != retained.cend(); ++line)
        entry.addLine({line.key().section(QLatin1Char('|'), 0, 0), noAmount, line.value().toQString(digits)},
                      line.key().section(QLatin1Char('|'), 1));
    return true;
}

// Finds the VAT to post by one of three rules, chosen by the configured country: the VAT kept on
// the line, a percentage of the later documents' total, or zero. creditConcept is written only
// under the first rule, so callers should pass it in empty. False means that a conversion failed.
bool PayableEntries::postingVat(const QString& laterTotal, const QStandardItemModel& lines, TKDouble* vat,
                                QString* creditConcept) const
{
    const QString country = ask(regionConfigForm, "Country");
    const TKDouble percent = NKDecimalText::value(ask(taxesConfigForm, "VATPercent"));
    *vat = zero;
    TKDouble exempt = zero;
    for (int row = 0; row < lines.rowCount() - 1; ++row) {
        if (cellValue(lines, row, DocumentTypeColumn) == QLatin1String(DocumentType::Later)
            && country == vatInExpenseCountry) {
            // Here the payable's entry left the VAT inside the expense, so the concept is noted
            // too: fillPostingEntry takes the VAT out of that concept's account.
            if (!convert(cellValue(lines, row, ConceptColumn, LaterVatRole), vat))
                return false;
            *creditConcept = cellValue(lines, row, ConceptColumn);
        }
        exempt = exempt + NKDecimalText::value(cellValue(lines, row, ConceptColumn, ExemptAmountRole));
    }
    // A later total of 1000 with 200 exempt at 13 percent gives (1000 - 200) * 13 / 100 = 104.
    if (country == taxOnTopCountry)
        *vat = (NKDecimalText::value(laterTotal) - exempt) * percent / hundred;
    else if (country != vatInExpenseCountry)
        *vat = zero;
    return true;
}

// Moves the VAT to the VAT account from where the payable's entry had put it: the expense account
// in the country that keeps it in the expense, the pending VAT account elsewhere. vat is booked as
// given, without conversion or a check for zero.
bool PayableEntries::fillPostingEntry(const Payable& payable, const QDate& postingDate, const TKDouble& vat,
                                      const QString& creditConcept)
{
    const int digits = NKAccountingDecimals::of(_payable);
    const bool inExpense = ask(regionConfigForm, "Country") == vatInExpenseCountry;
    NKAccountEntryGenerator entry(_payable);
    Account debit;
    Account credit;
    const bool accounts =
        account(QStringLiteral("VATAccount"), QStringLiteral("VATAccountName"), tr("el IVA"), &debit)
        && (inExpense
                ? account(_payable.processRequest(expensesConceptForm, QStringLiteral("ConceptAccount"), creditConcept),
                          tr("el concepto de gasto '%1'").arg(creditConcept), &credit)
                : account(QStringLiteral("PendingVATAccount"), QStringLiteral("PendingVATAccountName"),
                          tr("el IVA pendiente"), &credit));
    // The accounts are settled before the entry is begun, so a missing one leaves the entry form
    // untouched.
    if (!accounts
        || !begin(entry, payable, postingEntryType, postingDate, QStringLiteral("ACP--%1").arg(payable.documentNumber),
                  payableForm, payable.originKey))
        return false;
    const QString amount = vat.toQString(digits);
    entry.addLine({debit.key, amount, noAmount}, debit.name);
    entry.addLine({credit.key, noAmount, amount}, credit.name);
    return true;
}

// Cancels the credit that fillPayableEntry gave the concept account by debiting it for the same
// total, against petty cash. Amount and accounts are settled first, and the entry is begun only
// when all of them are there.
bool PayableEntries::fillPaymentEntry(const Payable& payable)
{
    NKAccountEntryGenerator entry(_payable);
    Account concept;
    Account pettyCash;
    TKDouble total = zero;
    if (!convert(payable.total, &total)
        || !account(_payable.processRequest(payableConceptForm, QStringLiteral("ConceptAccount"), payable.concept),
                    tr("el concepto de la cuenta por pagar"), &concept)
        || !account(_payable.processRequest(pettyCashConfigForm, QStringLiteral("Account"), QVariant()),
                    tr("la caja chica"), &pettyCash)
        || !begin(entry, payable, payableEntryType, payable.date,
                  QStringLiteral("PAY--ACP--%1").arg(payable.documentNumber), paymentForm,
                  NKAccountEntryGenerator::localId(paymentTable)))
        return false;
    const QString amount = total.toQString(NKAccountingDecimals::of(_payable));
    entry.addLine({concept.key, amount, noAmount}, concept.name);
    entry.addLine({pettyCash.key, noAmount, amount}, pettyCash.name);
    return true;
}
