#include "NKGridCell.h"

#include "NKItemRoles.h"

#include <QStandardItemModel>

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
    setRoles(cell, {{NKItemRoles::ValueRole, value}, {Qt::DisplayRole, value}});
}

void NKGridCell::setRoles(QStandardItem* cell, const QMap<int, QVariant>& roles)
{
    if (!cell)
        return;
    // A role changes as QStandardItem::setData has it change: another
    // type, or another value.
    QMap<int, QVariant> changed;
    for (auto role = roles.cbegin(); role != roles.cend(); ++role) {
        const QVariant held = cell->data(role.key());
        if (held.userType() != role.value().userType() || held != role.value())
            changed.insert(role.key(), role.value());
    }
    if (changed.isEmpty())
        return;
    // A cell of a kind of its own keeps its roles its own way: it is given
    // them one by one, its text after its other roles (a value's text
    // follows the value, as set writes them).
    QStandardItemModel* model = cell->model();
    if (model && cell->type() == QStandardItem::Type) {
        writeWhole(*model, cell, changed);
        return;
    }
    const QVariant text = changed.take(Qt::DisplayRole);
    for (auto role = changed.cbegin(); role != changed.cend(); ++role)
        cell->setData(role.value(), role.key());
    if (text.isValid())
        cell->setData(text, Qt::DisplayRole);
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
void NKGridCell::writeWhole(QStandardItemModel& model, QStandardItem* cell, const QMap<int, QVariant>& changed)
{
    const QModelIndex index = cell->index();
    bool differs = false;
    for (auto role = changed.cbegin(); role != changed.cend() && !differs; ++role)
        differs = cell->data(role.key()) != role.value();
    if (typeid(model) != typeid(QStandardItemModel) || !index.isValid() || changed.contains(Qt::EditRole)
        || !differs) {
        model.setItemData(index, changed);
        return;
    }
    {
        const QSignalBlocker silent(model);
        for (auto role = changed.cbegin(); role != changed.cend(); ++role)
            cell->setData(role.value(), role.key());
    }
    QVector<int> roles;
    roles.reserve(changed.size() + 1);
    for (auto role = changed.keyBegin(); role != changed.keyEnd(); ++role)
        roles << *role;
    if (changed.contains(Qt::DisplayRole))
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
