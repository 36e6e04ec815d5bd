/*
 * Looks up cells in a form's record model without changing it. A caller finds a row with rowOfKey
 * and passes it to the other readers, which fetch through cell, so a missing model or cell ends as
 * false or an empty text. The model is only pointed to and must outlive this object.
 */
#include "NKBrowseRecords.h"

#include "NKItemRoles.h"

#include <QStandardItemModel>

NKBrowseRecords::NKBrowseRecords(const QStandardItemModel* records)
    : _records(records)
{
}

const QStandardItem* NKBrowseRecords::cell(int row, int column) const
{
    // A row of -1, as rowOfKey gives for an unknown key, also yields null here.
    return _records ? _records->item(row, column) : nullptr;
}

int NKBrowseRecords::rowOfKey(const QString& key, int role) const
{
    for (int row = 0; _records && row < _records->rowCount(); ++row) {
        const QStandardItem* keyCell = cell(row, 0);
        if (keyCell && keyCell->data(role).toString() == key)
            return row;
    }
    return -1;
}

bool NKBrowseRecords::hasCell(int row, int column) const
{
    return cell(row, column) != nullptr;
}

bool NKBrowseRecords::flag(int row, int column) const
{
    const QStandardItem* flagCell = cell(row, column);
    return flagCell && flagCell->data(NKItemRoles::ValueRole).toBool();
}

QString NKBrowseRecords::value(int row, int column) const
{
    const QStandardItem* valueCell = cell(row, column);
    return valueCell ? valueCell->data(NKItemRoles::ValueRole).toString() : QString();
}

QString NKBrowseRecords::text(int row, int column) const
{
    const QStandardItem* textCell = cell(row, column);
    return textCell ? textCell->text() : QString();
}
