#ifndef NKDESKWORK_H
#define NKDESKWORK_H

#include <QObject>
#include <QStringList>

class NKClientTestSession;
class NKComponentBase;
class NKTestMessageBoxes;

// A user's daily documents on the desk of a logged-in client, as the whole
// client's tests work them: opened from the navigation, accepted, found
// again in the search list and annulled, every line of the desk's log kept.
// Each function that waits for the client fails the running test when its
// answer does not come.
class NKDeskWork : public QObject
{
    Q_OBJECT

public:
    // What the desk's log says once a save landed.
    static QString savedText() { return QStringLiteral("Se grabaron los cambios"); }

    NKDeskWork(NKClientTestSession& session, NKTestMessageBoxes& boxes);

    // A new record of the form, opened from the module's entry of the
    // navigation the first time, then with Add; null when it did not open.
    NKComponentBase* startAdding(const QString& module, const QString& form);
    // Presses Accept and waits until the desk's log says it was saved.
    bool acceptSaved(NKComponentBase* form);
    // Finds the record in the search list and opens it with a double click.
    void openFromList(NKComponentBase* form, const QString& key);
    // Presses the annul button, the user agreeing, and waits until saved.
    void annul(NKComponentBase* form);
    // Presses Add on a form the user typed nothing into since it showed
    // its record, and checks that the next record starts without asking
    // him to discard changes.
    void addsWithoutAsking(NKComponentBase* form);
    // Checks that the log names no refusal: no right missing, no table
    // refused, no request the server would not answer.
    void noRefusalLogged() const;
    QString logged() const { return _log.join(QLatin1Char('\n')); }
    // Counts of records joined by '|', as a test's query answers them,
    // each grown by what was added to it.
    static QString grownBy(const QString& counts, const QList<int>& added);
    void clearLog() { _log.clear(); }

private:
    NKClientTestSession& _session;
    NKTestMessageBoxes& _boxes;
    QStringList _log;
};

#endif // NKDESKWORK_H
