#ifndef NKTREASURYTESTSESSION_H
#define NKTREASURYTESTSESSION_H

#include "NKFormTestSession.h"

#include <QStringList>

class NKComponentBase;
class QLineEdit;

// The treasury forms with the accounting forms a deposit books into, the
// sales configuration (the checks account) and the stand-ins of the outside
// forms, over a server that holds the accounting and the treasury test
// records.
class NKTreasuryTestSession : public NKFormTestSession
{
public:
    NKTreasuryTestSession();

    // The forms this session stages: the treasury's, those its deposits ask
    // and the stand-ins of the outside forms they name.
    static QStringList formNames();

    // Opens the forms a check deposit asks, then the deposit; null, with a
    // warning, when one of them does not open.
    NKComponentBase* openDeposit();
    // Opens the forms a petty-cash movement asks, logged in as user 1 who
    // keeps boxes of the test records, then the movement; null, with a
    // warning, when one of them does not open.
    NKComponentBase* openPettyCashMovement();
    // Defines a detail form (the concepts of a movement type) without
    // opening it: it loads its records when its master asks; false when it
    // is not staged or was not defined.
    bool prepareDetail(const QString& name);
    // Opens the forms a currency exchange asks, the petty-cash movement's
    // among them, then the exchange; null, with a warning, when one of them
    // does not open.
    NKComponentBase* openCurrencyExchange();
    // Starts a new petty-cash movement in its window, open beside the
    // other forms, and types its total with the keys, as a user does
    // before he saves it; the total's field, null when the movement did
    // not start.
    QLineEdit* startTypingPettyCashMovement(const QString& total);
    // Presses the form's annul button as a user does, the question that
    // follows answered Ok; false when the button is disabled.
    static bool pressAnnul(NKComponentBase* form);
    // The writes of a save request in the order the server runs them: the
    // kind and table of each, and an update's fields and values
    // ("Update tryCheck pkyCheck,codStatus = 3|2").
    static QStringList outline(const QString& request);
    // The request among those that wrote to that table, or empty text
    // when none or more than one did.
    static QString onlySave(const QStringList& requests, const QString& table);
};

#endif // NKTREASURYTESTSESSION_H
