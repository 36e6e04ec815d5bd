#ifndef NKLINEINVOICES_H
#define NKLINEINVOICES_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class NKComponentBase;

// The purchase invoices a document books for some of its lines, one record
// of the purchases ledger (FormPurchasesLedger) per line, all in the
// document's own save (an expense sheet's invoice lines, and the invoices
// it registers later). The ledger holds one record at a time and writes it
// with the line number 0: each line's record is filled into the ledger,
// held for the user when its checks refuse it (the invoice's number and
// authorization are his to type), and kept, once accepted, with the amounts
// the ledger gave it. The records go into the save numbered 0, 1, … in the
// order of the lines, so that the n-th is "LID - txsPurchasesLedger - n"
// (localId). A save repeated after a refusal sends each line's kept record
// once, as the user accepted it, never the record the ledger shows last;
// the record held for the user is taken as he left it.
//
//     NKLineInvoices _invoices{*this};                  // a member
//     // in the save, the lines named by something that stays theirs:
//     if (!_invoices.append(changed, lines, fillLine)) ... // veto the save
class DOLVAN_FRAMEWORK_EXPORT NKLineInvoices
{
public:
    // What the ledger answered for a line's record when it was kept: its
    // VAT ("VATAmount") and net amount ("NetAmount").
    struct Amounts
    {
        QString vat;
        QString net;
    };
    // Puts the record of that line into the ledger as a new record; false,
    // with the user told, when it could not be made.
    using Fill = std::function<bool(NKComponentBase& ledger, const QString& line)>;

    static QString ledgerForm();
    // The local id of the n-th ledger record of a save.
    static QString localId(int number);
    // The ledger's fragment as the n-th record of the save.
    static QString numbered(const QString& fragment, int number);

    explicit NKLineInvoices(NKComponentBase& document);

    // Appends the records of the lines named, in that order, to the
    // document's save being written. regenerate (the document changed)
    // fills every record anew; else a line's kept record goes as it was
    // accepted. False when a record was held for the user or could not be
    // made: nothing was appended, and the document's save must not go.
    bool append(bool regenerate, const QStringList& lines, const Fill& fill);
    // Whether the last append filled or took a record from the ledger,
    // rather than sending only kept ones.
    bool tookAnew() const { return _tookAnew; }
    // The amounts of a line's kept record; empty when none is kept.
    Amounts amounts(const QString& line) const;
    // A new document: no record is kept or held any longer.
    void forget();

private:
    struct Kept
    {
        QString fragment;
        Amounts amounts;
    };

    // Keeps the line's record from the ledger: the one held for the user,
    // else filled anew. False when it was held (again) or not made.
    bool take(NKComponentBase& ledger, const QString& line, const Fill& fill);

    NKComponentBase& _document;
    QHash<QString, Kept> _kept;
    // The line whose record the ledger holds for the user, and the ledger.
    QString _held;
    QPointer<NKComponentBase> _heldIn;
    bool _tookAnew = false;
};

#endif // NKLINEINVOICES_H
