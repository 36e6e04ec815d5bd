#ifndef NKEMPLOYEELINES_H
#define NKEMPLOYEELINES_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QString>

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
    NKEmployeeLines(NKComponentBase& lines, int employeeColumn);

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
