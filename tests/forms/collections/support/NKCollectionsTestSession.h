#ifndef NKCOLLECTIONSTESTSESSION_H
#define NKCOLLECTIONSTESTSESSION_H

#include "NKFormTestSession.h"

#include <functional>

// A session with the collections' forms and the accounting forms their
// entries fill, the stand-ins of the outside forms they name, over the
// accounting tests' chart and fiscal year and the receivables' records;
// further forms and folders of records as a test needs them.
class NKCollectionsTestSession : public NKFormTestSession
{
public:
    explicit NKCollectionsTestSession(const QStringList& moreForms = {}, const QStringList& moreFolders = {},
                                      const QStringList& leftOut = {});

    // The forms a collection's save fills besides the collection's own
    // (the records of its ways, the payables and payments of the bank tax)
    // with the stand-ins of the outside forms they name.
    static QStringList savingForms();

    // Browses the form's records again, as the server keeps them now (an
    // outside form's answers come from its records); false when they did
    // not come.
    bool refresh(const QString& formName);

    // The sections of a save request in the order the server runs them:
    // an insert by its table, an update by its table, fields and values.
    static QStringList outline(const QString& request);
    // The tables of a request's writes in order: "+" marks an insert, an
    // update names its fields.
    static QStringList writes(const QString& request);

    // Presses Accept on the document as the user does and answers its save
    // request (the request that writes the document's table); the record
    // of its way, in wayForm, is shown first when reviewed (a movement with
    // what came from the document locked), then completed
    // by complete (when given) and the document accepted again. Empty,
    // with the reason in failure, when the save did not go as expected.
    QString acceptReviewing(NKComponentBase* document, const QString& wayForm, bool reviewed,
                            const QString& picture = QString(),
                            const std::function<void(NKComponentBase*)>& complete = nullptr,
                            QString* failure = nullptr);

    // The treasury's bank-tax percentage, as its form answers it.
    bool setBankTax(const QString& percent);
    // The entry's lines [account|debit|credit], debits first, and whether
    // its sides balance.
    QStringList entryLines(const QString& entry) const;
    bool entryBalanced(const QString& entry) const;
    // The first value the query answers.
    QString storedValue(const QString& sql) const { return rows(sql).value(0); }
};

#endif // NKCOLLECTIONSTESTSESSION_H
