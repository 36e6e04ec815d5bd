#ifndef NKTESTCOSTCENTERS_H
#define NKTESTCOSTCENTERS_H

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class NKFormTestSession;

// The cost-centre shares of the entries a form generates, as a test sets
// them up and a user completes them: an account that needs cost centres of
// some types while a test runs, the shares typed into the entry shown for
// completing, and the shares an entry stored.
class NKTestCostCenters
{
public:
    NKTestCostCenters() = delete;

    // Entry lines on that account need shares over the cost centres of
    // each type; false when the rule could not be stored or no cost centre
    // has one of the types.
    static bool require(NKFormTestSession& session, const QString& account, const QStringList& types);
    // The rules require() stored go: run before each test.
    static void clear(NKFormTestSession& session);
    // Makes the entry line on that account the current one in the entry
    // shown and types its shares (cost centre, percent); false when the
    // entry forms are missing or a cost centre is not listed.
    static bool complete(NKFormTestSession& session, const QString& account,
                         const QList<QPair<QString, QString>>& shares);
    // The same for one of the lines on that account, as the user clicks it
    // in the entry's grid: occurrence 0 is the top one.
    static bool complete(NKFormTestSession& session, const QString& account, int occurrence,
                         const QList<QPair<QString, QString>>& shares);
    // The shares an entry stored: "account|cost centre|percent", by account
    // and cost centre.
    static QStringList stored(const NKFormTestSession& session, const QString& entryKey);
};

#endif // NKTESTCOSTCENTERS_H
