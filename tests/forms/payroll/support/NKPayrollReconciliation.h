#ifndef NKPAYROLLRECONCILIATION_H
#define NKPAYROLLRECONCILIATION_H

#include "TKDouble.h"

#include <QStringList>

#include <functional>

// A closed salary payroll as the server stored it, read back and set side
// by side with what its own lines give, in cents: each line's net pay
// against what it earned less what it took off, the wages owed against the
// net pays, each fixed discount or contribution owed against the payroll's
// fixed-discount records, the bonus owed against the lines' provisions.
// The rows of fromLines() and stored() name the same figures in the same
// order, so that comparing the two lists shows the rows that differ.
class NKPayrollReconciliation
{
public:
    // Runs a query on the server's database: one row a text, its values
    // joined with "|".
    using Query = std::function<QStringList(const QString& sql)>;

    // What the payroll's lines add up to.
    struct Sums
    {
        TKDouble net;
        // Earned less the absences taken back: what the lines pay as expense.
        TKDouble earnedLessAbsences;
        TKDouble labourContributions;
        TKDouble employerContributions;
        TKDouble discounts;
        TKDouble solidarity;
        TKDouble withheld;
        // The annual bonus's provision of each line (an earned twelfth),
        // which the compensation's provision equals.
        TKDouble provisions;
    };

    NKPayrollReconciliation(const Query& query, const QString& payroll);

    QStringList fromLines() const { return _fromLines; }
    QStringList stored() const { return _stored; }
    const Sums& sums() const { return _sums; }
    // The payroll's payables, "concept|company|total", and its entry's
    // lines, "account|debit|credit", in cents, sorted.
    QStringList payables() const;
    QStringList entry() const;

    // An amount as the rows write it.
    static QString cents(const TKDouble& amount);

private:
    void reconcileLines();
    void reconcilePayables();

    Query _query;
    QString _payroll;
    Sums _sums;
    QStringList _fromLines;
    QStringList _stored;
};

#endif // NKPAYROLLRECONCILIATION_H
