/*
 * Turns two dates into a count of months and splits it once, in the constructor; the getters only
 * return the parts.
 */
#include "NKDateDifference.h"

#include "NKToolsLog.h"

namespace {

constexpr int MonthsPerYear = 12;

} // namespace

NKDateDifference::NKDateDifference(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid()) {
        qCWarning(lcTools) << "Date difference between" << from << "and" << to << "taken as zero";
        return;
    }
    m_totalMonths = (to.year() - from.year()) * MonthsPerYear + to.month() - from.month();
    // November 2020 to February 2022 is 15 months, so 1 and 3. Division truncates towards zero, so
    // the reverse gives -1 and -3.
    m_years = m_totalMonths / MonthsPerYear;
    m_months = m_totalMonths % MonthsPerYear;
}

int NKDateDifference::year() const
{
    return m_years;
}

int NKDateDifference::month() const
{
    return m_months;
}

int NKDateDifference::totMonths() const
{
    return m_totalMonths;
}
