#ifndef EMPLOYEEMOVEMENTPERSONUPDATE_H
#define EMPLOYEEMOVEMENTPERSONUPDATE_H

#include "NKColumnRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

// What an employee movement changes in its person's record: a hiring makes
// the person an active employee with a job, a branch, a salary, a hiring
// date, the accumulated vacation and VAT credit and the link to the hiring;
// a dismissal makes the person inactive; a change gives a new job, branch
// and salary. Its reversal, sent when the movement is annulled, undoes
// that. Every value enters the person's update as SQL: keys only as whole
// numbers or the movement's local id, amounts only as numbers, the date as
// a date; anything else refuses the update, with the reason.
class EmployeeMovementPersonUpdate
{
public:
    // The kinds of movement (the keys of the movement types).
    static QString hiring();
    static QString dismissal();
    static QString change();

    // The person's columns the update writes, as the person form names them.
    struct Columns
    {
        QString key;
        QString isEmployee;
        QString active;
        QString job;
        QString branch;
        QString salary;
        QString hiringDate;
        QString documentNumber;
    };

    // The movement as its fields hold it.
    struct Movement
    {
        QString kind;
        QString person;
        QDate date;
        QString job;
        QString branch;
        QString salary;
        QString accumulatedVacation;
        QString accumulatedVAT;
        QString previousJob;
        QString previousBranch;
        QString previousSalary;
        // The table of movements, whose local id the hiring links.
        QString table;
    };

    // One update of the person's record: its fields, with the key first,
    // and one row of values. Empty fields when the kind changes nothing.
    struct Update : NKColumnRecord
    {
        // Why the update cannot be written; empty when it can.
        QString refusal;
    };

    EmployeeMovementPersonUpdate(const Columns& columns, const Movement& movement);

    // The update a saved movement makes.
    Update saved() const;
    // The update that undoes it when the movement is annulled.
    Update reversed() const;
    // The person's record, as the update's condition.
    QString condition() const;

private:
    // The values of fields named by column (key first), each checked.
    struct Value
    {
        QString field;
        QString text;
        QString refusal;
    };
    Update update(const QList<Value>& values) const;
    Value key(const QString& field, const QString& text) const;
    Value flag(const QString& field, bool on) const;
    Value amount(const QString& field, const QString& text) const;
    Value quotedAmount(const QString& field, const QString& text) const;
    // The column less the amount the hiring brought.
    Value lessAmount(const QString& field, const QString& text) const;

    Columns _columns;
    Movement _movement;
};

#endif // EMPLOYEEMOVEMENTPERSONUPDATE_H
