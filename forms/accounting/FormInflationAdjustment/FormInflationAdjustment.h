#ifndef FORMINFLATIONADJUSTMENT_H
#define FORMINFLATIONADJUSTMENT_H

#include "NKAccountEntryGenerator.h"
#include "NKComponentBase.h"
#include "ui_uiFormInflationAdjustment.h"

class NKAdjustmentProcess;

// The inflation adjustment: revalues the period's balances of the accounts
// marked for inflation adjustment by the change of the inflation currency
// between the first and the last day of the period, and books one line per
// account and the balancing line on the configured inflation account, in
// one entry saved with the process.
class FormInflationAdjustment : public NKComponentBase, public Ui::uiFormInflationAdjustment
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormInflationAdjustment();

    bool addCondition() override;
    bool editCondition() override;
    bool enableDisableValidation(bool enable, bool fromOtherComponent) override;
    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool validateFormRecord(QWidget** focusWidget) override;

protected:
    bool validateForm(QWidget** focusWidget) override;
    void createUIPost() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    bool readAdjustments();
    // The adjusted accounts' lines, then the balancing line on the
    // inflation account; empty without an inflation account.
    QList<NKAccountEntryGenerator::Line> lines();

    NKAdjustmentProcess* _process = nullptr;
};

#endif // FORMINFLATIONADJUSTMENT_H
