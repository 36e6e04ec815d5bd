#ifndef FORMFIXEDASSETDEPRECIATION_H
#define FORMFIXEDASSETDEPRECIATION_H

#include "NKAssetRunForm.h"
#include "ui_uiFormFixedAssetDepreciation.h"

#include <QDate>

// The monthly depreciation run: for the last day of a month, every fixed
// asset of a family (or of all) and of a branch (or of all) that is
// depreciated gets the month's depreciation. Saving a run posts its entry,
// debiting the depreciation accounts and crediting the accumulated
// depreciation accounts, and raises each asset's accumulated depreciation,
// the depreciation of its year and its accumulated depreciation in the
// revaluation currency; annulling it lowers them again.
class FormFixedAssetDepreciation : public NKAssetRunForm, public Ui::uiFormFixedAssetDepreciation
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // The last day of the date's month.
    static QDate monthEnd(const QDate& date);

    FormFixedAssetDepreciation();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    void editSetupConf() override;

public slots:
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void periodChanged(QDate date);

protected:
    void createUIPost() override;
    void prepareNewRun() override;
    QVariantList loadArgument() const override;
    QString laterRunsWhere(bool annulment) const override;
    void addEntryLines(NKAccountEntryGenerator& entry, const QVariantMap& sums) override;

private:
    void followPeriod(bool following);
    void setPeriod(const QDate& date);
};

#endif // FORMFIXEDASSETDEPRECIATION_H
