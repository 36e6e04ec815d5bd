/*
 * Builds the documents a purchase order generates as it is saved: the expected invoice, the
 * payable and the accounting entry. appendInvoiceAndPayable() has to run before appendEntry(),
 * because it leaves in _entryStale whether the entry must be built anew. The fill methods copy an
 * Order into the record being generated, asking the configuration forms for accounts, concepts and
 * the VAT rate at that moment. The invoice's amounts and the entry go through the converter into
 * the accounting currency, while the payable keeps the order's currency and exchange rate.
 */
#include "PurchaseOrderDocuments.h"

#include "NKAccountingDecimals.h"
#include "NKComponentBase.h"
#include "NKGeneratedPayable.h"
#include "NKHeldDocument.h"
#include "NKInvoiceLedger.h"
#include "NKPurchaseInvoice.h"
#include "TKDouble.h"

namespace {

const QString purchasesConfigForm = QStringLiteral("FormPurchasesConfig");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString payableForm = QStringLiteral("FormAccountsPayable");
// Fills the unused side of an entry line, since each line below carries an amount on one side.
const QString zero = QStringLiteral("0");
// Turns a percentage into a fraction: 19 becomes 0.19.
const TKDouble hundred(100.0);

} // namespace

QString PurchaseOrderDocuments::Order::documentNumber() const
{
    // Order 125 gives "PCO--125". The payable and the entry both take their number from here, so
    // they carry the same one.
    return QStringLiteral("PCO--%1").arg(number);
}

QString PurchaseOrderDocuments::invoiceType()
{
    return QStringLiteral("1");
}

QString PurchaseOrderDocuments::pendingInvoiceType()
{
    return QStringLiteral("2");
}

PurchaseOrderDocuments::PurchaseOrderDocuments(NKComponentBase& order, Converter convert)
    : _order(order)
    , _convert(std::move(convert))
    , _invoice(order, NKPurchaseInvoice::ledgerForm())
    , _payable(order, payableForm)
{
}

QString PurchaseOrderDocuments::ask(const QString& form, const QString& request) const
{
    // An answer that holds no text comes back as an empty string, so a caller can't tell a missing
    // setting from an empty one.
    return _order.processRequest(form, request, QVariant()).toString();
}

QString PurchaseOrderDocuments::accountingCurrency() const
{
    return ask(accountingConfigForm, QStringLiteral("Currency"));
}

QString PurchaseOrderDocuments::originKey() const
{
    // The invoice, the payable and the entry all take their origin from this one method, so they
    // point to the same order.
    return NKAccountEntryGenerator::localId(_order.dbTable());
}

QString PurchaseOrderDocuments::description(const Order& order) const
{
    // The three texts go into a single arg() call, which replaces all markers in one pass. With
    // chained calls, a "%2" typed in the supplier's name or the description would be taken for a
    // marker.
    return tr("Generado automáticamente por la orden de compra número : %1\nProveedor : %2\n%3")
        .arg(order.number, order.supplierName, order.description);
}

// ---- Invoice and payable ------------------------------------------------------------------

bool PurchaseOrderDocuments::appendInvoiceAndPayable(const Order& order, bool regenerate)
{
    // The entry follows the documents filled anew, also when the invoice
    // made this save wait for the user.
    _entryStale = _entryStale || regenerate;
    // Stays true when the order expects no invoice, so the result then depends on the payable
    // alone.
    bool appended = true;
    if (order.documentType == invoiceType()) {
        NKGeneratedDocument::Options options;
        // The user looks at the invoice each time it is filled anew.
        options.holdNewRecord = true;
        // The entry is built by appendEntry() instead, from the order itself.
        options.entryByGenerator = false;
        appended = _invoice.append(
            regenerate, [this, &order](NKComponentBase& ledger) { return fillInvoice(ledger, order); }, options);
    }
    NKGeneratedDocument::Options options;
    options.disablingRequest = NKHeldDocument::mainFrameRequest();
    // Called even when the invoice was not appended, and kept in its own variable so that the &&
    // below can't skip it.
    const bool payable = _payable.append(
        regenerate, [this, &order](NKComponentBase& form) { return fillPayable(form, order); }, options);
    return appended && payable;
}

// Converts net and gross first and subtracts afterwards, so the discount is in the accounting
// currency too. A gross of 1000 and a net of 900 after conversion give a discount of 100. Rounding
// to the accounting decimals happens only when the results become text.
PurchaseOrderDocuments::InvoiceAmounts PurchaseOrderDocuments::invoiceAmounts(const Order& order) const
{
    const int decimals = NKAccountingDecimals::of(_order);
    const QString currency = accountingCurrency();
    const TKDouble net = NKInvoiceLedger::amount(_convert(order.currency, currency, order.net));
    const TKDouble gross = NKInvoiceLedger::amount(_convert(order.currency, currency, order.gross));
    const TKDouble rate = NKInvoiceLedger::amount(ask(taxesConfigForm, QStringLiteral("VATPercent")));
    const QString country = ask(regionConfigForm, QStringLiteral("Country"));
    InvoiceAmounts amounts;
    amounts.net = net.toQString(decimals);
    amounts.discount = (gross - net).toQString(decimals);
    amounts.taxCredit = NKPurchaseInvoice::taxCredit(country, net, rate).toQString(decimals);
    return amounts;
}

bool PurchaseOrderDocuments::fillInvoice(NKComponentBase& ledger, const Order& order)
{
    const InvoiceAmounts amounts = invoiceAmounts(order);
    NKPurchaseInvoice::Invoice invoice;
    invoice.date = order.date;
    invoice.supplier = order.supplier;
    invoice.amount = amounts.net;
    invoice.net = amounts.net;
    invoice.taxCredit = amounts.taxCredit;
    invoice.discount = amounts.discount;
    // The ledger keeps the currency; it has no exchange rate of its own.
    invoice.currency = order.currency;
    invoice.originForm = _order.componentName();
    invoice.originKey = originKey();
    invoice.description = tr("Generado automáticamente por la orden de compra nro : %1").arg(order.number);
    invoice.context = order.context;
    return NKPurchaseInvoice::fill(_order, ledger, invoice);
}

bool PurchaseOrderDocuments::fillPayable(NKComponentBase& payable, const Order& order)
{
    NKGeneratedPayable::Payable record;
    record.documentNumber = order.documentNumber();
    record.date = order.date;
    record.concept = ask(purchasesConfigForm, QStringLiteral("PurchaseConcept"));
    record.supplier = order.supplier;
    record.currency = order.currency;
    record.exchangeRate = order.exchangeRate;
    // The order's own amount, in its own currency.
    record.total = order.net;
    record.originForm = _order.componentName();
    record.originKey = originKey();
    record.banking = order.banking;
    record.contract = order.contract;
    record.description = description(order);
    record.context = order.context;
    // A single line carries the order's whole net, so the lines add up to the total set above.
    record.lines = {{ask(purchasesConfigForm, QStringLiteral("PurchaseExpensesConcept")), order.documentType,
                     order.net, QString()}};
    return NKGeneratedPayable::fill(_order, payable, record);
}

// ---- Entry --------------------------------------------------------------------------------

bool PurchaseOrderDocuments::appendEntry(const Order& order, bool regenerate)
{
    // Read before the flag is cleared below: a refill noted by appendInvoiceAndPayable() counts
    // once, and a later save without changes does not ask for another.
    const bool stale = regenerate || _entryStale;
    _entryStale = false;
    return NKAccountEntryGenerator::appendToSave(_order, stale, [this, &order] {
        fillEntry(order);
        return true;
    });
}

void PurchaseOrderDocuments::fillEntry(const Order& order)
{
    NKAccountEntryGenerator entry(_order);
    // The row check comes first, so begin() is not called for an order without a loaded record.
    // Nothing is set or added when either test fails.
    if (_order.componentObjectModel()->rowCount() < 1 || !entry.begin())
        return;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = order.documentNumber();
    head.date = order.date;
    head.type = 1;
    head.exchangeRate = order.exchangeRate;
    head.originForm = _order.componentName();
    head.originKey = originKey();
    head.description = description(order);
    head.context = order.context;
    entry.setHead(head);
    QStringList labels;
    const QList<NKAccountEntryGenerator::Line> lines = entryLines(order, &labels);
    // Each line goes on top of those added before it.
    for (int line = lines.size() - 1; line >= 0; --line)
        entry.addLine(lines.at(line), labels.value(line));
}

// Returns the lines and, through labels, their account names at the same positions; whoever adds a
// line here must add its label too. Amounts are in the accounting currency.
QList<NKAccountEntryGenerator::Line> PurchaseOrderDocuments::entryLines(const Order& order,
                                                                        QStringList* labels) const
{
    const int decimals = NKAccountingDecimals::of(_order);
    const QString currency = accountingCurrency();
    const auto converted = [this, &order, &currency](const QString& amount) {
        return NKInvoiceLedger::amount(_convert(order.currency, currency, amount));
    };
    const TKDouble gross = converted(order.gross);
    const TKDouble net = converted(order.net);
    // Other document types carry no VAT: vat stays 0 and the transit account takes the full base.
    const bool taxed = order.documentType == invoiceType() || order.documentType == pendingInvoiceType();
    TKDouble vat(0.0);
    if (taxed) {
        const TKDouble rate = NKInvoiceLedger::amount(ask(taxesConfigForm, QStringLiteral("VATPercent")));
        // Equals net * rate / 100: a net of 900 at 19 gives 900 - 900 * 0.81 = 171.
        vat = net - net * (TKDouble(1.0) - rate / hundred);
    }
    // Subtracted in the order's currency and then converted, through text because the converter
    // takes amounts as text.
    const TKDouble discount = converted(
        (NKInvoiceLedger::amount(order.gross) - NKInvoiceLedger::amount(order.net)).toQString(decimals));
    // Keeps both sides equal. With gross 1000, net 900 and VAT 171, a promotional order puts 829
    // in transit plus 171 of VAT against 900 payable plus 100 of discount. Otherwise it is 729
    // plus 171 against 900.
    const TKDouble base = order.promotional ? gross : net;
    const auto account = [this](const char* request) {
        return _order.processRequest(purchasesConfigForm, QLatin1String(request), QVariant()).toStringList();
    };
    // The answer holds the account at position 0 and its label at position 1; value() gives an
    // empty string when the list is shorter.
    const QStringList transit = account("TransitAccount");
    const QStringList payable = account("PurchaseAccount");
    QList<NKAccountEntryGenerator::Line> lines{
        {transit.value(0), (base - vat).toQString(decimals), zero, decimals},
        {payable.value(0), zero, net.toQString(decimals), decimals}};
    *labels = QStringList{transit.value(1), payable.value(1)};
    if (taxed) {
        // Without an invoice yet, the VAT goes to the pending account rather than the ordinary
        // one; the amount is the same.
        const bool pending = order.documentType == pendingInvoiceType();
        lines << NKAccountEntryGenerator::Line{
            ask(taxesConfigForm, pending ? QStringLiteral("PendingVATAccount") : QStringLiteral("VATAccount")),
            vat.toQString(decimals), zero, decimals};
        *labels << ask(taxesConfigForm,
                       pending ? QStringLiteral("PendingVATAccountName") : QStringLiteral("VATAccountName"));
    }
    // Other orders start from the net, which already has the discount taken off, so a discount
    // line there would unbalance the entry.
    if (order.promotional && !(discount == TKDouble(0.0))) {
        const QStringList discountAccount = account("DiscountAccount");
        lines << NKAccountEntryGenerator::Line{discountAccount.value(0), zero, discount.toQString(decimals),
                                               decimals};
        *labels << discountAccount.value(1);
    }
    return lines;
}
