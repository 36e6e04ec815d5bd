#ifndef EXPENSESHEETDOCUMENTS_H
#define EXPENSESHEETDOCUMENTS_H

#include "NKAccountEntryGenerator.h"
#include "NKGeneratedDocument.h"
#include "NKLineInvoices.h"
#include "NKTreasuryDocument.h"

#include <QCoreApplication>
#include <QDate>
#include <QMap>
#include <QString>

#include <functional>

class NKComponentBase;
class NKLineGrid;
class TKDouble;

// The records an expense sheet books in its own save, in the order its
// request carries them: the invoice of each invoice line in the purchases
// ledger; the cash taken out of the user's petty-cash box (a sheet paid at
// once) or the supplier's account payable with a line per expense line;
// the sheet's accounting entry. Each is filled into its form as a user would fill it and taken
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
        QDate payDate;
        QString payableConcept;
        // The total owed (the lines' net less the retentions) and the
        // retentions, in the sheet's currency.
        QString total;
        QString retentions;
        bool banking = false;
        QString contract;
        // Paid at once from that petty-cash box.
        bool cash = false;
        QString pettyCash;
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
    // The cash movement out of the box of a sheet paid at once, else the
    // payable of a sheet that owes something; true when there is none.
    bool appendCashOrPayable(const Sheet& sheet, bool regenerate);
    // The sheet's entry (type 2) when it owes something: built anew,
    // unless the user still mends the one shown and nothing changed.
    bool appendEntry(const Sheet& sheet, bool regenerate);
    // The header of an entry of that type the sheet books.
    NKAccountEntryGenerator::Head entryHead(const Sheet& sheet, int type) const;
    // The cost-centre shares of the sheet's entries, under the sheet's
    // apportionment rules: an entry whose shares are incomplete is held.
    NKAccountEntryGenerator::CostCenters entryShares() const;

private:
    // The entry's lines in the order they are added, each on top of the
    // others, with the names of their accounts.
    QList<NKAccountEntryGenerator::Line> entryLines(const Sheet& sheet, QStringList* labels) const;
    bool fillPayable(NKComponentBase& payable, const Sheet& sheet);
    bool fillEntry(const Sheet& sheet);
    QString description(const Sheet& sheet) const;
    TKDouble converted(const Sheet& sheet, const QString& amount) const;
    QStringList askList(const QString& form, const QString& request, const QVariant& argument = QVariant()) const;
    // The retentions withheld, "account key|account name" → amount, in the
    // accounting currency.
    QMap<QString, TKDouble> retentionsByAccount(const Sheet& sheet) const;
    bool fillInvoice(NKComponentBase& ledger, const Sheet& sheet, const NKLineGrid& lines, int row);
    QString ask(const QString& form, const QString& request, const QVariant& argument = QVariant()) const;
    QString accountingCurrency() const;
    // What names a line across saves: its key once stored, else its tag.
    static QString lineOf(const NKLineGrid& lines, int row);
    NKComponentBase* linesForm() const;

    NKComponentBase& _sheet;
    Converter _convert;
    NKLineInvoices _invoices;
    NKGeneratedDocument _payable;
    NKTreasuryDocument _treasury;
    // The sheet changed since the cash or the payable was last filled: an
    // attempt held by an invoice did not get as far.
    bool _owingStale = false;
    // The last attempt left the entry shown for the user to mend.
    bool _entryHeld = false;
};

#endif // EXPENSESHEETDOCUMENTS_H
