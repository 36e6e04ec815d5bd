#ifndef FORMACCOUNTCOSTCENTERTYPE_H
#define FORMACCOUNTCOSTCENTERTYPE_H

#include "NKComponentBase.h"
#include "ui_uiFormAccountCostCenterType.h"

class QStandardItem;
class QStandardItemModel;

// The cost-centre types that may be booked with an account, on the detail
// tab of the chart of accounts. The user marks types in a tree of every
// type (FormCostCenterType); marking a type marks the types above it,
// clearing one clears those below it, and the save stores one record per
// deepest marked type. The entry lines ask it "LoadCostCenterTypes": the
// types allowed for every account.
class FormAccountCostCenterType : public NKComponentBase, public Ui::uiFormAccountCostCenterType
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormAccountCostCenterType();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;

    // The tree of types, for the tests and whoever shows it.
    QStandardItemModel* typeTree() const { return _types; }

public slots:
    void formatItem(QModelIndex index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    // The loaded and initialised form of the types; null when it is not loaded.
    NKComponentBase* typeForm();
    void buildTree();
    void appendTypes(QStandardItem* source, const QVariantMap& labels);
    QList<QStandardItem*> typeRow(const QString& key, const QString& label);
    void decorate(QStandardItem* item, int format);
    void markStoredTypes();
    // The tree's row of the name item whose text is that label; null when none.
    QStandardItem* findType(const QString& label) const;
    QStandardItem* checkItemOf(QStandardItem* nameItem) const;
    QList<QStandardItem*> selectedTypes() const;
    void keepOrAddRows(const QList<QStandardItem*>& selected);
    // Whether the detail row was added by this form and not stored yet.
    bool isNewRow(int row) const;
    QVariantMap loadCostCenterTypes();

    QStandardItemModel* _types = nullptr;
    int _revision = 0;
    QVariantMap _allowedTypes;
};

#endif // FORMACCOUNTCOSTCENTERTYPE_H
