#include "ExpenseSheetDocuments.h"

#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKGridCell.h"
#include "NKLineGrid.h"
#include "NKPurchaseInvoice.h"
#include "TKDouble.h"

#include <QHash>
#include <QStandardItem>

namespace {

const QString sheetLinesForm = QStringLiteral("FormPayrollExpensesDetail");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString zero = QStringLiteral("0");

// The sheet's lines, in the order of their table's columns.
enum LineColumn { KeyColumn = 0, DocumentTypeColumn = 3, DeductionColumn = 5, NetColumn = 6, LedgerNetColumn = 8 };
// The line's tag on its key cell; the VAT its invoice recorded on its net.
enum LineRole { LineTagRole = 355, InvoiceVatRole = 308 };

QString amountOrZero(const QString& text)
{
    return text.trimmed().isEmpty() ? zero : text.trimmed();
}

} // namespace

ExpenseSheetDocuments::ExpenseSheetDocuments(NKComponentBase& sheet, Converter convert)
    : _sheet(sheet)
    , _convert(std::move(convert))
    , _invoices(sheet)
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

NKComponentBase* ExpenseSheetDocuments::linesForm() const
{
    NKComponentBase* lines = _sheet.requiredComponent(sheetLinesForm);
    return lines && lines->componentObjectModel() && lines->componentProxyModel() ? lines : nullptr;
}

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
    NKComponentBase* form = linesForm();
    if (!form)
        return false;
    const NKLineGrid lines(form->componentObjectModel(), form->componentProxyModel());
    QStringList invoiceLines;
    QHash<QString, int> rows;
    for (int row : lines.shownLines()) {
        if (lines.value(row, DocumentTypeColumn) != documentType)
            continue;
        invoiceLines << lineOf(lines, row);
        rows.insert(invoiceLines.last(), row);
    }
    const bool appended = _invoices.append(
        regenerate, invoiceLines, [this, &sheet, &lines, &rows](NKComponentBase& ledger, const QString& line) {
            return fillInvoice(ledger, sheet, lines, rows.value(line));
        });
    if (!appended)
        return false;
    const QString accounting = accountingCurrency();
    for (auto line = rows.cbegin(); line != rows.cend(); ++line) {
        const NKLineInvoices::Amounts recorded = _invoices.amounts(line.key());
        if (QStandardItem* net = lines.cell(line.value(), NetColumn))
            net->setData(recorded.vat, InvoiceVatRole);
        NKGridCell::set(lines.cell(line.value(), LedgerNetColumn),
                        _convert(accounting, sheet.currency, amountOrZero(recorded.net)));
    }
    return true;
}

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
// country taxes purchases; the record names the sheet's currency and rate.
bool ExpenseSheetDocuments::fillInvoice(NKComponentBase& ledger, const Sheet& sheet, const NKLineGrid& lines, int row)
{
    const QString accounting = accountingCurrency();
    QString net = amountOrZero(lines.value(row, NetColumn));
    QString second = amountOrZero(lines.value(row, DeductionColumn));
    if (accounting != sheet.currency) {
        net = _convert(sheet.currency, accounting, net);
        second = _convert(sheet.currency, accounting, second);
    }
    const TKDouble rate = NKDecimalText::value(ask(taxesConfigForm, QStringLiteral("VATPercent")));
    NKPurchaseInvoice::Invoice invoice;
    invoice.date = sheet.date;
    invoice.supplier = sheet.supplier;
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
