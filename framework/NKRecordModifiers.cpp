/*
 * Moves a record's modifiers between a plain list and item roles, one role per position: entry k
 * of the list lives at the base role plus k, with one base for object-model rows and another for
 * browsed records.
 */
#include "NKRecordModifiers.h"

#include "NKItemRoles.h"
#include "NKSaveValue.h"
#include "NKVersion.h"

#include <QStandardItemModel>

QStandardItem* NKRecordModifiers::headerItem(const QList<int>& modifiers)
{
    // Completed first because the loop reads all the positions with at(), which needs a full list.
    const QList<int> complete = NKSaveValue::completeModifiers(modifiers);
    auto* header = new QStandardItem;
    for (int k = 0; k < count; ++k)
        header->setData(complete.at(k), NKItemRoles::VerticalModifierRole + k);
    return header;
}

QList<int> NKRecordModifiers::ofRow(const QStandardItemModel* model, int row)
{
    QList<int> modifiers;
    // A null model counts as a row without a header item.
    const QStandardItem* header = model ? model->verticalHeaderItem(row) : nullptr;
    if (!header)
        return modifiers;
    for (int k = 0; k < count; ++k)
        modifiers << header->data(NKItemRoles::VerticalModifierRole + k).toInt();
    return modifiers;
}

QList<int> NKRecordModifiers::ofRecord(const QModelIndex& record)
{
    const QModelIndex first = record.sibling(record.row(), 0);
    QList<int> modifiers;
    for (int k = 0; k < count; ++k)
        modifiers << first.data(NKItemRoles::ModifierRole + k).toInt();
    return modifiers;
}

QList<int> NKRecordModifiers::inContext(int context)
{
    QList<int> modifiers = NKSaveValue::completeModifiers(NKVersion::defaultModifiers());
    modifiers[Context] = context;
    return modifiers;
}
