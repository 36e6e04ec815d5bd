#ifndef NKVATCREDIT_H
#define NKVATCREDIT_H

#include "DolvanClientBaseObjectsGlobal.h"

#include "NKPayrollRequests.h"
#include "TKDouble.h"

#include <QCoreApplication>
#include <QString>

struct NKPayrollPostings;

// The settlement of an employee's VAT credit on a salary line: the tax on
// the taxable pay against the VAT the employee declared and the credit
// balance brought from the last payroll, brought up to the payroll's rate.
// It tells how much VAT the pay withholds and which balance goes on.
class DOLVAN_FRAMEWORK_EXPORT NKVatCredit
{
    Q_DECLARE_TR_FUNCTIONS(NKVatCredit)

public:
    struct Settlement
    {
        TKDouble broughtForward;
        TKDouble update;
        TKDouble carriedForward;
        TKDouble withheld;
    };

    NKVatCredit(NKPayrollRequests& requests, NKPayrollPostings& postings);
    // Settles the credit of a line that earned total, less contributions and
    // solidarity, with the tax form's declared amount and the balance
    // brought; the VAT withheld is taken from the VAT account. False, with
    // error() telling why, when the balance cannot be brought to the
    // payroll's rate: a wrong rate would wipe the employee's credit.
    bool settle(const TKDouble& total, const TKDouble& contributions, const TKDouble& solidarity,
                const QString& declared, const QString& balance);
    Settlement settlement() const { return _settlement; }
    QString error() const { return _error; }

private:
    QString ask(const QString& form, const QString& request, const QVariant& argument,
                NKPayrollRequests::Way way = NKPayrollRequests::Channel);

    NKPayrollRequests& _requests;
    NKPayrollPostings& _postings;
    Settlement _settlement;
    QString _error;
};

#endif // NKVATCREDIT_H
