#ifndef FORMSALARYPAYROLLDETAIL_H
#define FORMSALARYPAYROLLDETAIL_H

#include "NKComponentBase.h"
#include "NKEmployeeLines.h"
#include "NKPayrollPostings.h"
#include "ui_uiFormSalaryPayrollDetail.h"

class NKPayrollRequests;

// The salary lines of a payroll, one per employee, which the user does not
// type: the payroll's load button computes them from the employees of its
// branch (NKSalaryLine) and collects what they post, which the payroll asks
// for its entry, its payables and its fixed-discount records. Loading a
// saved payroll again refreshes each employee's own line, adds a line for
// an employee hired since and takes away the line of one no longer here.
// Loaded for a closed payroll, the lines also write the fixed discounts
// each employee owes and the monthly sheets they were computed from, saved
// with the payroll as its own records.
class FormSalaryPayrollDetail : public NKComponentBase, public Ui::uiFormSalaryPayrollDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormSalaryPayrollDetail();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;
    bool validateFormRecord(QWidget** focusWidget) override;

protected:
    void createUIPost() override;
    void fillModelPost() override;

private:
    // Computes every line; false, with the user told, when one cannot be posted.
    bool loadEmployees(const QString& branch);
    bool loadEmployee(NKPayrollRequests& requests, const NKEmployeeLines::Employee& employee,
                      const QDate& periodEnd, bool refreshing, NKComponentBase* payroll);
    // The payroll as its records name it: its key, or its local id while added.
    static QString payrollReference(NKComponentBase& payroll);
    // A new first row of a form saved with the payroll, columns 1 on.
    static void prependLinkRow(NKComponentBase& form, const QStringList& values);
    void writeFixedDiscounts(NKComponentBase& payroll, const QString& employee);
    void writeSheets(NKComponentBase& payroll);
    void postWages();
    static QVariantMap variants(const QMap<QString, QString>& map);

    NKPayrollPostings _postings;
    QString _totalWage;
};

#endif // FORMSALARYPAYROLLDETAIL_H
