#ifndef NKQUERYANSWERS_H
#define NKQUERYANSWERS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class NKComponentBase;

// The custom queries a form sends on behalf of another form's request and
// waits for. While a form waits, the event loop runs and a second request
// may ask a query of its own before the first answer came: each answer is
// therefore kept under its query's number, and each asker reads the answer
// of the query it sent, never one that arrived meanwhile. The form hands
// the answers of its queries over in its processCustomAnswerExec.
class DOLVAN_FRAMEWORK_EXPORT NKQueryAnswers
{
public:
    struct Answer
    {
        // False when the wait ended without the answer (the connection
        // dropped, the window closed); status and rows are then empty.
        bool arrived = false;
        // 0 when the server could not run the query.
        int status = 0;
        QStringList rows;

        bool succeeded() const { return arrived && status != 0; }
    };

    explicit NKQueryAnswers(NKComponentBase& form);

    // Sends the query and waits for its answer.
    Answer ask(const QString& requestName, const QString& fields, const QString& from,
               const QString& where, const QString& groupBy = QString(),
               const QString& orderBy = QString());
    // Keeps the answer the form is being given when it is one that ask()
    // waits for; false for the answer of any other query.
    bool take(const QStringList& rows, int status);

    // Sends the query through the form and waits for its answer, taken from
    // the form's reply reader as it arrives: for a helper that asks on a
    // form's behalf and has no place in the form's processCustomAnswerExec
    // (which is given the answer too, under a name it does not know).
    static Answer askThrough(NKComponentBase& form, const QString& requestName, const QString& fields,
                             const QString& from, const QString& where);

private:
    NKComponentBase& _form;
    QSet<int> _awaited;
    QHash<int, Answer> _answers;
};

#endif // NKQUERYANSWERS_H
