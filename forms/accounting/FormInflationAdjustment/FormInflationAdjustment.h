#ifndef FORMINFLATIONADJUSTMENT_H
#define FORMINFLATIONADJUSTMENT_H

#include "NKAdjustmentForm.h"
#include "ui_uiFormInflationAdjustment.h"

// The inflation adjustment: revalues the period's balances of the accounts
// marked for inflation adjustment by the change of the inflation currency
// between the first and the last day of the period, and books one line per
// account and the balancing line on the configured inflation account, in
// one entry saved with the process.
class FormInflationAdjustment : public NKAdjustmentForm, public Ui::uiFormInflationAdjustment
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormInflationAdjustment();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;

protected:
    QString keyField() const override;
    QString documentPrefix() const override;
    QString entryDescription() const override;
    bool readAdjustments() override;
    // The adjusted accounts' lines, then the balancing line on the
    // inflation account; empty without an inflation account.
    QList<NKAccountEntryGenerator::Line> lines() override;
};

#endif // FORMINFLATIONADJUSTMENT_H
