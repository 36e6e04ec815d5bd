#ifndef FORMITEMCATEGORY_H
#define FORMITEMCATEGORY_H

#include "NKComponentBase.h"
#include "ui_uiFormItemCategory.h"

// The item categories of four levels (family, sub-family, group, sub-group)
// with their accounts. It answers each category's level and accounts, checks
// that a category typed into an item is allowed under the item's upper
// levels by the classifications, and narrows its search to the categories
// allowed at a level.
class FormItemCategory : public NKComponentBase, public Ui::uiFormItemCategory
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
        CostAccountColumn = 4,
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
    // A family carries all three accounts; the lower levels may leave them empty.
    void enableFields(int level);

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

protected slots:
    void setComponentDataRequested() override;

private:
    QVariantList accounts(const QString& key) const;
    QVariantMap levels() const;
    bool isFamily(const QString& key) const;
    // Whether an enabled and authorized classification holds the item's
    // current categories down to that level (2 to 4).
    bool classificationExists(int level);
    void setFilterLevel(const QVariantList& argument);
    // The condition on the classifications' columns, from the family down,
    // for as many values as given.
    static QString classificationWhere(const QStringList& values);
    QList<DKForeignTextField*> accountFields() const;

    QStringList _levelFilterKeys;
    bool _classificationExists = false;
};

#endif // FORMITEMCATEGORY_H
