#ifndef FORMFIXEDASSETDEPRECIATIONDETAIL_H
#define FORMFIXEDASSETDEPRECIATIONDETAIL_H

#include "NKAssetRunDetailForm.h"
#include "ui_uiFormFixedAssetDepreciationDetail.h"

// The assets of a depreciation run: each asset's depreciation of the month
// (straight line over its family's depreciation time, keeping a book value
// of 1), the accumulated depreciation it reaches, and that month's amount
// in the revaluation currency; the sums by account make the run's entry.
class FormFixedAssetDepreciationDetail : public NKAssetRunDetailForm, public Ui::uiFormFixedAssetDepreciationDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column { AmountColumn = 3, AccumulatedColumn = 4, UpdatedAmountColumn = 5 };

    FormFixedAssetDepreciationDetail();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;

protected:
    void fillLoadedRow(int row, const QString& asset, const QStringList& figures) override;
    QVariant calculate() override;

private:
    // The month's amount of one row; false, with the user told, when it
    // could not be converted into the revaluation currency.
    bool calculateRow(int row, QVariantMap* sums, TKDouble* total);
};

#endif // FORMFIXEDASSETDEPRECIATIONDETAIL_H
