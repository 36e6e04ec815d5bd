#ifndef NKEMPLOYEELINES_H
#define NKEMPLOYEELINES_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class NKComponentBase;
class QStandardItemModel;

// The lines of a personnel or payroll sheet, one per employee, the
// employee's key in one column: the check before saving (some line, each
// employee once, none blank), the line of an employee, and the line that a
// form refreshes or takes away itself, marked as the framework marks the
// lines a user changes.
class DOLVAN_FRAMEWORK_EXPORT NKEmployeeLines
{
public:
    // An employee as the person form's "GetEmployeesInfo" gives it: the
    // key, and the values with the full name first.
    struct Employee
    {
        QString key;
        QStringList values;
    };

    NKEmployeeLines(NKComponentBase& lines, int employeeColumn);
    // The person form's employees by full name; of two with the same name,
    // the greater key first.
    static QList<Employee> byName(const QVariantMap& employees);

    // Refuses, with the reason told and the offending employee's cell made
    // the grid's current one, a sheet without lines (unless it is being
    // deleted), an employee on two lines and a line without an employee;
    // keys differing only in spaces are the same.
    bool valid();
    // The object-model rows the grid shows, top to bottom.
    QList<int> shownRows() const;
    // The object-model row of that employee's line; -1 when none has it.
    int rowOf(const QString& employee) const;
    // A stored line the form changed goes with the next save.
    void markEdited(int row);
    // A stored line leaves the grid and is deleted by the next save; a new
    // one is dropped.
    void remove(int row);

private:
    QString employee(int row) const;
    void showCell(int row);

    NKComponentBase& _lines;
    int _employeeColumn;
};

#endif // NKEMPLOYEELINES_H
