#ifndef NKCONCEPTACCOUNTS_H
#define NKCONCEPTACCOUNTS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QVariantMap>

class NKComponentBase;

// The amounts a document collects or pays under each concept of its debts,
// summed by the ledger account of the concept, for the lines of the
// document's entry: one line per account, whatever the number of concepts
// booked on it.
class DOLVAN_FRAMEWORK_EXPORT NKConceptAccounts
{
    Q_DECLARE_TR_FUNCTIONS(NKConceptAccounts)

public:
    NKConceptAccounts() = delete;

    // amounts: concept key → amount text. Each concept's account [key, name]
    // is asked of conceptForm ("ConceptAccount"), in ascending order of the
    // concept keys, also for an amount of 0 or below, which adds nothing.
    // The first amount on an account is kept as its text; further ones are
    // added to it and written with the decimals. The result is keyed
    // "account key|account name". False, with the user told which, when a
    // concept has no account: the entry cannot be made.
    static bool sum(NKComponentBase& document, const QVariantMap& amounts, const QString& conceptForm, int decimals,
                    QMap<QString, QString>* accounts);
};

#endif // NKCONCEPTACCOUNTS_H
