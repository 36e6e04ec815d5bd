/*
 * Walks the parent and child links of standard items and reads keys, modifiers and cell values
 * from their data roles. The walks go through column 0, since the items there carry the child
 * rows. No state is kept between calls, and the lists returned point to the tree's own items, so
 * they are good only as long as those items live.
 */
#include "NKRecordTree.h"

#include "NKItemRoles.h"

#include <QStandardItemModel>

namespace {

// The modifiers lie in this many consecutive roles, starting at ModifierRole.
constexpr int modifierCount = 6;

} // namespace

QList<QStandardItem*> NKRecordTree::descendants(QStandardItem* item)
{
    QList<QStandardItem*> found;
    if (!item)
        return found;
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem* child = item->child(row, 0);
        if (!child)
            continue;
        found << child << descendants(child);
    }
    return found;
}

QList<QStandardItem*> NKRecordTree::childRecordsForDelete(QStandardItem* record)
{
    QList<QStandardItem*> records;
    if (!record)
        return records;
    for (int row = 0; row < record->rowCount(); ++row) {
        QStandardItem* child = record->child(row, 0);
        if (!child)
            continue;
        // For a record A holding B and C, with D under B, this gives D, B, C; A itself is left
        // out.
        records << childRecordsForDelete(child) << child;
    }
    return records;
}

QList<QStandardItem*> NKRecordTree::parentItems(QStandardItem* item)
{
    QList<QStandardItem*> parents;
    for (QStandardItem* parent = item ? item->parent() : nullptr; parent;
         parent = parent->parent())
        parents << parent;
    return parents;
}

QStandardItem* NKRecordTree::findRecord(const QStandardItemModel* model, const QString& key)
{
    if (!model)
        return nullptr;
    // findItems compares the display text, not the ValueRole data that key returns.
    const QList<QStandardItem*> matches =
        model->findItems(key, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return matches.value(0);
}

QStandardItem* NKRecordTree::cell(const QStandardItemModel* model, const QStandardItem* record,
                                  int column)
{
    // parent() is null for a top-level item, so its row is looked up through the model instead.
    // The record must not be null.
    if (QStandardItem* parent = record->parent())
        return parent->child(record->row(), column);
    return model->item(record->row(), column);
}

QString NKRecordTree::key(const QStandardItem* record)
{
    return record ? record->data(NKItemRoles::ValueRole).toString() : QString();
}

QStringList NKRecordTree::modifiers(const QStandardItem* record)
{
    QStringList texts;
    // A null record still gives a full list of empty texts, so the length does not vary.
    for (int modifier = 0; modifier < modifierCount; ++modifier)
        texts << (record ? record->data(NKItemRoles::ModifierRole + modifier).toString()
                         : QString());
    return texts;
}

QMap<QString, QVariant> NKRecordTree::valueMap(const QStandardItemModel* model, int valueColumn)
{
    QMap<QString, QVariant> values;
    if (!model)
        return values;
    // A row without a value cell still gets its key, mapped to an invalid QVariant.
    const auto addRecord = [&](const QStandardItem* record) {
        const QStandardItem* valueCell = cell(model, record, valueColumn);
        values.insert(key(record),
                      valueCell ? valueCell->data(NKItemRoles::ValueRole) : QVariant());
    };
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem* record = model->item(row, 0);
        if (!record)
            continue;
        addRecord(record);
        for (const QStandardItem* child : descendants(record))
            addRecord(child);
    }
    return values;
}
