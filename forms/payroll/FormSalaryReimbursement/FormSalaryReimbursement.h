#ifndef FORMSALARYREIMBURSEMENT_H
#define FORMSALARYREIMBURSEMENT_H

#include "NKMonthlySheet.h"
#include "NKRecordChoices.h"
#include "ui_uiFormSalaryReimbursement.h"

// A salary reimbursement sheet: its lines (FormSalaryReimbursementDetail)
// give each employee a basic, a seniority and a production amount, and
// saving it raises the basic salary of each employee with a basic amount,
// by that amount or, when the basic amounts are percentages, by that
// percent of his salary. Whether each kind is an amount or a percentage is
// stored with the sheet (columns 7 to 9). A saved sheet is never changed;
// annulling it takes the raises back.
class FormSalaryReimbursement : public NKMonthlySheet, public Ui::uiFormSalaryReimbursement
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormSalaryReimbursement();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool editCondition() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;

public slots:
    void fillBasic();
    void fillSeniority();
    void fillProduction();

protected:
    void createUIPost() override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;

private:
    void fill(const QString& request, const QLineEdit* amount);
    void showPanel(bool shown);
    bool linesPresent(const QString& doing);

    NKRecordChoices _kinds;
};

#endif // FORMSALARYREIMBURSEMENT_H
