#include "NKRecordLookup.h"

#include "NKBrowseRecords.h"
#include "NKItemRoles.h"


NKRecordLookup::NKRecordLookup(const QStandardItemModel* records, const QList<int>& columns, QObject* parent)
    : QObject(parent)
    , _records(records)
    , _columns(columns)
{
    if (!records)
        return;
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                        &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(records, signal, this, &NKRecordLookup::forget);
    connect(records, &QAbstractItemModel::rowsMoved, this, &NKRecordLookup::forget);
    connect(records, &QAbstractItemModel::modelReset, this, &NKRecordLookup::forget);
    connect(records, &QAbstractItemModel::layoutChanged, this, &NKRecordLookup::forget);
    connect(records, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last, const QVector<int>& roles) {
                if (!roles.isEmpty() && !roles.contains(NKItemRoles::ValueRole))
                    return;
                for (int column : qAsConst(_columns)) {
                    if (column >= first.column() && column <= last.column()) {
                        forget();
                        return;
                    }
                }
            });
}

int NKRecordLookup::rowOf(const QStringList& values) const
{
    if (!_records || values.size() != _columns.size())
        return -1;
    if (!_indexed)
        index();
    return _rows.value(values, -1);
}

void NKRecordLookup::index() const
{
    _rows.clear();
    const NKBrowseRecords records(_records);
    for (int row = _records->rowCount() - 1; row >= 0; --row) {
        QStringList values;
        for (int column : _columns)
            values << records.value(row, column);
        // From the last row up: the first row of equal values is kept.
        _rows.insert(values, row);
    }
    _indexed = true;
}

void NKRecordLookup::forget()
{
    _indexed = false;
    _rows.clear();
}
