#ifndef NKBANKBALANCE_H
#define NKBANKBALANCE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <QStringList>

class NKComponentBase;

// The balance of one of the company's bank accounts (the accounts' form,
// FormBankDetail, keeps it), as the documents that put money into an
// account or take it out move and read it: the change goes into the
// document's own save as an update that the server adds up itself
// ("fldBalance + 1500"), and the balance is asked of the server before a
// document that put money in is annulled, so that money already spent is
// not taken out twice.
//
//     NKBankBalance balance(*this);                      // a document form
//     if (!balance.ask(account)) ...                     // refuse: told why
//     ... balance.balance() ...
//     // and in processCustomAnswerExec:
//     if (balance.takeAnswer(requestName, rows, status)) return;
class DOLVAN_FRAMEWORK_EXPORT NKBankBalance
{
public:
    enum class Change { Increase, Decrease };

    explicit NKBankBalance(NKComponentBase& asker);

    static QString accountsForm();
    // The name of the balance's query.
    static QString query();

    // The update of the account's balance by the amount, built by the
    // accounts' form; empty when that form is not loaded (the user is
    // told), the account is empty or the amount is not a number.
    static QString change(NKComponentBase& asker, const QString& account, const QString& amount, Change change);

    // Asks the server the account's currency and balance and waits for the
    // answer: true when the account was found. A failed query or a missing
    // account is logged, and the balance then counts as 0.
    bool ask(const QString& account);
    QString balance() const { return _balance; }
    QString currency() const { return _currency; }
    // The answer of one of the asker's queries: true when it was the
    // balance's, which is taken.
    bool takeAnswer(const QString& requestName, const QStringList& rows, int status);

private:
    NKComponentBase& _asker;
    QString _balance;
    QString _currency;
    bool _found = false;
};

#endif // NKBANKBALANCE_H
