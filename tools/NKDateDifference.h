#ifndef NKDATEDIFFERENCE_H
#define NKDATEDIFFERENCE_H

#include "DolvanToolsGlobal.h"

#include <QDate>

// The whole years and months from one date to another, counted by calendar
// month: the days of the month are ignored (31 January to 1 February is one
// month). A difference backwards in time is negative in every part; an
// invalid date gives no difference at all.
class DOLVAN_TOOLS_EXPORT NKDateDifference
{
public:
    NKDateDifference(const QDate& from, const QDate& to);

    int year() const;
    // Months beyond the whole years.
    int month() const;
    int totMonths() const;

private:
    int m_years = 0;
    int m_months = 0;
    int m_totalMonths = 0;
};

#endif // NKDATEDIFFERENCE_H
