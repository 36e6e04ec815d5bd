#ifndef FORMITEMCLASSIFICATION_H
#define FORMITEMCLASSIFICATION_H

#include "NKComponentBase.h"
#include "ui_uiFormItemClassification.h"

#include <QMap>

class QComboBox;
class QFrame;
class QToolButton;

// The classifications of items: the allowed paths through the four levels
// of categories, edited all at once as a tree. Every family is a top node;
// the user hangs the categories of the next level under a node from a small
// chooser (right click) and switches nodes on and off (double click). The
// save writes one classification per switched-on node with nothing
// switched on below it.
class FormItemClassification : public NKComponentBase, public Ui::uiFormItemClassification
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the classification's table that the form reads by position.
    enum Column {
        KeyColumn = 0,
        FamilyColumn = 1,
        SubFamilyColumn = 2,
        GroupColumn = 3,
        SubGroupColumn = 4,
    };
    // Roles of a tree node beside its label and key.
    enum NodeRole {
        SwitchRole = Qt::UserRole + 10,
        LevelRole = Qt::UserRole + 11,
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
    void changeItemStatusToOn(const QModelIndex& index);
    void newCat(const QModelIndex& index);
    void addCat();
    void changeItemStatus(const QModelIndex& index);

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;

protected slots:
    void setComponentDataRequested() override;

private:
    void buildCategoryPopup();
    void rebuildTree();
    void readCategories();
    // Hangs the stored classifications on the tree and remembers the records
    // it placed; records that are disabled, name no family of the tree or
    // skip a level have no place.
    void buildClassificationBranches();
    QStandardItem* newNode(const QString& key, int level);
    static void setSwitch(QStandardItem* node, bool on);
    // The keys from the family down to node.
    static QStringList pathKeys(const QStandardItem* node);
    QMap<QString, QStandardItem*>& nodesOfLevel(int level);
    const QStringList& keysOfLevel(int level) const;
    void showPopupAtCursor();
    void appendRecord(const QStringList& keys);
    void addUnlessThere(const QString& path);

    QStandardItemModel* _tree = nullptr;
    QMap<QString, QStandardItem*> _familyNodes;
    QMap<QString, QStandardItem*> _subFamilyNodes;
    QMap<QString, QStandardItem*> _groupNodes;
    QMap<QString, QStandardItem*> _subGroupNodes;
    QMap<QString, QVariant> _categoryLabels;
    QStringList _familyKeys;
    QStringList _subFamilyKeys;
    QStringList _groupKeys;
    QStringList _subGroupKeys;
    QStringList _savedPaths;
    // Keys of the stored records that have a place in the tree; the others
    // are kept by the save.
    QStringList _placedRecords;
    QFrame* _categoryPopup = nullptr;
    QComboBox* _categoryChoice = nullptr;
    QToolButton* _addCategoryButton = nullptr;
};

#endif // FORMITEMCLASSIFICATION_H
