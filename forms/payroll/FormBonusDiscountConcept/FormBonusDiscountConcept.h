#ifndef FORMBONUSDISCOUNTCONCEPT_H
#define FORMBONUSDISCOUNTCONCEPT_H

#include "NKComponentBase.h"
#include "NKRecordChoices.h"
#include "ui_uiFormBonusDiscountConcept.h"

// The concepts a bonus and discount sheet adds to or takes from an
// employee's pay: each a bonus or a discount, posted to an account, of a
// fixed amount or of one given on each sheet line. New concepts take codes
// from 101 on; the codes below stay for the concepts already saved.
class FormBonusDiscountConcept : public NKComponentBase, public Ui::uiFormBonusDiscountConcept
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // The columns of a concept the form reads and writes by position.
    enum Column { KeyColumn = 0, AccountColumn = 1, FixedColumn = 3, DiscountColumn = 4, AmountColumn = 5 };
    FormBonusDiscountConcept();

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
    void activateInit() override;
    // A fixed concept takes an amount; a variable one has none.
    void changeAmountStatus();

protected:
    void createUIPost() override;
    void addSetupConf() override;
    void editSetupConf() override;
    void acceptFormPreCommit() override;

private:
    NKRecordChoices _choices;
};

#endif // FORMBONUSDISCOUNTCONCEPT_H
