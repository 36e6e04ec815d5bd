#ifndef FORMFIXEDASSETCATEGORY_H
#define FORMFIXEDASSETCATEGORY_H

#include "NKComponentBase.h"
#include "ui_uiFormFixedAssetCategory.h"

// The categories of fixed assets in four levels (family, sub-family, group,
// sub-group); only families carry the four accounts. It answers each
// category's accounts and level, checks a category typed into an asset or a
// movement against the classification of the owner's upper levels, and
// narrows its search to the categories allowed at a level.
class FormFixedAssetCategory : public NKComponentBase, public Ui::uiFormFixedAssetCategory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the category's table that the form reads by position.
    enum Column {
        KeyColumn = 0,
        LevelColumn = 2,
        AccountColumn = 3,
        AccumulatedDepreciationAccountColumn = 4,
        DepreciationAccountColumn = 5,
        RevaluationAccountColumn = 6,
    };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;

public slots:
    void activateInit() override;
    // A family carries its four accounts; the lower levels carry none.
    void enableFields(int level);

protected:
    void createUIPost() override;

protected slots:
    void setComponentDataRequested() override;

private:
    QVariantList accounts(const QString& key) const;
    QVariantMap levels() const;
    bool hasLevel(const QString& key, const QString& level) const;
    // Whether key is a category of that level (2 to 4) that the
    // classification allows under the owner's current upper levels.
    bool allowedUnderOwner(const QString& key, int level, const QString& owner);
    // The keys the classification allows at the level under the given
    // upper levels (argument: level, family, sub-family, group).
    QStringList classificationKeys(const QVariantList& argument);
    void setFilterLevel(const QVariantList& argument);
    QList<DKForeignTextField*> accountFields() const;
};

#endif // FORMFIXEDASSETCATEGORY_H
