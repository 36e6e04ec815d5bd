#ifndef FORMFIXEDDISCOUNTS_H
#define FORMFIXEDDISCOUNTS_H

#include "NKComponentBase.h"
#include "NKRecordChoices.h"
#include "ui_uiFormFixedDiscounts.h"

// The fixed discounts and contributions of the payroll: the labour ones
// taken from the employee's pay and the employer's paid on top of it, each
// owed to a supplier under a payables concept, a fixed amount or a
// percentage of a salary concept, with a ceiling of the base. The employees'
// discounts (FormDiscountException) compute them. New discounts take codes
// from 101 on; the codes below stay for the discounts already saved.
class FormFixedDiscounts : public NKComponentBase, public Ui::uiFormFixedDiscounts
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // The columns of a discount the form reads and writes by position.
    enum Column { FixedColumn = 5, LaboralColumn = 6 };
    // The largest format code (0 none, 1 pension, 2 future).
    static constexpr quint64 lastFormat = 2;

    FormFixedDiscounts();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    int componentType() override;
    QIcon icon() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    // Nothing beyond the fields' own checks.
    bool validateFormRecord(QWidget** focusWidget) override;

public slots:
    // The company search offers suppliers only.
    void preShowSearchPanel(DKForeignTextField* foreignText) override;

protected:
    void createUIPost() override;
    void addSetupConf() override;
    void editSetupConf() override;
    void acceptFormPreCommit() override;

private:
    NKRecordChoices _choices;
};

#endif // FORMFIXEDDISCOUNTS_H
