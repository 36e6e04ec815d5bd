#ifndef FORMHUMANRESOURCESCONFIG_H
#define FORMHUMANRESOURCESCONFIG_H

#include "NKComponentBase.h"
#include "NKFieldBounds.h"
#include "ui_uiFormHumanResourcesConfig.h"

// The configuration record of the personnel and payroll forms: the payable
// and expense concepts under which a payroll posts what it owes and spends,
// the minimum and taxable wages, the working hours and days of a period for
// men and for women, the overtime surcharge and multipliers, and the
// currency and account of the employees' VAT credit. Other forms ask it one
// value at a time by key; every answer comes from the stored record (the
// first of the browse set, read by column position), so an edit not saved
// yet is never seen, and a company that has no configuration yet gets empty
// answers.
class FormHumanResourcesConfig : public NKComponentBase, public Ui::uiFormHumanResourcesConfig
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormHumanResourcesConfig();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool currentCondition() override;
    void editSetupConf() override;

public slots:
    // Keeps the overtime surcharge a percentage from 0 to 100.
    void hourChargeChanged();

protected:
    void createUIPost() override;
    void acceptFormPreCommit() override;

private:
    bool hasRecord() const;
    QString value(int column) const;
    // Whether every setting a payroll needs holds a value.
    bool complete() const;
    // The VAT account as the payroll keys accounts: "code-name", the name
    // up to a "-" of its own.
    QString vatAccountName() const;
    void setHourCharge(const QString& text);

    // What a payroll can work with: wages above zero, multipliers from 1,
    // the hours and days of one month.
    NKFieldBounds _bounds{*this};
};

#endif // FORMHUMANRESOURCESCONFIG_H
