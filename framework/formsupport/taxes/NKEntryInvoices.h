#ifndef NKENTRYINVOICES_H
#define NKENTRYINVOICES_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QDate>
#include <QString>
#include <QStringList>

class NKComponentBase;

// The purchase invoices of a hand-keyed accounting entry: each line that
// debits the VAT account opens a record of the purchases ledger, pre-filled
// with the taxable amount that VAT stands for, which the user completes,
// and which is saved in the entry's own save, linked to the new entry. The
// entry keeps one of these for as long as it shows the entry: each line's
// invoice is kept as the user completed it, so that a save refused or held
// and accepted again sends every invoice once, each its own.
class DOLVAN_FRAMEWORK_EXPORT NKEntryInvoices
{
public:
    struct Entry
    {
        QDate date;
        QString documentNumber;
        // The entry's lines changed since the invoices were last prepared.
        bool linesChanged = true;
        // Whether the ledger's window shows without updating the status bar.
        bool headerChanged = false;
    };

    explicit NKEntryInvoices(NKComponentBase& entry);

    // The save fragments of the invoices, one record per VAT line with a
    // positive debit; empty where the country takes no invoice here
    // ("176"), or the tax configuration, the ledger or the entry lines are
    // not loaded. A line's invoice is prepared and shown to the user when
    // the lines changed or it has none kept yet; else its kept one goes.
    QString fragments(const Entry& entry);
    // Forgets the invoices kept for the entry shown before.
    void forgetPrepared() { _prepared.clear(); }
    // Asks the server, on the entry's behalf, for the keys of the purchase
    // invoices the entry with that key generated, the enabled ones or the
    // annulled ones (which only the entry's annulment can have annulled);
    // the answer reaches the entry form as "SELPurchasesLedger". False when
    // the ledger is not loaded or no answer came.
    bool askGeneratedInvoices(const QString& entryKey, bool enabled);
    // The fragments that annul the invoices of those keys (or enable them
    // again), for the entry's own annulment request.
    QStringList annulment(const QStringList& invoiceKeys, bool enable);
    // The name of the query that asks for the generated invoices.
    static QString generatedInvoicesQuery();

    // The taxable amount of a VAT amount at the rate: zero, with a warning
    // logged, when the rate is zero or unreadable.
    QString taxableAmount(const QString& vat, const QString& rate, int decimals);

private:
    void prepareInvoice(NKComponentBase& ledger, const Entry& entry, const QString& vat);
    void waitForTheUser(NKComponentBase& ledger, bool updateStatus);

    NKComponentBase& _entry;
    // Each VAT line's invoice fragment as the user completed it, in the
    // order of the lines; empty where the ledger refused it.
    QStringList _prepared;
};

#endif // NKENTRYINVOICES_H
