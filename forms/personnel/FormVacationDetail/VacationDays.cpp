#include "VacationDays.h"

#include "NKDecimalText.h"
#include "TKDouble.h"

#include <QStringList>

namespace {

constexpr int weekDays = 7;

int monthsBetween(const QDate& from, const QDate& to)
{
    return (to.year() - from.year()) * 12 + to.month() - from.month();
}

} // namespace

VacationDays::Workdays VacationDays::defaultWorkdays()
{
    return {true, true, true, true, true, false, false};
}

VacationDays::Workdays VacationDays::workdaysFrom(const QString& row)
{
    const QStringList flags = row.split(QLatin1Char('|'));
    Workdays workdays;
    for (int day = 0; day < weekDays; ++day)
        workdays << (flags.value(day).trimmed().toLongLong() != 0);
    return workdays;
}

VacationDays::VacationDays() = default;

VacationDays::VacationDays(const QDate& start, const QDate& end, const Workdays& workdays)
    : _start(start)
{
    _monthList << 0;
    const qint64 count = start.isValid() && end.isValid() ? start.daysTo(end) + 1 : 0;
    for (qint64 index = 0; index < count; ++index) {
        const QDate day = start.addDays(index);
        const bool working = workdays.value(day.dayOfWeek() - 1, false);
        _dayList << working;
        if (index > 0 && day.month() != day.addDays(-1).month())
            _monthList << 0;
        if (working)
            ++_monthList.last();
    }
}

void VacationDays::takeHoliday(const QDate& holiday)
{
    if (!_start.isValid() || !holiday.isValid())
        return;
    const qint64 dayIndex = _start.daysTo(holiday);
    const int monthIndex = monthsBetween(_start, holiday);
    // A holiday outside the counted days (or without any counted) is left alone.
    if (dayIndex < 0 || dayIndex >= _dayList.size() || monthIndex < 0 || monthIndex >= _monthList.size())
        return;
    if (_dayList.at(int(dayIndex)) && _monthList.at(monthIndex) > 0)
        --_monthList[monthIndex];
    _dayList[int(dayIndex)] = false;
}

int VacationDays::days() const
{
    return int(_dayList.count(true));
}

QString VacationDays::split() const
{
    QStringList parts;
    for (int month : _monthList)
        parts << QString::number(month);
    return parts.join(QLatin1Char('-'));
}

QString VacationDays::adjustedSplit(const QString& split, const QString& total)
{
    QList<TKDouble> parts;
    TKDouble sum(QStringLiteral("0"));
    for (const QString& part : split.split(QLatin1Char('-'))) {
        parts << NKDecimalText::value(part);
        sum = sum + parts.last();
    }
    const TKDouble days = NKDecimalText::value(total);
    const TKDouble none(QStringLiteral("0"));
    const TKDouble one(QStringLiteral("1"));
    if (days == sum)
        return split;
    if (days > sum) {
        parts.last() = parts.last() + (days - sum);
    } else {
        TKDouble excess = sum - days;
        int index = parts.size() - 1;
        while (excess > none) {
            if (parts.at(index) > none) {
                // A day at a time; a fraction of a day, or what the month has left, when less.
                TKDouble taken = excess < one ? excess : one;
                if (parts.at(index) < taken)
                    taken = parts.at(index);
                parts[index] = parts.at(index) - taken;
                excess = excess - taken;
            } else if (index == 0) {
                break;
            } else {
                --index;
            }
        }
    }
    QStringList written;
    for (const TKDouble& part : qAsConst(parts))
        written << part.toQString(1);
    return written.join(QLatin1Char('-'));
}
