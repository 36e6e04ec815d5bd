#ifndef SHEETINVOICEREGISTRATION_H
#define SHEETINVOICEREGISTRATION_H

#include "ExpenseSheetDocuments.h"

#include <QCoreApplication>
#include <QStringList>

class FormPayrollExpenses;
class TKDouble;

// The later save of a stored expense sheet, which registers the invoices
// of its lines entered as invoices to register later (document type "2"):
// the entry that moves their VAT out of the pending-VAT account into the
// VAT account (type 4, naming the sheet), a purchases-ledger record per
// such line, the sheet's link to the entry, and each such line turned into
// an invoice line that names its record. Nothing else of the sheet is
// saved. A save refused or held for the user is built again on the next
// Accept, each record once: the entry and the ledger records as the user
// left them.
class SheetInvoiceRegistration
{
    Q_DECLARE_TR_FUNCTIONS(SheetInvoiceRegistration)

public:
    SheetInvoiceRegistration(FormPayrollExpenses& sheet, ExpenseSheetDocuments& documents);

    // Appends the entry and the ledger records to the sheet's save being
    // written and gives the updates that follow them; empty, the user told
    // why (or a record held for him), when the save must not go.
    QStringList append(const ExpenseSheetDocuments::Sheet& sheet, bool sheetChanged);

private:
    // The VAT of the lines to register, in the accounting currency.
    bool pendingVat(const ExpenseSheetDocuments::Sheet& sheet, TKDouble* vat) const;
    bool fillEntry(const ExpenseSheetDocuments::Sheet& sheet, const TKDouble& vat);
    QStringList updates(const ExpenseSheetDocuments::Sheet& sheet, bool withEntry);
    QString ask(const QString& form, const QString& request, const QVariant& argument = QVariant()) const;
    bool account(const QString& keyRequest, const QString& nameRequest, const QString& what, QStringList* found);

    FormPayrollExpenses& _sheet;
    ExpenseSheetDocuments& _documents;
};

#endif // SHEETINVOICEREGISTRATION_H
