/*
 * Builds the purchase invoices, the petty-cash movement or payable, and the accounting entry that
 * join the save of one expense sheet. Amounts come from the grid of the lines form, settings from
 * the configuration forms, and the head data from a Sheet snapshot passed in by the caller. The
 * invoices must be appended before the entry, because appendInvoices() leaves their VAT on the
 * line cells and entryLines() reads it there. Two flags live between attempts: _owingStale carries
 * a change past an attempt that stopped at an invoice, and _entryHeld tells that the entry is
 * still with the user.
 */
#include "ExpenseSheetDocuments.h"

#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKGeneratedPayable.h"
#include "NKGridCell.h"
#include "NKHeldDocument.h"
#include "NKItemRoles.h"
#include "NKLineGrid.h"
#include "NKMainWindowBase.h"
#include "NKPayableLines.h"
#include "NKPurchaseInvoice.h"
#include "NKRetentionLines.h"
#include "TKDouble.h"

#include <QHash>
#include <QStandardItem>
#include <QStandardItemModel>

namespace {

const QString sheetLinesForm = QStringLiteral("FormPayrollExpensesDetail");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString purchasesConfigForm = QStringLiteral("FormPurchasesConfig");
const QString retentionsForm = QStringLiteral("FormPurchaseRetentionDetail");
// The cash leaves the box ("2") as an expense sheet's payment ("7").
const QString cashOut = QStringLiteral("2");
const QString sheetPaymentConcept = QStringLiteral("7");
constexpr int sheetEntryType = 2;
const QString zero = QStringLiteral("0");

// The sheet's lines, in the order of their table's columns.
enum LineColumn { KeyColumn = 0, DocumentTypeColumn = 3, DeductionColumn = 5, NetColumn = 6, LedgerNetColumn = 8 };
// The line's tag on its key cell; the VAT its invoice recorded on its net.
enum LineRole { LineTagRole = 355, InvoiceVatRole = 308 };

// A blank cell counts as zero, so conversions get a number: an empty text gives "0" and " 12.50 "
// gives "12.50".
QString amountOrZero(const QString& text)
{
    return text.trimmed().isEmpty() ? zero : text.trimmed();
}

} // namespace

// The sheet is kept by reference here and handed to the invoice, payable and treasury helpers, so
// it must outlive this object.
ExpenseSheetDocuments::ExpenseSheetDocuments(NKComponentBase& sheet, Converter convert)
    : _sheet(sheet)
    , _convert(std::move(convert))
    , _invoices(sheet)
    , _payable(sheet, NKGeneratedPayable::payableForm())
    , _treasury(sheet)
{
}

QString ExpenseSheetDocuments::ask(const QString& form, const QString& request, const QVariant& argument) const
{
    return _sheet.processRequest(form, request, argument).toString();
}

QString ExpenseSheetDocuments::accountingCurrency() const
{
    return ask(accountingConfigForm, QStringLiteral("Currency"));
}

// Gives the lines form only when both its models exist, since the NKLineGrid built from it takes
// both. Callers must test for null.
NKComponentBase* ExpenseSheetDocuments::linesForm() const
{
    NKComponentBase* lines = _sheet.requiredComponent(sheetLinesForm);
    return lines && lines->componentObjectModel() && lines->componentProxyModel() ? lines : nullptr;
}

// The "tag " prefix keeps the tag of an unsaved line apart from the key of a stored one: key 12
// gives "12", tag 12 gives "tag 12".
QString ExpenseSheetDocuments::lineOf(const NKLineGrid& lines, int row)
{
    const QString key = lines.value(row, KeyColumn).trimmed();
    if (!key.isEmpty())
        return key;
    const QStandardItem* cell = lines.cell(row, KeyColumn);
    return QStringLiteral("tag ") + (cell ? cell->data(LineTagRole).toString() : QString());
}

// ---- Invoices -----------------------------------------------------------------------------

bool ExpenseSheetDocuments::appendInvoices(const Sheet& sheet, const QString& documentType, bool regenerate)
{
    // What follows the invoices is filled anew too, whenever it comes.
    _owingStale = _owingStale || regenerate;
    NKComponentBase* form = linesForm();
    if (!form)
        return false;
    const NKLineGrid lines(form->componentObjectModel(), form->componentProxyModel());
    QStringList invoiceLines;
    // Maps each line's name to its grid row, so the filler and the write-back below find the row
    // from the name the invoice is kept under.
    QHash<QString, int> rows;
    for (int row : lines.shownLines()) {
        if (lines.value(row, DocumentTypeColumn) != documentType)
            continue;
        invoiceLines << lineOf(lines, row);
        rows.insert(invoiceLines.last(), row);
    }
    // The filler holds references to locals of this call, so it may run only while append() does.
    const bool appended = _invoices.append(
        regenerate, invoiceLines, [this, &sheet, &lines, &rows](NKComponentBase& ledger, const QString& line) {
            return fillInvoice(ledger, sheet, lines, rows.value(line));
        });
    // Nothing is written back to the lines after a refusal, and _owingStale keeps its value for
    // the attempt that gets past the invoices.
    if (!appended)
        return false;
    const QString accounting = accountingCurrency();
    for (auto line = rows.cbegin(); line != rows.cend(); ++line) {
        const NKLineInvoices::Amounts recorded = _invoices.amounts(line.key());
        // The VAT stays in the accounting currency, the one the invoice was filled in, because
        // entryLines() subtracts it from a net converted to that currency.
        if (QStandardItem* net = lines.cell(line.value(), NetColumn))
            net->setData(recorded.vat, InvoiceVatRole);
        // The recorded net returns to the sheet's currency. At 7 accounting units to one, a line
        // net of 100 is filled as 700, and a recorded net of 609 comes back as 87.
        NKGridCell::set(lines.cell(line.value(), LedgerNetColumn),
                        _convert(accounting, sheet.currency, amountOrZero(recorded.net)));
    }
    return true;
}

// Complements appendInvoices(), which writes the ledger net of the invoice lines: the other shown
// lines get their own net, unconverted because both columns are in the sheet's currency. Without
// the lines form it does nothing, and appendInvoices() then returns false.
void ExpenseSheetDocuments::copyNetsOfOtherLines(const QString& invoiceType)
{
    NKComponentBase* form = linesForm();
    if (!form)
        return;
    const NKLineGrid lines(form->componentObjectModel(), form->componentProxyModel());
    for (int row : lines.shownLines()) {
        if (lines.value(row, DocumentTypeColumn) != invoiceType)
            NKGridCell::set(lines.cell(row, LedgerNetColumn), lines.value(row, NetColumn));
    }
}

// The line's net amount in the accounting currency, taxed as the region's
// country taxes purchases; the record names the sheet's currency.
bool ExpenseSheetDocuments::fillInvoice(NKComponentBase& ledger, const Sheet& sheet, const NKLineGrid& lines, int row)
{
    const QString accounting = accountingCurrency();
    QString net = amountOrZero(lines.value(row, NetColumn));
    QString second = amountOrZero(lines.value(row, DeductionColumn));
    // Both amounts are converted before the invoice is filled, so the tax credit below is worked
    // out on the net in the accounting currency.
    if (accounting != sheet.currency) {
        net = _convert(sheet.currency, accounting, net);
        second = _convert(sheet.currency, accounting, second);
    }
    const TKDouble rate = NKDecimalText::value(ask(taxesConfigForm, QStringLiteral("VATPercent")));
    NKPurchaseInvoice::Invoice invoice;
    invoice.date = sheet.date;
    invoice.supplier = sheet.supplier;
    // Amount and net take the same figure, the line's whole net; the tax credit and the discount
    // are passed beside it and not subtracted here.
    invoice.amount = net;
    invoice.net = net;
    invoice.taxCredit =
        NKPurchaseInvoice::taxCredit(ask(regionConfigForm, QStringLiteral("Country")), NKDecimalText::value(net), rate)
            .toQString(sheet.decimals);
    invoice.discount = second;
    invoice.currency = sheet.currency;
    invoice.originForm = _sheet.componentName();
    invoice.originKey = sheet.originKey;
    invoice.description = tr("Generado automáticamente por planilla de gastos nro. : %1.\n  Proveedor : %2")
                              .arg(sheet.number, sheet.supplierName);
    invoice.context = sheet.context;
    return NKPurchaseInvoice::fill(_sheet, ledger, invoice);
}

// ---- Cash or payable ----------------------------------------------------------------------

QString ExpenseSheetDocuments::description(const Sheet& sheet) const
{
    return tr("Generado automáticamente por planilla de gastos nro. : %1.\nProveedor : %2\n%3")
        .arg(sheet.number, sheet.supplierName, sheet.description);
}

bool ExpenseSheetDocuments::appendCashOrPayable(const Sheet& sheet, bool regenerate)
{
    // The pending mark is used up before filling. A change from an attempt that stopped at an
    // invoice arrives here with regenerate already false, and _owingStale is what still forces a
    // new document.
    const bool stale = _owingStale || regenerate;
    _owingStale = false;
    // The cash branch comes before the check of the total, so a sheet paid at once goes to the
    // treasury whatever its total.
    if (sheet.cash) {
        NKTreasuryDocument::Source source;
        source.date = sheet.date;
        source.currency = sheet.currency;
        source.exchangeRate = sheet.exchangeRate;
        source.amount = sheet.total;
        source.pettyCashConcept = sheetPaymentConcept;
        source.originForm = _sheet.componentName();
        source.originKey = sheet.originKey;
        source.description = description(sheet);
        source.context = sheet.context;
        NKTreasuryDocument::PettyCashMovement movement = NKTreasuryDocument::pettyCashMovement(source, cashOut);
        movement.pettyCash = sheet.pettyCash;
        return _treasury.append(stale, movement);
    }
    // A total of zero owes the supplier nothing, as when 50 withheld takes up a net of 50: no
    // payable is made and the save goes on.
    if (!(NKDecimalText::value(sheet.total) > TKDouble(0.0)))
        return true;
    NKGeneratedDocument::Options options;
    options.disablingRequest = NKHeldDocument::mainFrameRequest();
    return _payable.append(
        stale, [this, &sheet](NKComponentBase& payable) { return fillPayable(payable, sheet); }, options);
}

// The payable owes the sheet's total; its lines carry the expense lines'
// whole nets, the last line first.
bool ExpenseSheetDocuments::fillPayable(NKComponentBase& payable, const Sheet& sheet)
{
    NKComponentBase* form = linesForm();
    if (!form || _sheet.componentObjectModel()->rowCount() < 1)
        return false;
    NKGeneratedPayable::Payable record;
    // Sheet 15 gives the payable PEX--15, while entryHead() gives its entry PYE--15, so the two
    // numbers stay distinct.
    record.documentNumber = QStringLiteral("PEX--%1").arg(sheet.number);
    record.date = sheet.date;
    record.paymentDate = sheet.payDate;
    record.concept = sheet.payableConcept;
    record.supplier = sheet.supplier;
    record.currency = sheet.currency;
    record.exchangeRate = sheet.exchangeRate;
    record.total = sheet.total;
    record.originForm = _sheet.componentName();
    record.originKey = sheet.originKey;
    record.banking = sheet.banking;
    record.contract = sheet.contract;
    record.description = description(sheet);
    record.context = sheet.context;
    // The lines share this one concept, so it is asked once outside the loop; record.concept is
    // the one chosen on the sheet and belongs to the payable as a whole.
    const QString concept = ask(purchasesConfigForm, QStringLiteral("ImportExpensesConcept"));
    const NKLineGrid lines(form->componentObjectModel(), form->componentProxyModel());
    for (int row : lines.shownLines()) {
        // An invoice line goes in as None, like a plain line, since appendInvoices() books its
        // invoice. Only a line whose invoice comes later keeps its type.
        const bool later = lines.value(row, DocumentTypeColumn) == QLatin1String(NKPayableLines::DocumentType::Later);
        // Prepending turns lines A, B, C into C, B, A. With retentions the nets add up to more
        // than the total: 100 and 200 with 10 withheld owe 290.
        record.lines.prepend({concept,
                              later ? NKPayableLines::DocumentType::Later : NKPayableLines::DocumentType::None,
                              lines.value(row, NetColumn), QString()});
    }
    return NKGeneratedPayable::fill(_sheet, payable, record);
}

// ---- Entry --------------------------------------------------------------------------------

bool ExpenseSheetDocuments::appendEntry(const Sheet& sheet, bool regenerate)
{
    // Unlike the check for the payable, this one applies to cash sheets too: nothing owed means no
    // entry, and the save goes on.
    if (!(NKDecimalText::value(sheet.total) > TKDouble(0.0)))
        return true;
    // The entry follows the invoices' VAT: built anew, unless the user
    // still mends the one shown and nothing changed.
    const bool rebuild = regenerate || _invoices.tookAnew() || !_entryHeld;
    // On a first attempt _entryHeld is false, so the entry is built. A refusal sets it, and the
    // next Accept without changes takes the entry as it stands; once taken, the flag is cleared
    // and a further call builds the entry again.
    _entryHeld = !NKAccountEntryGenerator::appendToSave(_sheet, rebuild, entryShares(),
                                                        [this, &sheet] { return fillEntry(sheet); });
    return !_entryHeld;
}

NKAccountEntryGenerator::CostCenters ExpenseSheetDocuments::entryShares() const
{
    return NKAccountEntryGenerator::CostCenters::apportionedFor(_sheet.componentName());
}

// The type is a parameter so that a caller can book another kind of entry under the same number,
// origin and description; fillEntry() passes sheetEntryType.
NKAccountEntryGenerator::Head ExpenseSheetDocuments::entryHead(const Sheet& sheet, int type) const
{
    NKAccountEntryGenerator::Head head;
    head.documentNumber = QStringLiteral("PYE--%1").arg(sheet.number);
    head.date = sheet.date;
    head.type = type;
    head.exchangeRate = sheet.exchangeRate;
    head.originForm = _sheet.componentName();
    head.originKey = sheet.originKey;
    head.description = description(sheet);
    head.context = sheet.context;
    return head;
}

bool ExpenseSheetDocuments::fillEntry(const Sheet& sheet)
{
    NKAccountEntryGenerator entry(_sheet);
    // The entry has to begin with its cost-centre shares before the head and the lines are set; if
    // it cannot, it is left unfilled.
    if (_sheet.componentObjectModel()->rowCount() < 1 || !entry.begin(entryShares()))
        return false;
    entry.setHead(entryHead(sheet, sheetEntryType));
    // entryLines() fills the labels in step with the lines, so the same index in both lists
    // belongs to one account.
    QStringList labels;
    const QList<NKAccountEntryGenerator::Line> lines = entryLines(sheet, &labels);
    for (int line = 0; line < lines.size(); ++line)
        entry.addLine(lines.at(line), labels.value(line));
    return true;
}

TKDouble ExpenseSheetDocuments::converted(const Sheet& sheet, const QString& amount) const
{
    return NKDecimalText::value(_convert(sheet.currency, accountingCurrency(), amountOrZero(amount)));
}

QStringList ExpenseSheetDocuments::askList(const QString& form, const QString& request, const QVariant& argument) const
{
    return _sheet.processRequest(form, request, argument).toStringList();
}

// Sums the retention rows per account, since several may credit the same one: rows of 6 and 4 on
// one account give a single 10. Without the retentions form the map is empty, as for a sheet that
// withholds nothing.
QMap<QString, TKDouble> ExpenseSheetDocuments::retentionsByAccount(const Sheet& sheet) const
{
    QMap<QString, TKDouble> retained;
    NKMainWindowBase* host = _sheet.mainWindow();
    NKComponentBase* retentions = host ? host->findComponent(retentionsForm) : nullptr;
    const QStandardItemModel* rows = retentions ? retentions->componentObjectModel() : nullptr;
    if (!rows)
        return retained;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QStandardItem* type = rows->item(row, NKRetentionLines::TypeColumn);
        const QStandardItem* key = rows->item(row, NKRetentionLines::KeyColumn);
        // The totals row is no retention.
        if (!type || (key && key->data(NKItemRoles::NotSavedRole).toString() == QLatin1String("1")))
            continue;
        // Key and name are joined so that entryLines() can split them again; the map also puts the
        // retention lines in the order of this text.
        const QString account = type->data(NKRetentionLines::AccountKeyRole).toString() + QLatin1Char('|')
            + type->data(NKRetentionLines::AccountLabelRole).toString();
        retained[account] = retained.value(account)
            + converted(sheet, NKGridCell::value(rows->item(row, NKRetentionLines::AmountColumn)));
    }
    return retained;
}

// The expenses net of the VAT the invoices recorded go to the goods in
// transit (T), the VAT of the invoices registered later to the pending VAT
// (P), the invoices' VAT to the VAT account (VT); the payable or the box
// takes the total (C), each retention account what it withheld (R):
// T + VT + P = C + R.
QList<NKAccountEntryGenerator::Line> ExpenseSheetDocuments::entryLines(const Sheet& sheet, QStringList* labels) const
{
    QList<NKAccountEntryGenerator::Line> entryLines;
    labels->clear();
    NKComponentBase* form = linesForm();
    if (!form)
        return entryLines;
    // An account list holds the key first and the name second, and a missing element becomes empty
    // text. Line and label are appended together to keep both lists in step.
    const auto add = [&entryLines, labels, &sheet](const QStringList& account, const TKDouble& debit,
                                                   const TKDouble& credit) {
        entryLines << NKAccountEntryGenerator::Line{account.value(0), debit.toQString(sheet.decimals),
                                                    credit.toQString(sheet.decimals), sheet.decimals};
        *labels << account.value(1);
    };
    const TKDouble none(0.0);
    const QString vatPercent = ask(taxesConfigForm, QStringLiteral("VATPercent")).trimmed();
    const TKDouble rate = NKDecimalText::value(vatPercent);
    const bool taxed = !(rate == none) && vatPercent != zero && vatPercent != QLatin1String("0.00");
    TKDouble transit = none;
    TKDouble pending = none;
    bool invoiced = false;
    bool later = false;
    const NKLineGrid lines(form->componentObjectModel(), form->componentProxyModel());
    for (int row : lines.shownLines()) {
        const TKDouble net = converted(sheet, lines.value(row, NetColumn));
        const QString type = lines.value(row, DocumentTypeColumn);
        TKDouble amount = net;
        if (type == QLatin1String(NKPayableLines::DocumentType::Invoice)) {
            const QStandardItem* cell = lines.cell(row, NetColumn);
            // The VAT that appendInvoices() left on the cell is taken out of the net: 100 with 13
            // recorded puts 87 in transit.
            amount = net - NKDecimalText::value(cell ? cell->data(InvoiceVatRole).toString() : QString());
            invoiced = true;
        } else if (type == QLatin1String(NKPayableLines::DocumentType::Later)) {
            // No invoice has recorded this VAT, so it is taken from the net at the configured
            // rate: 200 at 13 percent gives 174 in transit and 26 pending.
            amount = net * (TKDouble(1.0) - rate / TKDouble(100.0));
            pending = pending + net - amount;
            later = true;
        }
        transit = transit + amount;
    }
    const TKDouble owed = converted(sheet, sheet.total);
    // The VAT is the remainder of the equation above and not a sum of the cells, so rounding
    // differences between conversions end up here. For an invoice line of 100 and a later one of
    // 200 with 10 withheld: 290 - 261 - 26 + 10 = 13.
    const TKDouble vat = owed - transit - pending + converted(sheet, sheet.retentions);
    add(askList(purchasesConfigForm, QStringLiteral("TransitAccount")), transit, none);
    // The credit follows the same choice as appendCashOrPayable(): the account of the box for a
    // cash sheet, otherwise the account of the payable's concept.
    add(sheet.cash ? askList(QStringLiteral("FormPettyCashConfig"), QStringLiteral("Account"))
                   : askList(QStringLiteral("FormAccountsPayableConcept"), QStringLiteral("ConceptAccount"),
                             sheet.payableConcept),
        none, owed);
    // A VAT amount that reads "0" when written without decimals adds no line, so 0.30 is treated
    // like none at all.
    const auto shows = [](const TKDouble& amount) { return !(amount == TKDouble(0.0)) && amount.toQString(0) != zero; };
    if (invoiced && taxed && shows(vat))
        add({ask(taxesConfigForm, QStringLiteral("VATAccount")), ask(taxesConfigForm, QStringLiteral("VATAccountName"))},
            vat, none);
    if (later && taxed && shows(pending))
        add({ask(taxesConfigForm, QStringLiteral("PendingVATAccount")),
             ask(taxesConfigForm, QStringLiteral("PendingVATAccountName"))},
            pending, none);
    const QMap<QString, TKDouble> retained = retentionsByAccount(sheet);
    // Splitting at the first bar only keeps an account name whole even when it contains a bar
    // itself.
    for (auto retention = retained.cbegin(); retention != retained.cend(); ++retention)
        add({retention.key().section(QLatin1Char('|'), 0, 0), retention.key().section(QLatin1Char('|'), 1)}, none,
            retention.value());
    return entryLines;
}
