#ifndef SHEETANNULMENT_H
#define SHEETANNULMENT_H

#include "NKQueryAnswers.h"

#include <QObject>
#include <QStringList>

class FormPayrollExpenses;

// The annulment of a stored expense sheet with the documents it generated.
// The framework annuls, with the sheet and its lines, the records its links
// name (its entry, payable and petty-cash movement) and their lines. The
// payable and the movement are loaded, each into its own form, by the key
// the sheet stored, and judge their own annulment, giving what it reverses
// (the box's cash comes back). The invoices that the sheet's lines put into
// the purchases ledger and the entry that moved the VAT of the invoices
// registered later are found through the sheet's links on the server, never
// taken from what a window shows, and are annulled too.
class SheetAnnulment : public QObject
{
    Q_OBJECT

public:
    explicit SheetAnnulment(FormPayrollExpenses& sheet);

    // Whether the user may annul sheets; he is told otherwise.
    bool permitted();
    // Whether the documents the sheet generated may be annulled with it:
    // its stored links read, its payable and petty-cash movement loaded and
    // agreeing. The user is told why not.
    bool documentsAgree();
    // The fragments that go with the annulment, as the last check found
    // them.
    QStringList reversals();
    // Keeps the answer of one of the annulment's queries; false for the
    // answer of any other query.
    bool takeAnswer(const QStringList& rows, int status);

private:
    bool readStoredLinks();
    // The whole-number keys of the first column of the query's rows; false,
    // the user told, when the server gave no answer.
    bool askKeys(const QString& query, const QString& fields, const QString& from, const QString& where,
                 QStringList* keys);
    bool annulInvoices();
    bool annulPendingEntry();

    FormPayrollExpenses& _sheet;
    NKQueryAnswers _queries;
    QStringList _invoices;
    QString _pendingEntry;
    // The changes of modifiers of the records found through the links.
    QStringList _changes;
};

#endif // SHEETANNULMENT_H
