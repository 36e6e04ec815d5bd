/*
 * Accumulates payroll amounts per key as decimal text.
 */
#include "NKPayrollPostings.h"

void NKPayrollPostings::clear()
{
    accounts.clear();
    fixedDiscounts.clear();
    bonus.clear();
    secondBonus.clear();
    prima.clear();
    netTotal = TKDouble();
}

void NKPayrollPostings::add(QMap<QString, QString>& map, const QString& key, const TKDouble& amount, int decimals)
{
    const TKDouble stored(map.value(key));
    // The sum is rounded each time it is stored: "1.20" plus 0.35 at 2 decimals becomes "1.55".
    map.insert(key, (stored + amount).toQString(decimals));
}

void NKPayrollPostings::subtract(QMap<QString, QString>& map, const QString& key, const TKDouble& amount,
                                 int decimals)
{
    const TKDouble stored(map.value(key));
    map.insert(key, (stored - amount).toQString(decimals));
}

TKDouble NKPayrollPostings::rounded(const TKDouble& amount, int decimals)
{
    // Going through text gives the same figure that add and subtract would store.
    return TKDouble(amount.toQString(decimals));
}
