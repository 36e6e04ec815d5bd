#ifndef FORMWORKEDTIMEDETAIL_H
#define FORMWORKEDTIMEDETAIL_H

#include "NKComponentBase.h"
#include "NKEmployeeLines.h"
#include "ui_uiFormWorkedTimeDetail.h"

#include <QDate>
#include <QStringList>

class QColor;

// The lines of a worked-time sheet, one per employee: the working days of
// the month (less the days before the hiring), four kinds of absence, the
// vacation days the vacation sheets give and the hours of five kinds the
// overtime sheets give. The sheet's load button fills them with the active
// employees of its branch; on a saved sheet it refreshes the vacation and
// the hours of each employee's own line, adds a line for an employee
// hired since and takes away the line of one no longer employed.
class FormWorkedTimeDetail : public NKComponentBase, public Ui::uiFormWorkedTimeDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormWorkedTimeDetail();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;

    // The working days of an employee hired on that day, in the month from
    // first to last day, out of the period's working days: the days before
    // the hiring are taken off, never below 0.
    static int workingDays(int periodDays, const QDate& hiring, const QDate& firstDay);

protected:
    void createUIPost() override;
    void fillModelPost() override;

private:
    using Employee = NKEmployeeLines::Employee;
    // The month of the sheet and the forms its vacation days and hours come from.
    struct Month
    {
        QDate firstDay;
        QDate lastDay;
        QString context;
        NKComponentBase* vacations = nullptr;
        NKComponentBase* overtime = nullptr;
    };

    void loadEmployees(const QString& branch);
    // Fills the employee's line, or refreshes it on a saved sheet; false
    // when the employee was hired after the month.
    bool fillEmployee(const Employee& employee, const Month& month, bool refreshing);
    QString workingDaysOf(const Employee& employee, const QDate& firstDay);
    void fillCell(int row, int column, const QString& value, const QString& display, const QColor& background,
                  bool editable);
    void markCell(int row, int column, const QColor& background, bool editable);
    void setGridEditable(bool editable);
};

#endif // FORMWORKEDTIMEDETAIL_H
