#ifndef FORMTAXESFORM_H
#define FORMTAXESFORM_H

#include "NKMonthlySheet.h"
#include "ui_uiFormTaxesForm.h"

// The employees' monthly tax forms: their lines (kept by the tax form's
// lines form) give each employee's VAT amount of a month. The payroll asks
// an employee's amount of a month, which the form answers from every
// enabled, authorized tax form whose period lies in that month up to the
// asked day.
class FormTaxesForm : public NKMonthlySheet, public Ui::uiFormTaxesForm
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormTaxesForm();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;

protected:
    // The lines compute their VAT before every save.
    void acceptFormPreCommit() override;

private:
    QString employeeTaxes(const QVariantList& argument);
};

#endif // FORMTAXESFORM_H
