#ifndef NKPROCESSSTEPS_H
#define NKPROCESSSTEPS_H

#include <QDate>
#include <QStringList>

#include <memory>

class NKComponentBase;
class NKEntryTestSession;

// The steps the tests of the accounting processes share: a process opened,
// a new period keyed with its rate tables looked up, what the host logged
// since a step began, and what landed.
class NKProcessSteps
{
public:
    explicit NKProcessSteps(NKEntryTestSession& session);

    // The forms a process's session loads: the process and the
    // accounting forms its entry needs.
    static QStringList sessionForms(const QString& processForm);
    // The forms the exchange-rate adjustment reads besides the accounting
    // ones: the documents it revalues and the forms that name their accounts.
    static QStringList exchangeAdjustmentForms();
    // A started session of the process, with the other forms it reads,
    // over the test chart, the entries' records and the records of the
    // folder named (tests/forms/accounting/<recordsFolder>); null, with the
    // error, when it did not start.
    static std::unique_ptr<NKEntryTestSession> startSession(const QString& processForm,
                                                            const QString& recordsFolder, QString* error,
                                                            const QStringList& otherForms = QStringList());

    // The form activated and complete; the configuration too.
    bool open(NKComponentBase* form);
    // A new period process with that period and the description
    // "Primer trimestre", once its rate keys are looked up.
    bool newPeriod(NKComponentBase* form, const QDate& start, const QDate& end);
    // The process of that period on record in the form's table: saved as
    // the user saves it unless an earlier case stored it; false when it is
    // not there.
    bool storedPeriod(NKComponentBase* form, const QDate& start, const QDate& end);
    // Keys a new period and accepts it: true when the save was refused.
    // What was logged meanwhile answers loggedSinceMark.
    bool refusesPeriod(NKComponentBase* form, const QDate& start, const QDate& end);
    // Log entries from here on are those of the step under test.
    void markLog();
    bool loggedSinceMark(const QString& message) const;
    // The one save request among the sent ones; empty without one.
    static QString saveRequest(const QStringList& sent);
    // "account|debit|credit" of the lines of the entries the condition on
    // the entry (alias e) selects, by account.
    QStringList entryLines(const QString& entryCondition) const;
    // "start|end|initial rate|final rate|entry" of the period processes
    // stored in that table, oldest first.
    QStringList periodProcesses(const QString& table) const;

private:
    NKEntryTestSession& _session;
    int _logMark = 0;
};

#endif // NKPROCESSSTEPS_H
