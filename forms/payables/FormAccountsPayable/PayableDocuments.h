#ifndef PAYABLEDOCUMENTS_H
#define PAYABLEDOCUMENTS_H

#include <QCoreApplication>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class NKComponentBase;

// The purchase documents a payable's save generates for its expense lines
// (invoices of the purchases ledger, air tickets, import documents). Each
// document form holds one record at a time, so the payable keeps every
// line's document as it was prepared and as the user corrected it: its save
// fragment and what the payable reads of it. A line's document is prepared
// anew only when the line or the payable changed since (its basis); a save
// refused or held and accepted again sends each kept document once, each
// its own, without asking the user again.
class PayableDocuments
{
    Q_DECLARE_TR_FUNCTIONS(PayableDocuments)

public:
    enum Kind { Invoice, Ticket, ImportDocument };

    // How the user corrects a document its checks refused.
    struct Correction
    {
        // Its cancel button drops the payable's save.
        bool cancellable = false;
        // The wait also ends when the payable's save was dropped.
        bool endsWithTheSave = true;
        // The earliest date an invoice may take ("yyyy-MM-dd"); empty: none.
        QString dateLowerLimit;
        // A later document being posted: the ledger checks it as the
        // payable's, and its gross total may be changed.
        bool posting = false;
    };

    // A document as the save took it.
    struct Document
    {
        QString basis;
        // Its save fragment, its new record numbered 0; empty for a document
        // only read (the lines of a common invoice but the one carrying it).
        QString fragment;
        // The document form's answers to the requests named on taking it.
        QMap<QString, QString> answers;
    };

    // saving: whether the payable's save goes on; cancelled: the payable's
    // answer to a document's cancel button.
    PayableDocuments(NKComponentBase& payable, std::function<bool()> saving,
                     std::function<void(const QVariant&)> cancelled);

    static QString formName(Kind kind);
    static QString table(Kind kind);
    // One insert of the new records of the fragments of one document form,
    // numbered 0, 1, ... in their order: the server names by local id only
    // the rows of a table's last insert, and each line names its own
    // document. Empty when a fragment is not one such insert.
    static QString joined(const QStringList& fragments);

    // The document form, set for the payable's save (no browse of its own,
    // its window closed, no close check); null, the user told, when it is
    // not loaded.
    NKComponentBase* begin(Kind kind);
    // Sets the form back after the save's documents.
    void end(Kind kind);

    // The line's document: kept when it was taken for the same basis, else
    // filled anew by fill and, when withFragment and its checks refuse it,
    // shown to the user for correction until its window closes (or the save
    // is dropped, or the connection or main window goes). Null when it
    // could not be made or the user did not mend it. answers: the requests
    // whose answers the payable reads of it.
    const Document* take(Kind kind, const QString& line, const QString& basis, const std::function<bool()>& fill,
                         bool withFragment, const Correction& correction, const QStringList& answers);
    // Forgets the documents of the payable shown before.
    void forget();

private:
    bool correct(NKComponentBase& form, const Correction& correction);

    NKComponentBase& _payable;
    std::function<bool()> _saving;
    std::function<void(const QVariant&)> _cancelled;
    QMap<QString, Document> _kept[3];
};

#endif // PAYABLEDOCUMENTS_H
