#ifndef NKPETTYCASHBALANCE_H
#define NKPETTYCASHBALANCE_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKQueryAnswers.h"

#include <QString>

class NKComponentBase;

// The balance of a petty-cash box in one currency, one record of the
// balances' form (FormPettyCashDetail), as the documents that put cash into
// a box or take it out read and move it: the balance is asked of the server
// under the asker's own query name, and the change goes into the
// document's save as an update the server adds up itself ("fldBalance +
// 50"), or as the box's first balance in that currency, which the server
// makes only when no till made it meanwhile (one balance per box and
// currency). The box and the currency are keys: a key that is not a whole
// number names no balance.
//
//     NKPettyCashBalance balance(*this);              // a member
//     const auto found = balance.ask("SELPettyCashBalance", box, currency);
//     // and in processCustomAnswerExec:
//     if (balance.takeAnswer(rows, status)) return;
class DOLVAN_FRAMEWORK_EXPORT NKPettyCashBalance
{
public:
    enum class Change { Increase, Decrease };
    struct Balance
    {
        // Whether the box holds a balance record in that currency.
        bool found = false;
        // The balance as the server wrote it; "0" when none was found.
        QString amount = QStringLiteral("0");
    };

    static QString balancesForm();

    explicit NKPettyCashBalance(NKComponentBase& asker);

    // Sends the query under that name and waits for its answer; a failed
    // query, a wait given up or a missing balances' form (logged) count as
    // no balance.
    Balance ask(const QString& requestName, const QString& box, const QString& currency);
    // The answer of one of the asker's queries: true when it was one that
    // ask() waits for.
    bool takeAnswer(const QStringList& rows, int status);

    // The update of the balance by the amount; empty when the balances'
    // form is not loaded, a key is not a whole number or the amount is not
    // a number.
    static QString change(NKComponentBase& asker, const QString& box, const QString& currency, const QString& amount,
                          Change change);
    // The box's first balance in that currency, made empty unless the
    // server holds one, then raised by the amount; empty as change() is,
    // and for a negative amount.
    static QString insert(NKComponentBase& asker, const QString& box, const QString& currency, const QString& amount);

private:
    NKComponentBase& _asker;
    NKQueryAnswers _answers;
};

#endif // NKPETTYCASHBALANCE_H
