#include "NKGridCell.h"

#include "NKItemRoles.h"

#include <QStandardItemModel>
#include <QVarLengthArray>

#include <algorithm>
#include <typeinfo>

namespace {

const QColor validColour(255, 255, 255);
const QColor invalidColour(236, 220, 216);
const QColor labelColour(216, 226, 236);

} // namespace

void NKGridCell::write(QStandardItemModel* lines, int row, int column, const QString& value,
                       const QString& display)
{
    if (!lines || row < 0 || row >= lines->rowCount() || column < 0)
        return;
    QStandardItem* item = lines->item(row, column);
    if (!item) {
        item = new QStandardItem();
        lines->setItem(row, column, item);
    }
    item->setData(value, NKItemRoles::ValueRole);
    item->setText(display.isEmpty() ? value : display);
    item->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
    item->setBackground(Qt::white);
}

void NKGridCell::mark(QStandardItem* cell, bool valid)
{
    // The colour first, then the mark, each a change of its own: a form
    // that marks the cell again as its colour changes leaves the mark
    // given here.
    const QMap<int, QVariant> roles = marks(valid);
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
        cell->setData(role.value(), role.key());
}

QMap<int, QVariant> NKGridCell::marks(bool valid)
{
    return {{Qt::BackgroundRole, QBrush(valid ? validColour : invalidColour)},
            {NKItemRoles::ValidRole, valid ? QStringLiteral("1") : QStringLiteral("0")}};
}

QString NKGridCell::value(const QStandardItem* cell)
{
    return cell ? cell->data(NKItemRoles::ValueRole).toString() : QString();
}

QString NKGridCell::text(const QStandardItem* cell)
{
    return cell ? cell->text() : QString();
}

void NKGridCell::set(QStandardItem* cell, const QString& value)
{
    const QVariant data(value);
    static_assert(int(Qt::DisplayRole) < int(NKItemRoles::ValueRole), "the roles go in by their order");
    const RoleData roles[] = {{Qt::DisplayRole, &data}, {NKItemRoles::ValueRole, &data}};
    write(cell, roles, roles + 2);
}

void NKGridCell::setRoles(QStandardItem* cell, const QMap<int, QVariant>& roles)
{
    QVarLengthArray<RoleData, 8> given;
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
        given.append({role.key(), &role.value()});
    write(cell, given.cbegin(), given.cend());
}

void NKGridCell::write(QStandardItem* cell, const RoleData* first, const RoleData* last)
{
    if (!cell)
        return;
    // A role changes as QStandardItem::setData has it change: another
    // type, or another value. The cell's data differ where some role's
    // does not compare equal to what it holds (not only by its type).
    QVarLengthArray<RoleData, 8> changed;
    bool differs = false;
    for (const RoleData* role = first; role != last; ++role) {
        const QVariant held = cell->data(role->role);
        const bool unequal = held != *role->data;
        if (unequal || held.userType() != role->data->userType()) {
            changed.append(*role);
            differs = differs || unequal;
        }
    }
    if (changed.isEmpty())
        return;
    // A cell of a kind of its own keeps its roles its own way: it is given
    // them one by one, its text after its other roles (a value's text
    // follows the value, as set writes them).
    QStandardItemModel* model = cell->model();
    if (model && cell->type() == QStandardItem::Type) {
        writeWhole(*model, cell, changed.cbegin(), changed.cend(), differs);
        return;
    }
    const QVariant* text = nullptr;
    for (const RoleData& role : qAsConst(changed)) {
        if (role.role == Qt::DisplayRole)
            text = role.data;
        else
            cell->setData(*role.data, role.role);
    }
    if (text && text->isValid())
        cell->setData(*text, Qt::DisplayRole);
}

// What QStandardItemModel::setItemData does with roles that all change,
// for a fraction of its cost (it sorts and merges the cell's roles and
// compares them all): each role goes in while the model is silent, then
// the model tells the one change as setItemData tells it, naming those
// roles and, beside the text's display role, its edit role. A model
// silenced already tells nothing, as it would not either. Left to
// setItemData: a model of a kind of its own (it may write them its own
// way), a header's item (no cell of the grid), an edit role, and roles
// whose data all compare equal to what the cell holds though of another
// type (setItemData then writes none of them).
void NKGridCell::writeWhole(QStandardItemModel& model, QStandardItem* cell, const RoleData* first,
                            const RoleData* last, bool differs)
{
    const QModelIndex index = cell->index();
    const bool editRole
        = std::any_of(first, last, [](const RoleData& role) { return role.role == Qt::EditRole; });
    if (typeid(model) != typeid(QStandardItemModel) || !index.isValid() || editRole || !differs) {
        QMap<int, QVariant> roles;
        for (const RoleData* role = first; role != last; ++role)
            roles.insert(role->role, *role->data);
        model.setItemData(index, roles);
        return;
    }
    QVector<int> roles;
    roles.reserve(int(last - first) + 1);
    {
        const QSignalBlocker silent(model);
        for (const RoleData* role = first; role != last; ++role) {
            cell->setData(*role->data, role->role);
            roles << role->role;
        }
    }
    if (roles.contains(Qt::DisplayRole))
        roles << Qt::EditRole;
    // The model names the item changed itself, as it hears of the change.
    emit model.dataChanged(index, index, roles);
}

QStandardItem* NKGridCell::label(const QString& text)
{
    auto* cell = new QStandardItem(text);
    cell->setEditable(false);
    cell->setBackground(QBrush(labelColour));
    return cell;
}
