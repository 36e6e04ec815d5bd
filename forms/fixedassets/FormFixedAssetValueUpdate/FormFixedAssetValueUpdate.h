#ifndef FORMFIXEDASSETVALUEUPDATE_H
#define FORMFIXEDASSETVALUEUPDATE_H

#include "NKAssetRunForm.h"
#include "ui_uiFormFixedAssetValueUpdate.h"

// The value update run ("Actualización de Activo"): on its date, every
// asset due for a value update (of one branch, or of all) is brought to
// the value its revaluation-currency figures give at that date's rates.
// Saving a run posts its entry (the revaluation accounts against the
// inflation account, the accumulated depreciation's update against it
// too) and raises each asset's accumulated revaluation, accumulated
// depreciation and depreciation of the year; annulling it lowers them.
class FormFixedAssetValueUpdate : public NKAssetRunForm, public Ui::uiFormFixedAssetValueUpdate
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormFixedAssetValueUpdate();

    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;

protected:
    QVariantList loadArgument() const override;
    QString laterRunsWhere(bool annulment) const override;
    void addEntryLines(NKAccountEntryGenerator& entry, const QVariantMap& sums) override;

private:
    QString inflationAccount();
    // Adds the lines of sums, then the inflation line that balances them;
    // debit: the side of a positive amount.
    void addGroup(NKAccountEntryGenerator& entry, const QVariantMap& sums, bool debit, const QString& inflation,
                  int decimals);
};

#endif // FORMFIXEDASSETVALUEUPDATE_H
