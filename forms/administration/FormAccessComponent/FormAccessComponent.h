#ifndef FORMACCESSCOMPONENT_H
#define FORMACCESSCOMPONENT_H

#include "NKComponentBase.h"
#include "ui_uiFormAccessComponent.h"

#include <QHash>

class QStandardItemModel;

// The rights of a user on the forms, as a tab of the user form: read,
// write and disable per form, shown as a tree of the loaded modules and
// their forms with three check columns; a module row shows its forms' rights
// and sets them all at once, holding none of its own. The rights travel as this detail form's
// rows, one per form the user may read or write; only users of type "3"
// have them recorded form by form.
class FormAccessComponent : public NKComponentBase, public Ui::uiFormAccessComponent
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the tree.
    enum TreeColumn { NameColumn = 0, ReadColumn = 1, WriteColumn = 2, DisableColumn = 3 };
    // Roles of a tree row's first item besides the form's key (the value
    // role): the module plug-in of a module row, whether the user has a
    // record of the row's form ("R"), and the change the next save makes
    // ("I", "E", "D" or none).
    enum TreeRole { ModuleRole = Qt::UserRole + 1, RecordRole = Qt::UserRole + 2, ChangeRole = Qt::UserRole + 3 };
    // Columns of the detail rows.
    enum RowColumn { FormRowColumn = 2, ReadRowColumn = 3, WriteRowColumn = 4, DisableRowColumn = 5 };

    FormAccessComponent();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;

    // The tree of modules and forms with the rights shown.
    QStandardItemModel* accessTree() const { return _tree; }

public slots:
    void formatItem(QModelIndex index);

protected:
    void createUIPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;
    void fillModelPost() override;
    void acceptFormPreCommit() override;

private:
    void buildTree();
    void fillTree(const QStringList& rows);
    void addModuleRows();
    void addFormRow(const QStringList& values);
    QStandardItem* moduleRow(const QString& moduleObjectName) const;
    // Three check cells: read, write and disable.
    QList<QStandardItem*> rightCells(bool read, bool write, bool disable) const;
    void loadRights();
    // Every right of the tree off and no record or change marked.
    void clearRights();

    void applyCheckRules(const QModelIndex& index);
    void applyFormRules(QStandardItem* form, int column, bool on);
    // The module row's rights as its forms have them.
    void followForms(QStandardItem* module);
    void setRight(QStandardItem* nameItem, int column, bool on);
    bool right(const QStandardItem* nameItem, int column) const;
    // The change the next save makes to the row's record.
    void markChange(QStandardItem* nameItem);
    void formatCell(QStandardItem* item, int format);
    void setTreeWatched(bool watched);

    void writeNewUserRights();
    void writeEditedUserRights();
    void prependRightsRow(const QStandardItem* nameItem);
    void appendRightsRow(const QStandardItem* nameItem);
    void writeRights(int row, const QStandardItem* nameItem);
    int rightsRowOf(const QString& formKey, int rows) const;
    void setRowCell(int row, int column, const QString& value);

    QStandardItemModel* _tree = nullptr;
    // Form key -> the first item of its row.
    QHash<QString, QStandardItem*> _keyItems;
    bool _treeBuilt = false;
    // Keeps the check rules from running inside one another.
    bool _propagating = false;
};

#endif // FORMACCESSCOMPONENT_H
