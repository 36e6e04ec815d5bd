#ifndef NKPAYROLLTESTSESSION_H
#define NKPAYROLLTESTSESSION_H

#include "NKFormTestSession.h"

#include <QDate>

#include <functional>

// The payroll's forms against the stand-in server over real TCP: the salary
// payroll and its sheets, catalogues and contributions, with the personnel
// forms it asks, the entry and payable forms its closing fills and the
// stand-ins of the forms it names, over the personnel tests' records and the
// payroll's own.
class NKPayrollTestSession : public NKFormTestSession
{
public:
    explicit NKPayrollTestSession(const QStringList& leftOut = {});

    // The salary payroll opened with the forms it asks, its lines form ready;
    // null, with a warning, when one did not open.
    NKComponentBase* openPayroll();
    // The special bonus the same way.
    NKComponentBase* openBonus();
    // The employees of the northern branch.
    static constexpr int NorthernEmployees = 3;

    // A new payroll of the northern branch for the period's month, its lines
    // loaded as the user loads them, one an employee of the branch unless a
    // test left some out; false, with a warning, when a step did not take.
    bool startPayroll(const QString& number, bool closed, const QDate& period = QDate(2024, 3, 1),
                      int employees = NorthernEmployees);
    // A new special bonus of the northern branch over those months, its
    // lines loaded the same way.
    bool startBonus(const QString& number, bool closed, const QDate& start, const QDate& end);
    // Opens the stored open payroll or bonus of that key in its form (by its
    // name), ticks it closed and loads its lines as the user does; false
    // when it or its stored lines did not open.
    bool closeStored(const QString& name, const QString& key);

    // Whether a line logged of that type holds the text.
    bool logged(int type, const QString& text) const;
    // Every line logged, one a line, for a failure's message.
    QString allLogs() const;
    // The tables of the sections of the last save request sent since the
    // last call, in order ("Insert hrsSalaryPayroll"); request, when given,
    // takes that request's text.
    QStringList savedTables(QString* request = nullptr);

private:
    NKComponentBase* openDocument(const QString& name, const QStringList& lineForms);
    bool startDocument(const QString& name, const QString& linesName, const QString& number, bool closed,
                       const std::function<void(NKComponentBase&)>& dates, int employees = NorthernEmployees);
};

#endif // NKPAYROLLTESTSESSION_H
