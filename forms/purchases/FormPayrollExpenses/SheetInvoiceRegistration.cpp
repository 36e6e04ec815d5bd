/*
 * Builds the changes that register the pending invoices of a sheet already stored. append leads
 * the work: it computes the VAT in the accounting currency, adds an entry that moves it when it is
 * not zero, adds the ledger records, and returns the updates of the sheet and its lines. Those
 * updates name the new records by number, so both steps must go through the same lines in the same
 * order. A step that fails makes append return an empty list.
 */
#include "SheetInvoiceRegistration.h"

#include "FormPayrollExpenses.h"
#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKColumnRecord.h"
#include "NKDecimalText.h"
#include "NKLineGrid.h"
#include "NKLineInvoices.h"
#include "NKSaveValue.h"
#include "NKShownRecord.h"
#include "TKDouble.h"

namespace {

const QString linesFormName = QStringLiteral("FormPayrollExpensesDetail");
const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
// The lines whose invoice is registered later, and what they become.
const QString laterInvoiceLine = QStringLiteral("2");
const QString invoiceLine = QStringLiteral("1");
const QString noAmount = QStringLiteral("0");
const QString pendingEntryField = QStringLiteral("codPendingTaxAccountEntry");
constexpr int pendingVatEntryType = 4;

// Positions in the lines' grid as NKLineGrid reads them; they must follow the column order of the
// lines' form.
enum LineColumn { KeyColumn = 0, DocumentTypeColumn = 3, LedgerNetColumn = 8 };

} // namespace

// Only references are kept, so the sheet and its documents must outlive this object.
// FormPayrollExpenses declares _registration after _documents, and so destroys it first.
SheetInvoiceRegistration::SheetInvoiceRegistration(FormPayrollExpenses& sheet, ExpenseSheetDocuments& documents)
    : _sheet(sheet)
    , _documents(documents)
{
}

QString SheetInvoiceRegistration::ask(const QString& form, const QString& request, const QVariant& argument) const
{
    return _sheet.processRequest(form, request, argument).toString();
}

// On return the list holds two items, the account's key and then its name. Only a missing key is
// refused; an empty name passes.
bool SheetInvoiceRegistration::account(const QString& keyRequest, const QString& nameRequest, const QString& what,
                                       QStringList* found)
{
    *found = QStringList{ask(taxesConfigForm, keyRequest).simplified(), ask(taxesConfigForm, nameRequest)};
    if (!found->first().isEmpty())
        return true;
    emit _sheet.addLogEntry(
        tr("No está configurada la cuenta contable para %1: no se registraron las facturas de la planilla").arg(what),
        NKComponentBase::WarningMessage);
    return false;
}

// The lines' total to register, converted, bears its VAT at the
// configured rate.
bool SheetInvoiceRegistration::pendingVat(const ExpenseSheetDocuments::Sheet& sheet, TKDouble* vat) const
{
    NKComponentBase* lines = _sheet.requiredComponent(linesFormName);
    if (!lines)
        return false;
    QString total = lines->processRequestExec(QStringLiteral("TotalPost"), QVariant()).toString();
    const QString accounting = ask(accountingConfigForm, QStringLiteral("Currency"));
    // A total already in the accounting currency is used as it is, so no exchange rate is needed
    // for it.
    if (accounting != sheet.currency)
        total = _sheet.processRequestExec(QStringLiteral("ConvertCurrency"),
                                          QStringList{sheet.currency, accounting, total})
                    .toString();
    // Checked before the text becomes a number, so that a failed conversion is not booked as some
    // amount.
    if (!NKDecimalText::isNumber(total)) {
        emit _sheet.addLogEntry(tr("No hay tipo de cambio para convertir las facturas a registrar a la moneda "
                                   "contable: no se registró nada"),
                                NKComponentBase::WarningMessage);
        return false;
    }
    const TKDouble converted = NKDecimalText::value(total);
    // The VAT is a share of the total, not added on top of it: a total of 200 at a rate of 13
    // gives 200 - 200 * 0.87 = 26.
    const TKDouble rate = NKDecimalText::value(ask(taxesConfigForm, QStringLiteral("VATPercent")));
    *vat = converted - converted * (TKDouble(1.0) - rate / TKDouble(100.0));
    return true;
}

// Both accounts are looked up before the entry is begun, so a missing one leaves the entry
// untouched.
bool SheetInvoiceRegistration::fillEntry(const ExpenseSheetDocuments::Sheet& sheet, const TKDouble& vat)
{
    QStringList vatAccount;
    QStringList pendingAccount;
    if (!account(QStringLiteral("VATAccount"), QStringLiteral("VATAccountName"), tr("el IVA"), &vatAccount)
        || !account(QStringLiteral("PendingVATAccount"), QStringLiteral("PendingVATAccountName"),
                    tr("el IVA pendiente"), &pendingAccount))
        return false;
    NKAccountEntryGenerator entry(_sheet);
    if (!entry.begin(_documents.entryShares()))
        return false;
    entry.setHead(_documents.entryHead(sheet, pendingVatEntryType));
    // Rounded once and used in both lines, on opposite sides, so the entry balances whatever the
    // rounding does.
    const QString amount = vat.toQString(NKAccountingDecimals::of(_sheet));
    entry.addLine({vatAccount.at(0), amount, noAmount}, vatAccount.at(1));
    entry.addLine({pendingAccount.at(0), noAmount, amount}, pendingAccount.at(1));
    return true;
}

// The sheet's own update leads the updates, so that the save's answer is
// the sheet's; each line to register names its record, the n-th such line
// the n-th record of the save, as the ledger records were numbered.
QStringList SheetInvoiceRegistration::updates(const ExpenseSheetDocuments::Sheet& sheet, bool withEntry)
{
    NKComponentBase* linesForm = _sheet.requiredComponent(linesFormName);
    if (!linesForm || !linesForm->componentObjectModel())
        return {};
    // Without an entry of its own the sheet keeps the one it names.
    const QString stored = NKShownRecord::text(_sheet, _sheet.headerFieldsMap(pendingEntryField));
    // Three cases: the local id of the entry in this same save, else the stored key, such as 812,
    // else NULL when the sheet names none.
    const QString pendingEntry = withEntry ? NKAccountEntryGenerator::entryLocalId()
                                           : (NKSaveValue::isWholeNumber(stored) ? stored : QStringLiteral("NULL"));
    NKColumnRecord own;
    own.set(_sheet.xpkPayrollExpenses->fieldName(), sheet.originKey);
    own.set(pendingEntryField, pendingEntry);
    QStringList written{own.leadingUpdate(_sheet)};
    const auto column = [linesForm](const char* request) {
        return linesForm->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    // The ledger's net goes beside the line's own net, which the sheet's
    // total and the receipts' cost spreading read.
    const QStringList fields{column("FLDKey"), column("FLDDocumentType"), column("FLDInvoice"),
                             QStringLiteral("fldLedgerNetAmount")};
    const NKLineGrid lines(linesForm->componentObjectModel(), linesForm->componentProxyModel());
    // Counts only the lines to register, not the grid's rows: with types 1, 2, 2 the second line
    // takes number 0 and the third number 1.
    int number = 0;
    for (int row : lines.shownLines()) {
        if (lines.value(row, DocumentTypeColumn) != laterInvoiceLine)
            continue;
        const QString key = lines.value(row, KeyColumn).trimmed();
        // One line without a stored key gives up the whole list, since registering only some lines
        // would not match the ledger records and VAT already prepared for all.
        if (!NKSaveValue::isWholeNumber(key))
            return {};
        // The four values stand in the order of the names in fields; a change to one list needs
        // the same change in the other.
        written << linesForm->editRecord({{key, invoiceLine, NKLineInvoices::localId(number++),
                                           lines.value(row, LedgerNetColumn)}},
                                         fields, QString(), false);
    }
    // The sheet's own update is already in the list, so the count, not the list's size, tells
    // whether a line was found.
    return number > 0 ? written : QStringList();
}

QStringList SheetInvoiceRegistration::append(const ExpenseSheetDocuments::Sheet& sheet, bool sheetChanged)
{
    TKDouble vat(0.0);
    if (!pendingVat(sheet, &vat))
        return {};
    // Without VAT to move there is no entry to book.
    const bool withEntry = vat != TKDouble(0.0);
    // The function passed here captures sheet and vat by reference, so it is valid only while
    // append runs.
    if (withEntry
        && !NKAccountEntryGenerator::appendToSave(_sheet, sheetChanged, _documents.entryShares(),
                                                  [this, &sheet, &vat] {
               return fillEntry(sheet, vat);
           }))
        return {};
    // The same document type that updates looks for; choosing other lines here would make the
    // numbered names point to the wrong ledger records.
    if (!_documents.appendInvoices(sheet, laterInvoiceLine, sheetChanged))
        return {};
    const QStringList written = updates(sheet, withEntry);
    if (written.isEmpty())
        emit _sheet.addLogEntry(tr("La planilla no tiene facturas por registrar: no se grabó nada"),
                                NKComponentBase::WarningMessage);
    return written;
}
