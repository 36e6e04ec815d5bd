/*
 * Compares, adds and subtracts amounts that come in as text, and builds the SQL that numbers a new
 * entry. Each amount is turned into a TKDouble for the work, and results go back out as text with
 * the decimals the caller asks for. The functions keep no state.
 */
#include "NKEntryAmounts.h"

#include "TKDouble.h"

#include <QDate>

namespace {

const TKDouble zero(0);
const TKDouble hundred(100);

} // namespace

bool NKEntryAmounts::lineIsWrong(const QString& debit, const QString& credit)
{
    const TKDouble debitValue(debit);
    const TKDouble creditValue(credit);
    const bool bothPositive = debitValue > zero && creditValue > zero;
    const bool bothZero = debitValue == zero && creditValue == zero;
    return bothPositive || bothZero;
}

bool NKEntryAmounts::balanced(const QString& debit, const QString& credit, int decimals)
{
    const TKDouble debitValue(debit);
    const TKDouble creditValue(credit);
    // With 2 decimals, 10.001 and 10.004 differ but are both written 10.00, so they balance.
    return debitValue == creditValue
        || debitValue.toQString(decimals) == creditValue.toQString(decimals);
}

QString NKEntryAmounts::sum(const QString& first, const QString& second, int decimals)
{
    return (TKDouble(first) + TKDouble(second)).toQString(decimals);
}

QString NKEntryAmounts::difference(const QString& first, const QString& second, int decimals)
{
    return (TKDouble(first) - TKDouble(second)).toQString(decimals);
}

bool NKEntryAmounts::isPositive(const QString& amount)
{
    return TKDouble(amount) > zero;
}

bool NKEntryAmounts::sharesComplete(const QString& total)
{
    const TKDouble value(total);
    // A total of 100.2 is not 100, yet it is written "100" without decimals and so completes the
    // shares.
    return value == hundred || value.toQString(0) == QLatin1String("100");
}

bool NKEntryAmounts::shareCounts(const QString& share)
{
    return TKDouble(share) != zero;
}

QString NKEntryAmounts::numberExpression(const QDate& date, const QString& sequence)
{
    // Adding 10000000 keeps the leading zeros: sequence 42 gives 10000042, whose last seven digits
    // are 0000042, so March 2024 yields 2024030000042.
    return QStringLiteral("CONCAT('%1','%2', RIGHT(10000000 + ( %3 ), 7))")
        .arg(QString::number(date.year()), QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')),
             sequence);
}
