#ifndef FORMFIXEDASSETCLASSIFICATION_H
#define FORMFIXEDASSETCLASSIFICATION_H

#include "NKComponentBase.h"
#include "ui_uiFormFixedAssetClassification.h"

class QStandardItem;

// The allowed paths through the four levels of asset categories. The user
// sees every possible path as a tree (each family with every sub-family,
// each of those with every group, and so on) and switches nodes on and off
// by double-clicking; the save rewrites the table so that it holds one
// record per switched-on path that nothing switched on continues.
class FormFixedAssetClassification : public NKComponentBase, public Ui::uiFormFixedAssetClassification
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the classification's table, read by position.
    enum Column { KeyColumn = 0, FamilyColumn = 1, SubGroupColumn = 4 };
    // Roles of a tree node beside its label and its key (the value role).
    enum NodeRole {
        SwitchRole = Qt::UserRole + 10, // "1" on, "0" off
        WrittenRole = Qt::UserRole + 11, // "1": the save wrote the node's key already
    };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    bool isSearchable() const override;
    bool automaticBrowse() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;

    // The tree shown, for those who look at it.
    QStandardItemModel* classificationTree() const { return _tree; }

public slots:
    void activateInit() override;
    void changeItemStatus(const QModelIndex& index);
    void changeItemStatusToOn(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;

protected slots:
    void setComponentDataRequested() override;

private:
    void rebuildTree();
    // Category keys by level (1 to 4), each list in ascending key text.
    QList<QStringList> categoryKeysByLevel();
    void appendChildren(QStandardItem* parent, int level, const QList<QStringList>& keys,
                        const QVariantMap& labels);
    QStandardItem* newNode(const QString& key, const QVariantMap& labels);
    // Rows for the stored records, and the paths they hold switched on
    // unless switchOn is false.
    void switchOnStoredPaths(bool switchOn);
    // The keys of every switched-on node, from its family down.
    QList<QStringList> switchedOnPaths() const;
    QStandardItem* nodeOfPath(const QStringList& path) const;
    static QStandardItem* childWithKey(QStandardItem* parent, const QString& key);
    static void setSwitch(QStandardItem* node, bool on);
    static bool isOn(const QStandardItem* node);
    void writePath(QStandardItem* node, int row);
    void setCell(int row, int column, const QString& key);
    QStringList allowedKeys(const QVariantList& argument) const;

    QStandardItemModel* _tree = nullptr;
    // The tree's nodes of each level, in the order they were made.
    QList<QList<QStandardItem*>> _nodesByLevel;
    // Whether the user switched nodes since the records were read or saved.
    bool _switched = false;
};

#endif // FORMFIXEDASSETCLASSIFICATION_H
