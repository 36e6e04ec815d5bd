/*
 * Narrows a search list to the rows matching given fields, or lifts that filter with an empty map.
 */
#include "NKSearchFilter.h"

#include "QKSortFilterProxyModel.h"

void NKSearchFilter::showOnly(QKSortFilterProxyModel* search, const QMap<QString, QString>& fields)
{
    if (!search)
        return;
    search->setFilter(fields);
    // The field filter applies only outside the interactive mode.
    search->setInteractiveMode(false);
    // Must stay between the two mode changes, where the field filter has effect.
    search->invFilter();
    search->setInteractiveMode(true);
}

void NKSearchFilter::showAll(QKSortFilterProxyModel* search)
{
    if (!search)
        return;
    search->setProcessHidingRows(false);
    search->setFilter({});
    search->invFilter();
}
