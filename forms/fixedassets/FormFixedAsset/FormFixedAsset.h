#ifndef FORMFIXEDASSET_H
#define FORMFIXEDASSET_H

#include "NKComponentBase.h"
#include "NKQueryAnswers.h"
#include "ui_uiFormFixedAsset.h"

// The register of the fixed assets. Assets are created by their acquisition
// movement; here the user corrects their descriptive data and reads their
// values and accumulators, which only the movements and the depreciation
// and value-update runs write. The form is also the asset data service of
// the module: it answers the current categories of its fields, look-ups by
// factory code and barcode, and the values of the assets a run or a
// movement takes.
class FormFixedAsset : public NKComponentBase, public Ui::uiFormFixedAsset
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the asset's table that the form reads by position.
    enum Column {
        KeyColumn = 0,
        NameColumn = 1,
        BrandColumn = 6,
        FactoryKeyColumn = 8,
        BarcodeColumn = 10,
        BrandModelColumn = 12,
    };

    FormFixedAsset();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool addCondition() override;
    QString alternativeKey() const override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    void postFillForeignModel(const QString& foreignComponentName) override;

public slots:
    void activateInit() override;
    void changeCategoryStatus();
    // The look-up of a typed level ended: the next level is open to a
    // valid key only.
    void enableNextLevel();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void brandChanged();

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    QList<DKForeignTextField*> levelFields() const;
    static void showKey(DKForeignComboField* combo, const QString& key);
    DKForeignTextField* nextLevel(DKForeignTextField* level) const;
    void connectLevelFields(bool connected);
    void browseClassificationOnFirstUse();
    QString columnOfKey(const QString& key, int column) const;
    QStringList keyAndNameWhere(int column, const QString& text) const;
    // Runs a values query (layout of width values per asset) and answers the
    // assets' values by key; empty when it failed.
    QVariantMap assetValues(const QString& requestName, const QString& fields, const QString& from,
                            const QString& where, int width);
    QVariantMap depreciationValues(const QVariant& argument);
    QVariantMap updateValues(const QVariant& argument);
    QVariantMap assetData(const QVariant& argument);
    static QStringList argumentTexts(const QVariant& argument);
    // The Where text of the values query of the depreciation runs: the
    // assets of depreciated families acquired on or before date, of the
    // family and branch when given.
    static QString depreciationWhere(const QString& family, const QString& branch, const QString& date);
    // The same for the value-update runs, of the branch when given.
    static QString updateWhere(const QString& branch, const QString& date);

    NKQueryAnswers _queries;
    bool _firstUse = false;
    QString _storedBrandModel;
    QMap<DKForeignTextField*, QString> _lastLevelValues;
};

#endif // FORMFIXEDASSET_H
