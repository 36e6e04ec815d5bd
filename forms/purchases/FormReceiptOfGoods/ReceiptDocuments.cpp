/*
 * Turns a receipt of goods into the records that go with it in one transaction: ledger invoice,
 * payable, retentions, stock movement, accounting entries and the payment of a cash receipt. The
 * append methods return false when a step fails or is held; having nothing to add counts as
 * success. Generated records name the receipt by the local id from originKey(), and settings such
 * as accounts, concepts and the tax rate are asked from other forms by request. The receipt's own
 * entry has to be appended before the cash payment's, and forget() drops what the members hold
 * once the receipt changes.
 */
#include "ReceiptDocuments.h"

#include "NKAccountingDecimals.h"
#include "NKCashPayment.h"
#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKGeneratedPayable.h"
#include "NKGridCell.h"
#include "NKHeldDocument.h"
#include "NKInvoiceLedger.h"
#include "NKMainWindowBase.h"
#include "NKPurchaseInvoice.h"
#include "NKRecordModifiers.h"
#include "NKReviewCancel.h"
#include "NKSaveValue.h"
#include "TKDouble.h"

#include <QStandardItemModel>

namespace {

const QString purchasesConfigForm = QStringLiteral("FormPurchasesConfig");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString payableForm = QStringLiteral("FormAccountsPayable");
const QString payableLinesForm = QStringLiteral("FormAccountsPayableDetail");
const QString retentionsForm = QStringLiteral("FormRetentionDetail");
const QString linesForm = QStringLiteral("FormReceiptOfGoodsDetail");
const QString orderForm = QStringLiteral("FormPurchaseOrder");
const QString usedOrder = QStringLiteral("2");
const QString zero = QStringLiteral("0");
// The document type decides the bookings: "1" puts an invoice into the purchases ledger and its
// VAT on the VAT account, "2" books the VAT as pending, and "3" adds retention records and their
// credit lines.
const QString invoiceType = QStringLiteral("1");
const QString pendingInvoiceType = QStringLiteral("2");
const QString retentionsType = QStringLiteral("3");
// The stock comes in ("1") as purchased goods ("701").
const QString ingress = QStringLiteral("1");
const QString purchaseConcept = QStringLiteral("701");
// The receipt's entry, and the payment's entry of a cash receipt.
constexpr int receiptEntryType = 1;
constexpr int paymentEntryType = 2;
// The purchase discount is booked with cents, whatever the decimals.
constexpr int discountDecimals = 2;
enum ReceiptLineColumn { ItemColumn = 2, QuantityColumn = 4, UnitCostColumn = 5, ExtraCostColumn = 6, CostColumn = 9 };

const TKDouble hundred(100.0);
const TKDouble none(0.0);

TKDouble amount(const QString& text)
{
    return NKInvoiceLedger::amount(text);
}

} // namespace

QString ReceiptDocuments::Receipt::documentNumber() const
{
    return QStringLiteral("ROG--%1").arg(number);
}

bool ReceiptDocuments::Receipt::hasRetentions() const
{
    return documentType == retentionsType;
}

// A cash receipt makes two entries, so each has its own holder with its own cost-center shares;
// fillEntry() picks between them.
ReceiptDocuments::ReceiptDocuments(NKComponentBase& receipt, Converter convert)
    : _receipt(receipt)
    , _convert(std::move(convert))
    , _invoice(receipt, NKPurchaseInvoice::ledgerForm())
    , _payable(receipt, payableForm)
    , _movement(receipt)
    // Each entry's lines carry their shares under the rules of its document's form.
    , _entry(receipt, QStringLiteral("receipt"),
             NKAccountEntryGenerator::CostCenters::apportionedFor(receipt.componentName()))
    , _paymentEntry(receipt, QStringLiteral("payment"),
                    NKAccountEntryGenerator::CostCenters::apportionedFor(NKCashPayment::paymentForm()))
{
}

void ReceiptDocuments::forget()
{
    // Each of them, whether or not the attempt that changed the receipt
    // reaches it: a held invoice ends that attempt before the movement.
    _invoice.forget();
    _payable.forget();
    _movement.forget();
    _entry.forget();
    _paymentEntry.forget();
}

QString ReceiptDocuments::ask(const QString& form, const QString& request, const QVariant& argument) const
{
    return _receipt.processRequest(form, request, argument).toString();
}

QStringList ReceiptDocuments::askList(const QString& form, const QString& request, const QVariant& argument) const
{
    return _receipt.processRequest(form, request, argument).toStringList();
}

QString ReceiptDocuments::accountingCurrency() const
{
    return ask(accountingConfigForm, QStringLiteral("Currency"));
}

// Reads the receipt's text as an amount of the accounting currency. The entries and the ledger
// invoice use this; the payable and the cash payment keep the receipt's currency and pass its
// exchange rate instead.
TKDouble ReceiptDocuments::converted(const Receipt& receipt, const QString& text) const
{
    return amount(_convert(receipt.currency, accountingCurrency(), text));
}

// The receipt's key within the request: generated records store it as their origin, and
// appendEntry() uses it to edit the receipt itself.
QString ReceiptDocuments::originKey() const
{
    return NKSaveValue::localId(_receipt.dbTable(), 0);
}

QString ReceiptDocuments::description(const Receipt& receipt) const
{
    return tr("Generado automáticamente por la recepción nro. : %1\nProveedor : %2\n%3")
        .arg(receipt.number, receipt.supplierName, receipt.description);
}

// ---- Invoice, payable and retentions ------------------------------------------------------

bool ReceiptDocuments::appendInvoiceAndPayable(const Receipt& receipt, bool regenerate)
{
    // A receipt that creates no documents, or whose net is not above zero, passes with nothing
    // added.
    if (!receipt.createsDocuments || !(amount(receipt.net) > none))
        return true;
    if (receipt.documentType == invoiceType && !appendInvoice(receipt, regenerate))
        return false;
    NKGeneratedDocument::Options options;
    options.disablingRequest = NKHeldDocument::mainFrameRequest();
    if (!_payable.append(
            regenerate, [this, &receipt](NKComponentBase& form) { return fillPayable(form, receipt); }, options))
        return false;
    return !receipt.hasRetentions() || appendRetentions(receipt);
}

QString ReceiptDocuments::taxCredit(const Receipt& receipt) const
{
    const TKDouble gross = converted(receipt, receipt.gross);
    const TKDouble rate = amount(ask(taxesConfigForm, QStringLiteral("VATPercent")));
    return NKPurchaseInvoice::taxCredit(ask(regionConfigForm, QStringLiteral("Country")), gross, rate)
        .toQString(NKAccountingDecimals::of(_receipt));
}

NKComponentBase* ReceiptDocuments::ledger() const
{
    NKMainWindowBase* host = _receipt.mainWindow();
    return host ? host->findComponent(NKPurchaseInvoice::ledgerForm()) : nullptr;
}

bool ReceiptDocuments::appendInvoice(const Receipt& receipt, bool regenerate)
{
    NKGeneratedDocument::Options options;
    options.entryByGenerator = false;
    // A held invoice taken again keeps the period its review set; one
    // filled anew, dated as the receipt, starts without.
    const bool appended = _invoice.append(
        regenerate, [this, &receipt](NKComponentBase& form) { return fillInvoice(form, receipt); }, options);
    // The form is looked up after append(), whose result decides: success ends any review still
    // open, failure opens the form for one.
    NKComponentBase* form = ledger();
    if (form && appended)
        endInvoiceReview(*form);
    else if (form)
        reviewInvoice(*form, receipt);
    return appended;
}

// Prepares the ledger for the user's review, with the year and month of the receipt as its control
// period, and lets the form's customData signal cancel the receipt's transaction.
void ReceiptDocuments::reviewInvoice(NKComponentBase& form, const Receipt& receipt)
{
    form.processRequestExec(QStringLiteral("SetVerifyOnClose"), true);
    form.processRequestExec(QStringLiteral("ControlPeriod"), receipt.date.toString(QStringLiteral("yyyy-MM")));
    // An invoice held several times comes here again; the unique connection keeps one signal from
    // calling cancelTransaction() more than once.
    QObject::connect(&form, SIGNAL(customData(QVariant)), &_receipt, SLOT(cancelTransaction(QVariant)),
                     Qt::UniqueConnection);
    form.processRequestExec(QStringLiteral("ShowCancel"), QVariant());
}

// Undoes what reviewInvoice() set. It may run without a review before it: disconnecting a
// connection that was not made does nothing.
void ReceiptDocuments::endInvoiceReview(NKComponentBase& form)
{
    QObject::disconnect(&form, SIGNAL(customData(QVariant)), &_receipt, SLOT(cancelTransaction(QVariant)));
    form.processRequestExec(QStringLiteral("ControlPeriod"), QString());
    form.processRequestExec(QStringLiteral("SetVerifyOnClose"), false);
}

// The held invoice is forgotten whether or not the ledger form is there; the form's review state
// is cleared when it is found.
void ReceiptDocuments::dropInvoice()
{
    _invoice.forget();
    if (NKComponentBase* form = ledger()) {
        endInvoiceReview(*form);
        NKReviewCancel::dismiss(*form);
    }
}

bool ReceiptDocuments::fillInvoice(NKComponentBase& ledger, const Receipt& receipt)
{
    const QString gross = converted(receipt, receipt.gross).toQString(NKAccountingDecimals::of(_receipt));
    NKPurchaseInvoice::Invoice invoice;
    invoice.date = receipt.date;
    invoice.supplier = receipt.supplier;
    invoice.amount = gross;
    invoice.exempt = receipt.exempt.trimmed().isEmpty() ? zero : receipt.exempt.trimmed();
    // The net starts out as the gross; CalculateNet is sent to the form below, once fill() has put
    // the other fields in.
    invoice.net = gross;
    invoice.taxCredit = taxCredit(receipt);
    invoice.currency = receipt.currency;
    invoice.originForm = _receipt.componentName();
    invoice.originKey = originKey();
    invoice.description = tr("Generado automáticamente por la recepción nro. : %1.\n  Proveedor : %2")
                              .arg(receipt.number, receipt.supplierName);
    invoice.context = receipt.context;
    if (!NKPurchaseInvoice::fill(_receipt, ledger, invoice))
        return false;
    ledger.processRequestExec(QStringLiteral("CalculateNet"), QVariant());
    return true;
}

bool ReceiptDocuments::fillPayable(NKComponentBase& payable, const Receipt& receipt)
{
    const int decimals = NKAccountingDecimals::of(_receipt);
    const TKDouble retentions = amount(receipt.retentions);
    // Retentions come off the total: a gross of 116 with retentions of 10 gives 106, while the
    // single line below keeps 116. Both stay in the receipt's currency, which goes along with its
    // exchange rate.
    const QString owed = (amount(receipt.gross) - retentions).toQString(decimals);
    const QString early = receipt.earlyPayment.trimmed();
    NKGeneratedPayable::Payable record;
    record.documentNumber = receipt.documentNumber();
    record.date = receipt.date;
    record.concept = ask(purchasesConfigForm, QStringLiteral("PurchaseConcept"));
    // An early payment names whom the payable is owed to.
    record.supplier = early.isEmpty() ? receipt.supplier : QString();
    record.employee = early;
    record.currency = receipt.currency;
    record.exchangeRate = receipt.exchangeRate;
    record.total = owed;
    record.paid = receipt.cash;
    record.originForm = _receipt.componentName();
    record.originKey = originKey();
    record.banking = receipt.banking;
    record.contract = receipt.contract;
    record.description = tr("Generado automáticamente por la recepción nro. : %1\nProveedor : %2\n%3")
                             .arg(receipt.number, receipt.supplierName, receipt.description);
    record.context = receipt.context;
    // The line carries the whole gross total, retentions included.
    record.lines = {{ask(purchasesConfigForm, QStringLiteral("PurchaseExpensesConcept")), receipt.documentType,
                     amount(receipt.gross).toQString(decimals), QString()}};
    return NKGeneratedPayable::fill(_receipt, payable, record);
}

// One record per retention of the lines, on the payable and its line of
// the same request.
bool ReceiptDocuments::appendRetentions(const Receipt& receipt)
{
    NKComponentBase* retentions = _receipt.requiredComponent(retentionsForm);
    NKComponentBase* payables = _receipt.requiredComponent(payableForm);
    NKComponentBase* payableLines = _receipt.requiredComponent(payableLinesForm);
    if (!retentions || !payables || !payableLines)
        return false;
    const QVariantMap detail =
        _receipt.processRequest(linesForm, QStringLiteral("RetentionsDetail"), QVariant()).toMap();
    QList<QStringList> rows;
    QList<QList<int>> modifiers;
    for (auto retention = detail.cbegin(); retention != detail.cend(); ++retention) {
        // The text holds a type and two numbers parted by bars, such as "3|100.00|2.00". value()
        // gives an empty string for a part that is missing, so a short text does not read past the
        // end of the list.
        const QStringList parts = retention.value().toString().split(QLatin1Char('|'));
        const QString type = parts.value(0).trimmed();
        // One bad retention refuses them all: the rows gathered so far are in local lists and
        // reach the transaction after the loop.
        if (!NKSaveValue::isWholeNumber(type) || !NKDecimalText::isNumber(parts.value(1))
            || !NKDecimalText::isNumber(parts.value(2))) {
            emit _receipt.addLogEntry(tr("La retención '%1' no es válida; no se guardó nada.")
                                          .arg(retention.value().toString()),
                                      NKComponentBase::WarningMessage);
            return false;
        }
        rows << QStringList{QStringLiteral("NULL"), NKSaveValue::localId(payableLines->dbTable(), 0),
                            NKSaveValue::localId(payables->dbTable(), 0), type, parts.value(1).trimmed(),
                            parts.value(2).trimmed()};
        modifiers << NKRecordModifiers::inContext(receipt.context);
    }
    if (!rows.isEmpty())
        _receipt.transactionXml() += retentions->addRecord(rows, modifiers, QStringList(), false);
    return true;
}

// ---- Stock entry --------------------------------------------------------------------------

QList<NKGeneratedMovement::Line> ReceiptDocuments::movementLines() const
{
    QList<NKGeneratedMovement::Line> lines;
    NKComponentBase* receiptLines = _receipt.requiredComponent(linesForm);
    if (!receiptLines)
        return lines;
    const int decimals = NKAccountingDecimals::of(_receipt);
    // rowCount() is signed, so a grid without rows gives an end of -1 and the loop does not run.
    const QStandardItemModel* model = receiptLines->componentObjectModel();
    // The last row is the totals row.
    for (int row = 0; row < model->rowCount() - 1; ++row) {
        const auto value = [model, row](int column) { return NKGridCell::value(model->item(row, column)); };
        const TKDouble quantity = amount(value(QuantityColumn));
        // With quantity 4, unit cost 10 and extra cost 6 the line goes in at 10 + 6 / 4 = 11.5
        // each. The test for zero guards the division.
        TKDouble unitCost = amount(value(UnitCostColumn));
        // The extra costs spread per unit; a line of no quantity keeps its own cost.
        if (!(quantity == none))
            unitCost = unitCost + amount(value(ExtraCostColumn)) / quantity;
        NKGeneratedMovement::Line line;
        line.item = value(ItemColumn);
        line.itemText = NKGridCell::text(model->item(row, ItemColumn));
        line.quantity = quantity.toQString(decimals);
        line.unitCost = unitCost.toQString(decimals);
        // Taken from the grid, not multiplied again: 3 pieces at 10 with an extra cost of 1 have a
        // unit cost of 10.33 at two decimals, and three times that is 30.99, not 31.
        line.totalCost = value(CostColumn);
        line.totalCostText = NKGridCell::text(model->item(row, CostColumn));
        lines << line;
    }
    return lines;
}

// Asks for the movement's concept in every case, and for the payment's when the receipt makes
// documents and is paid in cash, the same test appendCashPayment() uses.
bool ReceiptDocuments::conceptsPresent(const Receipt& receipt) const
{
    return _movement.conceptPresent(movementOf(receipt))
        && (!receipt.createsDocuments || !receipt.cash || NKCashPayment::conceptPresent(_receipt));
}

// Holds the head of the movement without its lines. conceptsPresent() passes no more than this;
// appendMovement() adds the lines.
NKGeneratedMovement::Movement ReceiptDocuments::movementOf(const Receipt& receipt) const
{
    NKGeneratedMovement::Movement movement;
    movement.type = ingress;
    movement.concept = purchaseConcept;
    movement.targetWarehouse = receipt.warehouse;
    movement.documentNumber = receipt.documentNumber();
    movement.date = receipt.date;
    movement.exchangeRate = receipt.exchangeRate;
    movement.currency = receipt.currency;
    movement.party = receipt.supplier;
    movement.originForm = _receipt.componentName();
    movement.description = description(receipt);
    movement.context = receipt.context;
    movement.labels = QVariantList{receipt.warehouse, receipt.supplierName, purchaseConcept};
    return movement;
}

bool ReceiptDocuments::appendMovement(const Receipt& receipt, bool regenerate)
{
    NKGeneratedMovement::Movement movement = movementOf(receipt);
    movement.lines = movementLines();
    // With batches the user chooses them in the movement first.
    return _movement.append(regenerate, movement, true);
}

// ---- Entries ------------------------------------------------------------------------------

bool ReceiptDocuments::appendEntry(const Receipt& receipt, bool regenerate)
{
    // A net of zero or less makes no entry and leaves the order as it is, and the step counts as
    // done.
    if (amount(receipt.net) > none) {
        if (!_entry.append(regenerate, [this, &receipt](NKAccountEntryGenerator& entry) {
                return fillEntry(entry, receipt, false);
            }))
            return false;
        // The receipt takes its own entry before the payment's comes.
        if (receipt.cash) {
            // entryLocalId() stands for the entry just appended, so the receipt's row is pointed
            // at it here, while the payment's entry has not been added.
            _receipt.transactionXml() += _receipt.editRecord(
                {{originKey(), NKAccountEntryGenerator::entryLocalId()}},
                {_receipt.processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
                 _receipt.processRequestExec(QStringLiteral("FLDAccountEntry"), QVariant()).toString()},
                QString(), false);
        }
        _receipt.transactionXml() += orderUpdate(receipt);
    }
    return true;
}

// The order the receipt used is used up; a receipt without one has none.
QString ReceiptDocuments::orderUpdate(const Receipt& receipt) const
{
    const QString order = receipt.order.trimmed();
    // The order form is asked for just when the text is a whole number, so a receipt without an
    // order does not depend on that form. The empty string returned otherwise adds nothing to the
    // transaction.
    NKComponentBase* orders = NKSaveValue::isWholeNumber(order) ? _receipt.requiredComponent(orderForm) : nullptr;
    if (!orders)
        return QString();
    return orders->editRecord({{order, usedOrder}},
                              {orders->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
                               orders->processRequestExec(QStringLiteral("FLDStatus"), QVariant()).toString()},
                              QString(), false);
}

// The steps have a fixed order: the payment's record, then its entry, which names that payment by
// local id as its origin, then the link between the two.
bool ReceiptDocuments::appendCashPayment(const Receipt& receipt, bool regenerate)
{
    if (!receipt.createsDocuments || !receipt.cash)
        return true;
    NKCashPayment::Payment payment;
    payment.date = receipt.date;
    payment.box = receipt.pettyCash;
    payment.currency = receipt.currency;
    payment.exchangeRate = receipt.exchangeRate;
    payment.amount = receipt.gross;
    payment.supplier = receipt.supplier;
    payment.documentNumber = receipt.documentNumber();
    payment.originForm = _receipt.componentName();
    payment.originKey = originKey();
    payment.description = receipt.description;
    payment.context = receipt.context;
    if (!NKCashPayment::append(_receipt, payment, _receipt.transactionXml()))
        return false;
    if (!_paymentEntry.append(regenerate, [this, &receipt](NKAccountEntryGenerator& entry) {
            return fillEntry(entry, receipt, true);
        }))
        return false;
    // An empty link counts as a failure, after the payment and its entry have already been added,
    // so the caller must not send the transaction when this returns false.
    const QString link = NKCashPayment::entryLink(_receipt);
    _receipt.transactionXml() += link;
    return !link.isEmpty();
}

// Fills either entry of the receipt. The payment flag picks the held entry whose shares begin()
// gets, the head's origin and the lines.
bool ReceiptDocuments::fillEntry(NKAccountEntryGenerator& entry, const Receipt& receipt, bool payment)
{
    const NKGeneratedEntry& generated = payment ? _paymentEntry : _entry;
    // Refuses when the receipt's model has no row, or when begin() does; the head and lines are
    // set after that.
    if (_receipt.componentObjectModel()->rowCount() < 1 || !entry.begin(generated.shares()))
        return false;
    NKAccountEntryGenerator::Head head;
    head.date = receipt.date;
    head.exchangeRate = receipt.exchangeRate;
    head.context = receipt.context;
    if (payment) {
        head.documentNumber = QStringLiteral("PAY--");
        head.type = paymentEntryType;
        head.originForm = NKCashPayment::paymentForm();
        head.originKey = NKCashPayment::paymentLocalId();
        head.description = tr("Generado automáticamente por la CxP nro : %1. Acreedor : %2\n%3")
                               .arg(receipt.number, receipt.supplierName, receipt.description);
    } else {
        head.documentNumber = receipt.documentNumber();
        head.type = receiptEntryType;
        head.originForm = _receipt.componentName();
        head.originKey = originKey();
        head.description = description(receipt);
    }
    entry.setHead(head);
    // Filled in step with the lines, so the same index fetches both. With lines A, B, C the loop
    // adds C, then B, then A, which leaves A on top.
    QStringList labels;
    const QList<NKAccountEntryGenerator::Line> lines =
        payment ? paymentEntryLines(receipt, &labels) : entryLines(receipt, &labels);
    // Each line goes on top of those added before it.
    for (int line = lines.size() - 1; line >= 0; --line)
        entry.addLine(lines.at(line), labels.value(line));
    return true;
}

// Two lines of the same converted gross: the cash box is credited and the account of the purchase
// concept debited, so the entry balances.
QList<NKAccountEntryGenerator::Line> ReceiptDocuments::paymentEntryLines(const Receipt& receipt,
                                                                         QStringList* labels) const
{
    const int decimals = NKAccountingDecimals::of(_receipt);
    const QString paid = converted(receipt, receipt.gross).toQString(decimals);
    // The answer is read as the account first and its label second; a missing part becomes an
    // empty string through value().
    const QStringList box = askList(QStringLiteral("FormPettyCashConfig"), QStringLiteral("Account"));
    const QStringList concept =
        askList(QStringLiteral("FormAccountsPayableConcept"), QStringLiteral("ConceptAccount"),
                ask(purchasesConfigForm, QStringLiteral("PurchaseConcept")));
    *labels = QStringList{box.value(1), concept.value(1)};
    return {{box.value(0), zero, paid, decimals}, {concept.value(0), paid, zero, decimals}};
}

// The goods enter the warehouse at what they cost: against the payable
// (with its retentions, VAT and purchase discount) when the receipt owes
// the supplier, else against the goods in transit its order booked.
QList<NKAccountEntryGenerator::Line> ReceiptDocuments::entryLines(const Receipt& receipt, QStringList* labels) const
{
    const int decimals = NKAccountingDecimals::of(_receipt);
    const QStringList transit = askList(purchasesConfigForm, QStringLiteral("TransitAccount"));
    const QStringList warehouse = askList(QStringLiteral("FormWarehouse"), QStringLiteral("Account"), receipt.warehouse);
    const TKDouble inTransit = amount(ask(linesForm, QStringLiteral("TransitAmount")));
    const QString adjustmentText = receipt.adjustment.trimmed().isEmpty() ? zero : receipt.adjustment.trimmed();
    // The adjustment counts for receipts with retentions; for the others it is zero, so the
    // warehouse line below can subtract it without a test.
    const TKDouble adjustment = receipt.hasRetentions() ? amount(adjustmentText) : none;
    const TKDouble net = converted(receipt, receipt.net);
    QList<NKAccountEntryGenerator::Line> lines;
    labels->clear();
    // Keeps lines and labels the same length, which fillEntry() relies on. The account list is the
    // account, then its label; a lineDecimals of -1 stands for the accounting decimals, and the
    // discount lines pass their own.
    const auto add = [&lines, labels, decimals](const QStringList& account, const QString& debit,
                                                  const QString& credit, int lineDecimals = -1) {
        lines << NKAccountEntryGenerator::Line{account.value(0), debit, credit,
                                               lineDecimals < 0 ? decimals : lineDecimals};
        *labels << account.value(1);
    };
    if (receipt.hasRetentions() && !(adjustment == none)) {
        const QStringList exchange = askList(accountingConfigForm, QStringLiteral("ExchangeRateAccount"));
        // The sign picks the side: 5 is debited as 5, while -5 is credited as 5, so the entry gets
        // the amount without its sign.
        if (adjustment > none)
            add(exchange, adjustmentText, zero);
        else
            add(exchange, zero, (none - adjustment).toQString(decimals));
    }
    if (!receipt.createsDocuments) {
        // Nothing is owed here, so the whole cost moves between two accounts: net 100 with 20 in
        // transit debits the warehouse 120 and credits transit 120.
        const QString moved = (net + inTransit).toQString(decimals);
        add(warehouse, moved, zero);
        add(transit, zero, moved);
        return lines;
    }
    const TKDouble gross = converted(receipt, receipt.gross);
    if (receipt.documentType == invoiceType) {
        const QString debitAccount = ask(taxesConfigForm, QStringLiteral("DebitAccount")).trimmed();
        const TKDouble discount = amount(ask(NKPurchaseInvoice::ledgerForm(), QStringLiteral("Discount")));
        if (!debitAccount.isEmpty() && !(discount < TKDouble(0.001))) {
            const TKDouble rate = amount(ask(taxesConfigForm, QStringLiteral("VATPercent")));
            // The net part is rounded first and the tax part is what remains, so for a discount in
            // cents the two credits add up to it: 10.00 at a rate of 16 gives 8.40 and 1.60.
            const TKDouble discountNet =
                amount((discount * (TKDouble(1.0) - rate / hundred)).toQString(discountDecimals));
            add({debitAccount, ask(taxesConfigForm, QStringLiteral("DebitAccountName"))}, zero,
                (discount - discountNet).toQString(discountDecimals), discountDecimals);
            add(askList(purchasesConfigForm, QStringLiteral("DiscountAccount")), zero,
                discountNet.toQString(discountDecimals), discountDecimals);
        }
    }
    TKDouble retained = none;
    if (receipt.hasRetentions()) {
        const QVariantMap retentions = _receipt.processRequest(linesForm, QStringLiteral("Retentions"), QVariant()).toMap();
        // The last account stands first.
        for (auto retention = retentions.cend(); retention != retentions.cbegin();) {
            // The iterator starts past the last element, so it steps back before it is read; an
            // empty map ends the loop at once. QMap sorts by key, hence the walk goes from the
            // highest account down.
            --retention;
            add({retention.key(), retention.key()}, zero, retention.value().toString());
        }
        for (const QVariant& retention : retentions)
            retained = retained + amount(retention.toString());
    }
    // Goods and VAT stand against payable, retentions and transit. Gross 116, net 100, retentions
    // 10 and transit 20 give debits of 120 + 16 and credits of 106 + 10 + 20, both 136; an
    // adjustment of 5 moves 5 of the debit from the warehouse to the exchange-rate account.
    add(warehouse, (net + inTransit - adjustment).toQString(decimals), zero);
    add(askList(purchasesConfigForm, QStringLiteral("PurchaseAccount")), zero, (gross - retained).toQString(decimals));
    // Taken as a difference instead of from the rate, so net and VAT come to the gross whatever
    // the conversion gave.
    const TKDouble vat = gross - net;
    if (!(vat == none)) {
        QStringList vatAccount;
        if (receipt.documentType == invoiceType)
            vatAccount = QStringList{ask(taxesConfigForm, QStringLiteral("VATAccount")),
                                     ask(taxesConfigForm, QStringLiteral("VATAccountName"))};
        else if (receipt.documentType == pendingInvoiceType)
            vatAccount = QStringList{ask(taxesConfigForm, QStringLiteral("PendingVATAccount")),
                                     ask(taxesConfigForm, QStringLiteral("PendingVATAccountName"))};
        add(vatAccount, vat.toQString(decimals), zero);
    }
    if (inTransit > none)
        add(transit, zero, inTransit.toQString(decimals));
    return lines;
}
