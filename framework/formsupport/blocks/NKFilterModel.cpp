/*
 * Keeps the wanted key as the proxy's filter pattern and compares it whole with each row's key.
 */
#include "NKFilterModel.h"

NKFilterModel::NKFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // A row whose key changes is not filtered again until the filter is next applied.
    setDynamicSortFilter(false);
}

void NKFilterModel::showKey(const QString& key)
{
    // A key is matched as it stands, never as a pattern.
    setFilterFixedString(key);
}

QString NKFilterModel::shownKey() const
{
    return filterRegExp().pattern();
}

bool NKFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QString key = shownKey();
    if (key.simplified().isEmpty())
        return true;
    const QModelIndex cell = sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent);
    // Equality keeps key "12" from also showing "123".
    return cell.data(filterRole()).toString() == key;
}
