/*
 * Turns the contents of item models into plain strings that a test can compare, and finds a tree
 * node by the path of keys that leads to it.
 */
#include "NKTestModels.h"

#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "QKSortFilterProxyModel.h"

#include <QStandardItemModel>

QStringList NKTestModels::column(const QStandardItemModel* model, int column, int role)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row) {
        // A cell that was never given an item returns null; it adds an empty string, so that
        // positions in the list stay equal to row numbers.
        const QStandardItem* item = model->item(row, column);
        values << (item ? item->data(role).toString() : QString());
    }
    return values;
}

QStringList NKTestModels::searchKeys(NKComponentBase* form)
{
    const QKSortFilterProxyModel* search = form->componentSearchModel();
    QStringList keys;
    for (int row = 0; row < search->rowCount(); ++row)
        keys << search->index(row, 0).data(NKItemRoles::ValueRole).toString();
    // Makes the result independent of the order in which the search shows its rows.
    keys.sort();
    return keys;
}

QStandardItem* NKTestModels::treeNode(const QStandardItemModel* tree, const QStringList& keys)
{
    // With no keys the loop is skipped and the invisible root itself is returned.
    QStandardItem* parent = tree->invisibleRootItem();
    for (const QString& key : keys) {
        QStandardItem* found = nullptr;
        // Among siblings with the same key the first one wins.
        for (int row = 0; row < parent->rowCount() && !found; ++row) {
            if (parent->child(row)->data(NKItemRoles::ValueRole).toString() == key)
                found = parent->child(row);
        }
        if (!found)
            return nullptr;
        parent = found;
    }
    return parent;
}
