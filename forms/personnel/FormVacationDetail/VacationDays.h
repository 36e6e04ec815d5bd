#ifndef VACATIONDAYS_H
#define VACATIONDAYS_H

#include <QDate>
#include <QList>
#include <QString>

// The working days a vacation from one date to another costs an employee,
// from the weekdays the employee works and the holidays of the employee's
// branch, counted per calendar month the vacation touches; and the month
// split of a line brought in line with days the user typed.
class VacationDays
{
public:
    // Monday to Sunday: whether the employee works that weekday.
    using Workdays = QList<bool>;
    // Monday to Friday.
    static Workdays defaultWorkdays();
    // A pattern read from the seven flags of a workday row ("1|1|1|1|1|0|0").
    static Workdays workdaysFrom(const QString& row);

    VacationDays(const QDate& start, const QDate& end, const Workdays& workdays);
    // Without a pattern (its query failed) there are no days to count.
    VacationDays();

    // A holiday on a working day of the vacation is not a vacation day;
    // one outside the vacation's days changes nothing.
    void takeHoliday(const QDate& holiday);

    // The vacation days, and their split by month ("5-7"; "0" when the end
    // is before the start, empty when nothing was counted).
    int days() const;
    QString split() const;

    // The split brought in line with a total of days: a split that adds up
    // to it stays as it is; what is missing goes to the last month; an
    // excess is taken off from the last month backwards, a day at a time,
    // never below 0 in a month.
    static QString adjustedSplit(const QString& split, const QString& total);

private:
    QDate _start;
    QList<bool> _dayList;
    QList<int> _monthList;
};

#endif // VACATIONDAYS_H
