#ifndef NKSALARYLINE_H
#define NKSALARYLINE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include "NKPayrollRequests.h"
#include "TKDouble.h"

#include <QCoreApplication>
#include <QDate>
#include <QMap>
#include <QStringList>

struct NKPayrollPostings;

// One employee's monthly salary line: days and hours worked, earnings,
// deductions, solidarity contribution, provisions, the VAT credit and the
// net pay, asked of the personnel forms by name. Each amount also goes to
// the payroll's postings (NKPayrollPostings) that its entry, payables and
// fixed-discount records are built from.
class DOLVAN_FRAMEWORK_EXPORT NKSalaryLine
{
    Q_DECLARE_TR_FUNCTIONS(NKSalaryLine)

public:
    // The line's columns, in the server's order of the payroll lines.
    enum Column {
        EmployeeColumn = 2,
        TaxFormColumn = 11,
        BasicSalaryColumn = 18,
        TotalEarnedColumn = 31,
        SolidarityColumn = 35,
        BroughtForwardColumn = 36,
        UpdateColumn = 37,
        CarriedForwardColumn = 38,
        WithheldColumn = 39,
        NetPayColumn = 40,
        LastColumn = NetPayColumn
    };
    // The employee as the person form gives it: the key at 0, the basic
    // salary at 14, the VAT credit balance at 15, the expense concepts
    // with their accounts from 16 on.
    struct Employee
    {
        QStringList record;
        QString fullName;
        QDate hiring;
        // The last day of the payroll's month.
        QDate periodEnd;
        int monthsOfService = 0;
    };
    // A cell's stored value and its text.
    struct Cell
    {
        QString value;
        QString display;
    };
    using Cells = QMap<int, Cell>;

    NKSalaryLine(NKPayrollRequests& requests, NKPayrollPostings& postings);
    // The employee's line, columns 2 to 40, posted to the postings; false,
    // with error() telling why, when it cannot be posted.
    bool calculate(const Employee& employee);
    Cells cells() const { return _cells; }
    QString error() const { return _error; }

    // The solidarity contribution on that total earned.
    static TKDouble solidarity(const TKDouble& total);
    // The account key "code-name" of an answer [code, "code - name"] (or
    // [code, name]); empty when it names no account.
    static QString payableAccountKey(const QStringList& conceptAccount);
    // An amount and account key of a bonus or discount text
    // "amount-code - name".
    static QPair<TKDouble, QString> bonusText(const QString& text);

private:
    QVariant ask(const QString& form, const QString& request, const QVariant& argument, NKPayrollRequests::Way way);
    QString configuration(const QString& request);
    QString payableAccount(const QString& conceptRequest);
    QString accountKey(int position) const;
    // Keeps the keys of the sheets the form's last answer was read from.
    void noteSheets(const QString& form);
    void setCell(int column, const QString& value);
    void setCell(int column, const TKDouble& amount, int decimals = 2);
    TKDouble hoursPay(int column, const QString& hours, const TKDouble& hourly, const TKDouble& multiplier,
                      int account);
    TKDouble seniorityBonus(const Employee& employee);
    TKDouble bonusesOrDiscounts(const QString& request, const QString& dateText, bool discount);
    void provisions(const TKDouble& total);
    void employerContributions(const QString& total);

    NKPayrollRequests& _requests;
    NKPayrollPostings& _postings;
    QStringList _record;
    Cells _cells;
    QString _error;
};

#endif // NKSALARYLINE_H
