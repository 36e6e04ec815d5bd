#include "NKRecordKeys.h"

#include "NKItemRoles.h"

#include <QStandardItemModel>
#include <QVector>

namespace {

// The keys a record is found by: its raw value and its text, once each.
QStringList keysOf(const QStandardItem* item)
{
    QStringList keys;
    const QString value = item->data(NKItemRoles::ValueRole).toString();
    if (!value.isEmpty())
        keys << value;
    const QString text = item->text();
    if (!text.isEmpty() && text != value)
        keys << text;
    return keys;
}

// Walks the column-0 items under parent in the order a search from the top
// meets them: every row of a parent, then the children of the last parent
// met that has some, and so on.
template <typename Visit>
void walk(QStandardItem* top, const Visit& visit)
{
    QVector<QStandardItem*> parents{top};
    while (!parents.isEmpty()) {
        QStandardItem* parent = parents.takeLast();
        for (int row = 0; row < parent->rowCount(); ++row) {
            QStandardItem* item = parent->child(row, 0);
            if (!item)
                continue;
            if (!visit(item))
                return;
            if (item->hasChildren())
                parents.append(item);
        }
    }
}

// Whether the records under parent are in the walk: every item from it up
// heads its row.
bool walked(const QModelIndex& parent)
{
    for (QModelIndex index = parent; index.isValid(); index = index.parent()) {
        if (index.column() != 0)
            return false;
    }
    return true;
}

} // namespace

NKRecordKeys::NKRecordKeys(QStandardItemModel* records, QObject* parent)
    : QObject(parent)
    , _records(records)
{
}

QStandardItem* NKRecordKeys::item(const QString& key)
{
    if (!_records || key.isEmpty())
        return nullptr;
    if (!_indexed)
        index();
    return _first.value(key, nullptr);
}

void NKRecordKeys::index()
{
    walk(_records->invisibleRootItem(), [this](QStandardItem* item) {
        add(item);
        return true;
    });
    _indexed = true;
    watch();
}

void NKRecordKeys::add(QStandardItem* item)
{
    for (const QString& key : keysOf(item)) {
        if (++_holders[key] == 1)
            _first.insert(key, item);
    }
}

// Only while indexed: a model being filled pays nothing for it.
void NKRecordKeys::watch()
{
    const QStandardItemModel* records = _records;
    const auto forgetting = [this] { forget(); };
    _watching << connect(records, &QAbstractItemModel::rowsInserted, this, forgetting)
              << connect(records, &QAbstractItemModel::rowsMoved, this, forgetting)
              << connect(records, &QAbstractItemModel::columnsInserted, this, forgetting)
              << connect(records, &QAbstractItemModel::columnsRemoved, this, forgetting)
              << connect(records, &QAbstractItemModel::modelReset, this, forgetting)
              << connect(records, &QAbstractItemModel::layoutChanged, this, forgetting)
              << connect(records, &QAbstractItemModel::rowsAboutToBeRemoved, this, &NKRecordKeys::letGo)
              << connect(records, &QAbstractItemModel::dataChanged, this,
                         [this](const QModelIndex& first, const QModelIndex&, const QVector<int>& roles) {
                             const bool keyRole = roles.isEmpty() || roles.contains(NKItemRoles::ValueRole)
                                                  || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole);
                             if (first.column() == 0 && keyRole)
                                 forget();
                         });
}

void NKRecordKeys::forget()
{
    if (!_indexed)
        return;
    for (const QMetaObject::Connection& connection : qAsConst(_watching))
        disconnect(connection);
    _watching.clear();
    _first.clear();
    _holders.clear();
    _indexed = false;
}

// Rows about to go take their records, and their child records, out of the
// index; when a record that goes is the first of a key another record also
// holds, the index starts again.
void NKRecordKeys::letGo(const QModelIndex& parent, int first, int last)
{
    if (!walked(parent))
        return;
    QStandardItem* parentItem = parent.isValid() ? _records->itemFromIndex(parent)
                                                 : _records->invisibleRootItem();
    if (!parentItem) {
        forget();
        return;
    }
    for (int row = first; row <= last && _indexed; ++row) {
        QStandardItem* record = parentItem->child(row, 0);
        if (!record || !letGoOf(record))
            continue;
        walk(record, [this](QStandardItem* child) { return letGoOf(child); });
    }
}

// False when the index started again.
bool NKRecordKeys::letGoOf(QStandardItem* item)
{
    for (const QString& key : keysOf(item)) {
        auto holders = _holders.find(key);
        if (holders == _holders.end() || (*holders > 1 && _first.value(key) == item)) {
            forget();
            return false;
        }
        if (--*holders == 0) {
            _holders.erase(holders);
            _first.remove(key);
        }
    }
    return true;
}
