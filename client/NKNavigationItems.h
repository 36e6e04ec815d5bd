#ifndef NKNAVIGATIONITEMS_H
#define NKNAVIGATIONITEMS_H

#include <QIcon>
#include <QString>

class QStandardItem;

// The items of the navigation trees: modules at the top level of an area's
// tree, their forms below them grouped by kind, and the reports under their
// modules in the report tree.
class NKNavigationItems
{
public:
    NKNavigationItems() = delete;

    // Item roles: a form's or report's name, and a module's name or a form's group.
    static constexpr int NameRole = Qt::UserRole;
    static constexpr int GroupRole = Qt::UserRole + 1;

    // Navigation group of a component type: 1 register, 2 transaction,
    // 3 parameter, 4 process; 0 for the kinds that get no item
    // (configuration, tool, detail).
    static int groupOf(int componentType);

    static QStandardItem* moduleItem(const QIcon& icon, const QString& title,
                                     const QString& moduleName);
    static QStandardItem* formItem(const QString& title, const QString& componentName, int group);
    static QStandardItem* reportModuleItem(const QIcon& icon, const QString& title,
                                           const QString& moduleName);
    static QStandardItem* reportItem(const QString& title, const QString& viewName);

    // Puts a form item under its module so that the module's forms stay
    // ordered by group and, within a group, by title.
    static void insertFormItem(QStandardItem* module, QStandardItem* form);

    // The module icon, or the default picture of modules.
    static QIcon moduleIcon(const QIcon& icon);
    // The area icon, or the default picture of areas.
    static QIcon areaIcon(const QIcon& icon);

private:
    static int groupOfItem(const QStandardItem* item);
};

#endif // NKNAVIGATIONITEMS_H
