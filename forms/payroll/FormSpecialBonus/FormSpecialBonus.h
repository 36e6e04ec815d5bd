#ifndef FORMSPECIALBONUS_H
#define FORMSPECIALBONUS_H

#include "NKPayrollDocument.h"
#include "ui_uiFormSpecialBonus.h"

// A special (annual) bonus paid to the employees of a branch over a period
// of months: its lines come from its lines form, and, saved closed, it posts
// like a payroll (NKPayrollDocument) its entry, the employees' VAT balances,
// one payable for the bonus and one per fixed discount, each with its line
// and link. Its date is the last day of its end period.
class FormSpecialBonus : public NKPayrollDocument, public Ui::uiFormSpecialBonus
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormSpecialBonus();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;

    // The bonus's date: the last day of the end period's month.
    static QDate dateOf(const QDate& endPeriod);

public slots:
    void changeDate();

protected:
    void editSetupConf() override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void setNewDates() override;
};

#endif // FORMSPECIALBONUS_H
