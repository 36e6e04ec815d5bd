#ifndef NKENTRYAMOUNTS_H
#define NKENTRYAMOUNTS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class QDate;

// The rules of an accounting entry's amounts and number, shared by the
// entry forms and the forms that generate entries.
class DOLVAN_FRAMEWORK_EXPORT NKEntryAmounts
{
public:
    // A line is wrong when both its debit and its credit are above 0, or
    // both are 0.
    static bool lineIsWrong(const QString& debit, const QString& credit);
    // Whether two totals are equal, exactly or written with the decimals.
    static bool balanced(const QString& debit, const QString& credit, int decimals);
    // The sum of two amounts, written with the decimals.
    static QString sum(const QString& first, const QString& second, int decimals);
    // first - second, written with the decimals.
    static QString difference(const QString& first, const QString& second, int decimals);
    // Whether the amount is above 0.
    static bool isPositive(const QString& amount);
    // Whether shares adding up to that total complete a cost-centre type:
    // 100, or 100 when written without decimals.
    static bool sharesComplete(const QString& total);
    // Whether a share counts (it is not 0).
    static bool shareCounts(const QString& share);
    // The number of a new entry as the server computes it in the save:
    // four-digit year, two-digit month and the month's sequence (an SQL
    // expression) zero-padded to seven digits.
    static QString numberExpression(const QDate& date, const QString& sequence);
};

#endif // NKENTRYAMOUNTS_H
