#ifndef FORMSALARYPAYROLL_H
#define FORMSALARYPAYROLL_H

#include "NKPayrollDocument.h"
#include "ui_uiFormSalaryPayroll.h"

// The monthly salary payroll of a branch: its period fixes the payroll's
// date (the month's last day) and the previous month's end, whose rates
// bring the employees' VAT credit balances up to date; its lines are
// loaded from the employees and, saved closed, it posts its entry, its
// payables and the employees' new balances (NKPayrollDocument).
class FormSalaryPayroll : public NKPayrollDocument, public Ui::uiFormSalaryPayroll
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormSalaryPayroll();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;

    // The payroll's date, the last day of the period's month, and the last
    // day of the month before.
    static QPair<QDate, QDate> datesOf(const QDate& period);

public slots:
    void changeDate();

protected:
    QWidget* monthField() const override;
    void setNewDates() override;

private:
    QString updateValue(const QString& amount);
};

#endif // FORMSALARYPAYROLL_H
