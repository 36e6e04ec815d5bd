#ifndef FORMITEM_H
#define FORMITEM_H

#include "NKComponentBase.h"
#include "NKRecordLookup.h"
#include "ui_uiFormItem.h"

#include <memory>

// The item master: products, services and vehicles with their type, brand
// and model, four levels of category, storage units, stock limits, taxes,
// weights and volumes and, for vehicles, their use and maintenance. Other
// forms ask it the item table's column names, an item's kind, barcode,
// factory code and purchase data, and have it narrow its list to a kind.
class FormItem : public NKComponentBase, public Ui::uiFormItem
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the item's table that the form reads by position.
    enum Column {
        KeyColumn = 0,
        NameColumn = 1,
        TypeColumn = 2,
        MaximumStorageUnitColumn = 7,
        MinimumStorageUnitColumn = 8,
        CoefficientColumn = 9,
        FactoryKeyColumn = 12,
        BarcodeColumn = 14,
        WeightColumn = 18,
        VolumeColumn = 21,
        BrandModelColumn = 24,
    };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString alternativeKey() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues,
                   const QList<int>& modifiers) override;
    void editSetupConf() override;
    void postFillForeignModel(const QString& foreignComponentName) override;
    void acceptFormPreCommit() override;
    void restoreAccept(const QString& text, int messageType) override;

public slots:
    void changeCategoryStatus();
    void showExtraReg();
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void brandChanged();
    void checkTax();
    void activateInit() override;

protected:
    void createUIPost() override;
    void fillModelPost() override;

private:
    // Whether a category field's editing end drives the chain of levels.
    void setCategoryChainConnected(bool connected);
    // The weight and volume units of a new item; keepStored leaves those of
    // a stored item as they are.
    void proposeMeasureUnits(bool keepStored);
    // Enables the level below when this level holds a valid key; a changed
    // key clears the level below.
    void chainLevel(DKForeignTextField* level, DKForeignTextField* below, QString& lastKey);

    // The first loaded item whose cell of that column shows exactly text;
    // -1 when none does.
    int rowOf(const QString& text, int column) const;
    bool isOfType(const QString& key, const QStringList& types) const;
    void showTypes(const QStringList& types);
    void showAllTypes();
    QVariant factoryCode(const QString& key) const;
    QVariantList keyAndName(int row) const;
    QVariantList barcode(const QString& key);
    QVariantList purchaseData(const QString& key) const;
    QString inUseUpdate(const QVariantList& argument);
    // Whether the edit sends the vehicle's in-use mark: only when the user
    // changed it, since the contracts mark it too.
    void sendInUseMark(bool send);

    bool _firstAddPending = false;
    QString _savedBrandModel;
    // The in-use mark of the stored item, as this window last read or saved it.
    bool _storedInUse = false;
    QString _lastFamily;
    QString _lastSubFamily;
    QString _lastGroup;
    // The loaded items' rows by the key they show.
    mutable std::unique_ptr<NKRecordLookup> _keyRows;
};

#endif // FORMITEM_H
