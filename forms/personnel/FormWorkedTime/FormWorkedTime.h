#ifndef FORMWORKEDTIME_H
#define FORMWORKEDTIME_H

#include "NKMonthlySheet.h"
#include "ui_uiFormWorkedTime.h"

// The monthly worked-time sheet of a branch: one line per employee with the
// days worked, the absences, the vacation days and the hours of the month
// of its period, loaded from the employees of the branch and corrected by
// hand. The payroll asks it an employee's worked time in a month, which it
// answers from every enabled, authorized sheet dated in that month, not
// from the sheet on screen.
class FormWorkedTime : public NKMonthlySheet, public Ui::uiFormWorkedTime
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormWorkedTime();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetupConf() override;
    void editSetupConf() override;

    // The worked time of an employee in a month from the first row of the
    // sheets' lines: the days worked (the quantity less the absences and
    // the Sunday absences, never below 0), then the ten columns as they are,
    // each with at most one decimal. Eleven "0" without a whole row.
    static QStringList workedTime(const QStringList& rows);

public slots:
    // Fills the lines with the employees of the sheet's branch.
    void loadEmployees();

protected:
    void createUIPost() override;

private:
    QStringList employeeWorkedTime(const QVariantList& argument);
    bool mayLoad();
};

#endif // FORMWORKEDTIME_H
