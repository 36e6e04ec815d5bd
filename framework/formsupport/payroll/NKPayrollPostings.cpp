/*
 * Accumulates payroll amounts as rounded text by key, so the maps hold the same figures that are
 * shown and posted.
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
    sheets.clear();
}

void NKPayrollPostings::addSheets(const QString& form, const QStringList& keys)
{
    // Returning early keeps operator[] from creating an empty entry for the form.
    if (keys.isEmpty())
        return;
    QStringList& kept = sheets[form];
    for (const QString& key : keys) {
        if (!kept.contains(key))
            kept << key;
    }
}

void NKPayrollPostings::add(QMap<QString, QString>& map, const QString& key, const TKDouble& amount, int decimals)
{
    // Rounding is repeated at each step: 0.004 added three times stays 0.00, so callers pass
    // amounts already in cents.
    const TKDouble stored(map.value(key));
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
    return TKDouble(amount.toQString(decimals));
}
