/*
 * Builds the tree items and finds the row where a form belongs under its module. groupOf turns a
 * component type into a group number, formItem picks the icon and tooltip by it and stores it in
 * the item as text, and insertFormItem reads it back from there to place the form. GroupRole
 * therefore holds a module name on module items but a group number on form items.
 */
#include "NKNavigationItems.h"

#include <QCoreApplication>
#include <QStandardItem>

namespace {

struct Group
{
    const char* text;
    const char* iconPath;
};

// By group number 1 to 4.
const Group groups[] = {
    {QT_TRANSLATE_NOOP("NKNavigationItems", "Registro"), ":/Resources/Images/imgDecoration4.png"},
    {QT_TRANSLATE_NOOP("NKNavigationItems", "Transacción"), ":/Resources/Images/imgDecoration5.png"},
    {QT_TRANSLATE_NOOP("NKNavigationItems", "Parámetro"), ":/Resources/Images/imgDecoration3.png"},
    {QT_TRANSLATE_NOOP("NKNavigationItems", "Proceso"), ":/Resources/Images/imgDecoration6.png"},
};

// The context must equal the one in the QT_TRANSLATE_NOOP marks, which only mark the texts; the
// lookup happens here.
QString tr(const char* text)
{
    return QCoreApplication::translate("NKNavigationItems", text);
}

} // namespace

int NKNavigationItems::groupOf(int componentType)
{
    switch (componentType) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 5:
        return 3;
    case 4:
        return 4;
    default:
        return 0;
    }
}

QStandardItem* NKNavigationItems::moduleItem(const QIcon& icon, const QString& title,
                                             const QString& moduleName)
{
    auto* item = new QStandardItem(moduleIcon(icon), title);
    item->setData(moduleName, GroupRole);
    item->setToolTip(tr("Haga click para configurar el módulo"));
    return item;
}

QStandardItem* NKNavigationItems::formItem(const QString& title, const QString& componentName,
                                           int group)
{
    // Groups count from 1 and the array from 0, so group 3 takes groups[2]. The group must be 1 to
    // 4, so a type for which groupOf gives 0 must not get here.
    const Group& look = groups[group - 1];
    auto* item = new QStandardItem(QIcon(QLatin1String(look.iconPath)), title);
    item->setData(componentName, NameRole);
    item->setData(QString::number(group), GroupRole);
    item->setData(tr(look.text), Qt::ToolTipRole);
    return item;
}

QStandardItem* NKNavigationItems::reportModuleItem(const QIcon& icon, const QString& title,
                                                   const QString& moduleName)
{
    auto* item = new QStandardItem(moduleIcon(icon), title);
    item->setData(moduleName, GroupRole);
    return item;
}

QStandardItem* NKNavigationItems::reportItem(const QString& title, const QString& viewName)
{
    auto* item = new QStandardItem(QIcon(QStringLiteral(":/Resources/Images/imgDecoration7.png")),
                                   title);
    item->setData(viewName, NameRole);
    return item;
}

int NKNavigationItems::groupOfItem(const QStandardItem* item)
{
    // An unset role or text that is no number counts as group 0.
    return item->data(GroupRole).toString().toInt();
}

void NKNavigationItems::insertFormItem(QStandardItem* module, QStandardItem* form)
{
    const int group = groupOfItem(form);
    const QString title = form->text();
    const int count = module->rowCount();
    // With children 1 "A", 1 "C", 3 "B", a new 1 "B" stops at "C" and takes row 1, while a new 2
    // "X" sees group 3 coming next and takes row 2. A form with an equal title goes before the
    // existing one. The search relies on the children being in order already.
    for (int i = 0; i < count; ++i) {
        const QStandardItem* child = module->child(i);
        const int childGroup = groupOfItem(child);
        if ((childGroup == group && !(child->text() < title)) || childGroup > group) {
            module->insertRow(i, form);
            return;
        }
        if (i + 1 < count && groupOfItem(module->child(i + 1)) > group) {
            module->insertRow(i + 1, form);
            return;
        }
    }
    module->appendRow(form);
}

QIcon NKNavigationItems::moduleIcon(const QIcon& icon)
{
    return icon.isNull() ? QIcon(QStringLiteral(":/Resources/Images/imgDecoration2.png")) : icon;
}

QIcon NKNavigationItems::areaIcon(const QIcon& icon)
{
    return icon.isNull() ? QIcon(QStringLiteral(":/Resources/Images/imgDecoration.png")) : icon;
}
