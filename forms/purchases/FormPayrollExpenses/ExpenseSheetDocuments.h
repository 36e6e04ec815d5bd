#ifndef EXPENSESHEETDOCUMENTS_H
#define EXPENSESHEETDOCUMENTS_H

#include "NKLineInvoices.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <functional>

class NKComponentBase;
class NKLineGrid;

// The records an expense sheet books in its own save, in the order its
// request carries them: the invoice of each invoice line in the purchases
// ledger. Each is filled into its form as a user would fill it and taken
// into the sheet's request; one its checks refuse is shown to the user, and
// the next Accept takes it as he left it. A save repeated after a refusal
// takes every record once, filled anew only when the sheet changed
// meanwhile.
class ExpenseSheetDocuments
{
    Q_DECLARE_TR_FUNCTIONS(ExpenseSheetDocuments)

public:
    // An amount of one currency in another.
    using Converter = std::function<QString(const QString& from, const QString& to, const QString& amount)>;

    // What the records copy of the sheet.
    struct Sheet {
        QString number;
        QDate date;
        QString supplier;
        QString supplierName;
        QString description;
        QString currency;
        QString exchangeRate;
        // The sheet's record as the records name it: its local id while it
        // is added, its key once stored.
        QString originKey;
        int context = 0;
        int decimals = 2;
    };

    ExpenseSheetDocuments(NKComponentBase& sheet, Converter convert);

    // The invoices of the lines of that document type, in the order the
    // lines show, numbered as the lines name them; each line gets the VAT
    // and the net amount (in the sheet's currency) its invoice recorded.
    // False when an invoice was held for the user or could not be made.
    bool appendInvoices(const Sheet& sheet, const QString& documentType, bool regenerate);
    // The lines of no invoice record their own net amount as the ledger's.
    void copyNetsOfOtherLines(const QString& invoiceType);

private:
    bool fillInvoice(NKComponentBase& ledger, const Sheet& sheet, const NKLineGrid& lines, int row);
    QString ask(const QString& form, const QString& request, const QVariant& argument = QVariant()) const;
    QString accountingCurrency() const;
    // What names a line across saves: its key once stored, else its tag.
    static QString lineOf(const NKLineGrid& lines, int row);
    NKComponentBase* linesForm() const;

    NKComponentBase& _sheet;
    Converter _convert;
    NKLineInvoices _invoices;
};

#endif // EXPENSESHEETDOCUMENTS_H
