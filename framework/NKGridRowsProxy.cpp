/*
 * Tests the state mark in column 0 before the base filter, so a row marked "D" stays hidden even
 * when its text matches.
 */
#include "NKGridRowsProxy.h"

#include "NKItemRoles.h"

bool NKGridRowsProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex mark = sourceModel()->index(sourceRow, 0, sourceParent);
    if (mark.data(NKItemRoles::RowStateRole).toString() == QLatin1String("D"))
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
