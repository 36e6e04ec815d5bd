#ifndef NKPAYROLLTESTSESSION_H
#define NKPAYROLLTESTSESSION_H

#include "NKFormTestSession.h"

#include <QDate>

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
    // A new payroll of the northern branch (its three employees) for the
    // period's month, its lines loaded as the user loads them; false, with a
    // warning, when a step did not take.
    bool startPayroll(const QString& number, bool closed, const QDate& period = QDate(2024, 3, 1));
};

#endif // NKPAYROLLTESTSESSION_H
