/*
 * Answers which row holds given column values from a hash that is built at the first question and
 * dropped when the model changes. The model's signals lead to forget, which clears the hash; rowOf
 * rebuilds it through index when it is next needed. The hash is a mutable cache, so a const lookup
 * may fill it.
 */
#include "NKRecordLookup.h"


NKRecordLookup::NKRecordLookup(const QStandardItemModel* records, const QList<int>& columns, int role,
                               QObject* parent)
    : QObject(parent)
    , _records(records)
    , _columns(columns)
    , _role(role)
{
    if (!records)
        return;
    // These four signals share one signature and fit one loop; those below differ in their
    // parameters and are connected singly.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                        &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(records, signal, this, &NKRecordLookup::forget);
    connect(records, &QAbstractItemModel::rowsMoved, this, &NKRecordLookup::forget);
    connect(records, &QAbstractItemModel::modelReset, this, &NKRecordLookup::forget);
    connect(records, &QAbstractItemModel::layoutChanged, this, &NKRecordLookup::forget);
    connect(records, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last, const QVector<int>& roles) {
                if (!changesValues(roles))
                    return;
                // The change covers a range of columns: one over columns 2 to 4 drops the index if
                // column 3 is looked up, but not if only column 5 is.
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
    for (int row = _records->rowCount() - 1; row >= 0; --row) {
        QStringList values;
        for (int column : _columns) {
            const QStandardItem* cell = _records->item(row, column);
            const QVariant value = cell ? cell->data(_role) : QVariant();
            // The break leaves the list shorter than the columns, which keeps this row out of the
            // index below.
            if (!value.isValid())
                break;
            values << value.toString();
        }
        // From the last row up: the first row of equal values is kept.
        if (values.size() == _columns.size())
            _rows.insert(values, row);
    }
    _indexed = true;
}

bool NKRecordLookup::changesValues(const QVector<int>& roles) const
{
    // A standard item's edit role is its display role.
    const bool shown = _role == Qt::DisplayRole || _role == Qt::EditRole;
    // Qt sends an empty role list when any role may have changed.
    return roles.isEmpty() || roles.contains(_role)
        || (shown && (roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole)));
}

void NKRecordLookup::forget()
{
    _indexed = false;
    _rows.clear();
}
