#ifndef FORMFIXEDASSETVALUEUPDATEDETAIL_H
#define FORMFIXEDASSETVALUEUPDATEDETAIL_H

#include "NKAssetRunDetailForm.h"
#include "ui_uiFormFixedAssetValueUpdateDetail.h"

#include <QVariantMap>

// The assets of a value update run: each asset's revaluation (its value in
// the revaluation currency, converted at the run's rates, less its value
// and the revaluation it had), the update of its accumulated depreciation,
// and the figures it had before; sums of both by account for the entry.
class FormFixedAssetValueUpdateDetail : public NKAssetRunDetailForm, public Ui::uiFormFixedAssetValueUpdateDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    enum Column { RevaluationColumn = 3, DepreciationColumn = 4, PreviousValueColumn = 5, PreviousDepreciationColumn = 6 };

    FormFixedAssetValueUpdateDetail();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;

protected:
    void fillLoadedRow(int row, const QString& asset, const QStringList& figures) override;
    QVariant calculate() override;
    QVariant answer(const QString& request, const QVariant& argument) override;

private:
    // The amount in the revaluation currency at the run's rates; empty when
    // the rates do not convert it.
    QString converted(const QString& amount);
    bool calculateRow(int row, QVariantMap* revaluations, TKDouble* revaluationTotal, TKDouble* depreciationTotal);

    QVariantMap _depreciationTotals;
};

#endif // FORMFIXEDASSETVALUEUPDATEDETAIL_H
