/*
 * Recomputes a payroll's figures from its detail rows and writes each one beside the figure that
 * was stored. All the work is done in the constructor, through a query function the caller
 * supplies. The pass over the lines has to run first, because the pass over the payables compares
 * against the sums it leaves in _sums. Each pass appends to _fromLines and _stored in pairs, so
 * the two lists keep the same length and order. A difference raises no error: it shows only when
 * the caller compares the lists.
 */
#include "NKPayrollReconciliation.h"

namespace {

// A stored amount as SQLite prints it in cents.
QString amount(const QString& column)
{
    // Gives SQL text, not a number: the column's 1234.5 is printed as 1234.50. A NULL prints as
    // 0.00, which keeps it from turning the whole joined row into NULL.
    return QStringLiteral("printf('%.2f', %1)").arg(column);
}

// A position past the end yields an empty text instead of an access out of range.
TKDouble value(const QStringList& values, int at)
{
    return TKDouble(values.value(at));
}

} // namespace

NKPayrollReconciliation::NKPayrollReconciliation(const Query& query, const QString& payroll)
    : _query(query)
    , _payroll(payroll)
{
    reconcileLines();
    reconcilePayables();
}

QString NKPayrollReconciliation::cents(const TKDouble& amount)
{
    // The second formatting puts back trailing zeros, so 745.5 becomes "745.50" and can match the
    // text SQLite prints.
    return QString::number(amount.toQString(2).toDouble(), 'f', 2);
}

void NKPayrollReconciliation::reconcileLines()
{
    // The order is that of the columns in the query below. The two have to change together, or the
    // amounts are read from the wrong place.
    enum Value { Employee, Earned, Contributions, Discounts, Absence, Solidarity, Withheld, Net };
    const QStringList lines = _query(
        QStringLiteral("SELECT codEmployee || '|' || %1 || '|' || %2 || '|' || %3 || '|' || %4 || '|' || %5 || '|' || %6 "
                       "|| '|' || %7 FROM hrsSalaryPayrollDetail WHERE codSalaryPayroll = %8 ORDER BY codEmployee")
            .arg(amount("fldTotalEarned"), amount("fldContributions"), amount("fldDiscounts"),
                 amount("fldAbsenceDiscount"), amount("fldSolidarity"), amount("fldVATWithheld"), amount("fldNetPay"),
                 _payroll));
    const TKDouble twelve(12.0);
    for (const QString& line : lines) {
        const QStringList values = line.split(QLatin1Char('|'));
        const TKDouble earned = value(values, Earned);
        // An earned 5000.00 with contributions of 635.50 and discounts of 64.50 gives a net of
        // 4300.00.
        TKDouble net = earned;
        for (int taken : {Contributions, Discounts, Absence, Solidarity, Withheld})
            net = net - value(values, taken);
        _fromLines << QStringLiteral("net pay of %1: %2").arg(values.value(Employee), cents(net));
        _stored << QStringLiteral("net pay of %1: %2").arg(values.value(Employee), values.value(Net));
        _sums.net = _sums.net + value(values, Net);
        _sums.earnedLessAbsences = _sums.earnedLessAbsences + earned - value(values, Absence);
        _sums.labourContributions = _sums.labourContributions + value(values, Contributions);
        _sums.discounts = _sums.discounts + value(values, Discounts);
        _sums.solidarity = _sums.solidarity + value(values, Solidarity);
        _sums.withheld = _sums.withheld + value(values, Withheld);
        // Each line's twelfth is cut to cents before it is added. Two lines of 1000 give 83.33
        // twice, 166.66, while a twelfth of 2000 would round to 166.67.
        _sums.provisions = _sums.provisions + TKDouble((earned / twelve).toQString(2));
    }
}

void NKPayrollReconciliation::reconcilePayables()
{
    // What the payroll's fixed-discount records keep, labour (1) or employer (0).
    TKDouble labourKept;
    for (const QString& row :
         _query(QStringLiteral("SELECT T2.fldIsLaboral || '|' || %1 FROM hrsSalaryPayrollFixedDiscounts AS T1 "
                               "JOIN hrsFixedDiscounts AS T2 ON T2.pkyFixedDiscounts = T1.fldConcept "
                               "WHERE T1.codSalaryPayroll = %2")
                    .arg(amount("T1.fldAmount"), _payroll))) {
        const QStringList values = row.split(QLatin1Char('|'));
        // Any value other than "0" counts as labour. The employer's part is not in the payroll's
        // lines, so it is summed from these records and used for the contributions owed.
        if (values.value(0) == QLatin1String("0"))
            _sums.employerContributions = _sums.employerContributions + value(values, 1);
        else
            labourKept = labourKept + value(values, 1);
    }
    _fromLines << QStringLiteral("labour contributions kept: %1").arg(cents(_sums.labourContributions));
    _stored << QStringLiteral("labour contributions kept: %1").arg(cents(labourKept));

    const QStringList concepts =
        _query(QStringLiteral("SELECT codWagesPayableConcept || '|' || codBonusPayableConcept FROM hrsHumanResourcesConfig"))
            .value(0)
            .split(QLatin1Char('|'));
    // Concept and supplier are matched together, here with supplier 2. A payable of the wages
    // concept owed to another supplier is counted with the contributions.
    const QString wages = concepts.value(0) + QStringLiteral("|2");
    const QString bonus = concepts.value(1) + QStringLiteral("|2");
    TKDouble wagesOwed;
    TKDouble bonusOwed;
    TKDouble contributionsOwed;
    for (const QString& payable : payables()) {
        const TKDouble total(payable.section(QLatin1Char('|'), 2));
        // From "5|2|4300.00" the first two parts, "5|2", say what is owed and to whom, and the
        // rest is the total.
        const QString owedTo = payable.section(QLatin1Char('|'), 0, 1);
        if (owedTo == wages)
            wagesOwed = wagesOwed + total;
        else if (owedTo == bonus)
            bonusOwed = bonusOwed + total;
        else
            contributionsOwed = contributionsOwed + total;
    }
    _fromLines << QStringLiteral("wages owed: %1").arg(cents(_sums.net));
    _stored << QStringLiteral("wages owed: %1").arg(cents(wagesOwed));
    _fromLines << QStringLiteral("contributions owed: %1")
                      .arg(cents(_sums.labourContributions + _sums.employerContributions + _sums.solidarity));
    _stored << QStringLiteral("contributions owed: %1").arg(cents(contributionsOwed));
    _fromLines << QStringLiteral("bonus owed: %1").arg(cents(_sums.provisions));
    _stored << QStringLiteral("bonus owed: %1").arg(cents(bonusOwed));

    TKDouble debit;
    TKDouble credit;
    // Debits go to one list and credits to the other under the same label, so an entry that does
    // not balance shows as a differing row.
    for (const QString& line : entry()) {
        debit = debit + TKDouble(line.section(QLatin1Char('|'), 1, 1));
        credit = credit + TKDouble(line.section(QLatin1Char('|'), 2, 2));
    }
    _fromLines << QStringLiteral("entry balances: %1").arg(cents(debit));
    _stored << QStringLiteral("entry balances: %1").arg(cents(credit));
}

QStringList NKPayrollReconciliation::payables() const
{
    // The payroll's key is compared as text here, and disabled payables are left out. The rows are
    // sorted as text, so concept "10" comes before "5".
    QStringList rows = _query(QStringLiteral("SELECT codConcept || '|' || codSupplier || '|' || %1 FROM payAccountsPayable "
                                             "WHERE fldParentComponent = 'FormSalaryPayroll' AND cosComponentKey = '%2' "
                                             "AND sysEnabled <> 0")
                                  .arg(amount("fldTotal"), _payroll));
    rows.sort();
    return rows;
}

QStringList NKPayrollReconciliation::entry() const
{
    // Grouping gives one row for each account, with its debits and credits summed over the entry's
    // lines.
    QStringList rows = _query(QStringLiteral("SELECT codAccount || '|' || %1 || '|' || %2 FROM actAccountEntryDetail "
                                             "WHERE codAccountEntry = (SELECT codAccountEntry FROM hrsSalaryPayroll "
                                             "WHERE pkySalaryPayroll = %3) GROUP BY codAccount")
                                  .arg(amount("SUM(fldDebit)"), amount("SUM(fldCredit)"), _payroll));
    rows.sort();
    return rows;
}
