#ifndef FORMDISCOUNTEXCEPTION_H
#define FORMDISCOUNTEXCEPTION_H

#include "EmployeeContributions.h"
#include "NKComponentBase.h"
#include "NKQueryAnswers.h"
#include "ui_uiFormDiscountException.h"

// The fixed discounts and contributions (FormFixedDiscounts) that apply to
// an employee, a grid of the person form. The payroll asks it for the
// employee's labour contributions, taken from the pay, and the employer's,
// paid on top of it: it computes them from the two base amounts the payroll
// passes and keeps their totals and breakdowns by account, by payables
// concept and company and by fixed discount, which the payroll reads next.
class FormDiscountException : public NKComponentBase, public Ui::uiFormDiscountException
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormDiscountException();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    int componentType() override;
    QIcon icon() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    // Nothing beyond the fields' own checks.
    bool validateFormRecord(QWidget** focusWidget) override;

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    QStringList employeeContributions(const QVariantList& argument, EmployeeContributions::Kind kind);
    void browsePerEmployee(const QVariantList& argument);

    NKQueryAnswers _queries;
    EmployeeContributions _labour{EmployeeContributions::Labour};
    EmployeeContributions _employer{EmployeeContributions::Employer};
    QVariantMap _discountConcepts;
};

#endif // FORMDISCOUNTEXCEPTION_H
