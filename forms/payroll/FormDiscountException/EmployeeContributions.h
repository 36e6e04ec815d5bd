#ifndef EMPLOYEECONTRIBUTIONS_H
#define EMPLOYEECONTRIBUTIONS_H

#include "TKDouble.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The contributions of one kind (labour or employer) that an employee's
// fixed discounts make, computed from the rows of the discounts' query:
// each row's amount from two base amounts, summed into a total, by account
// ("account-name"), by payables concept and company ("concept-company") and
// by fixed discount. Amounts are kept as texts of at most two decimals.
class EmployeeContributions
{
public:
    enum Kind { Labour, Employer };

    // The values of a row of the query, in the order of its fields.
    enum Value {
        PaymentConcept = 0,
        PayrollConcept = 1,
        Company = 2,
        IsFixed = 3,
        Amount = 4,
        Ceiling = 5,
        FirstBase = 6,
        SecondBase = 7,
        Account = 8,
        AccountName = 9,
        FixedDiscount = 10,
    };

    explicit EmployeeContributions(Kind kind);

    // Empties the total and the maps of this kind.
    void clear();
    // Adds a row ("|"-separated values) of the query; the amount by fixed
    // discount goes into discounts, which both kinds share.
    void add(const QString& row, QVariantMap* discounts);

    // The total, "0", "0".
    QStringList answer() const;
    const QVariantMap& accounts() const { return _accounts; }
    const QVariantMap& concepts() const { return _concepts; }

    // A row's amount: the amount itself when fixed, else by the salary
    // concept of its base (1: percent of the first base, 2: percent of
    // three times it, 3: nothing, 4: percent of the second base, 5: times the
    // first base; any other: nothing). A ceiling above 0 caps both bases.
    static TKDouble rowAmount(const QString& payrollConcept, bool fixed, const TKDouble& amount,
                              const TKDouble& ceiling, TKDouble first, TKDouble second);

private:
    static void addTo(QVariantMap* map, const QString& key, const TKDouble& addend);

    Kind _kind;
    TKDouble _total;
    QVariantMap _accounts;
    QVariantMap _concepts;
};

#endif // EMPLOYEECONTRIBUTIONS_H
