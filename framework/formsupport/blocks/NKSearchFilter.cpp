#include "NKSearchFilter.h"

#include "QKSortFilterProxyModel.h"

void NKSearchFilter::showOnly(QKSortFilterProxyModel* search, const QMap<QString, QString>& fields)
{
    if (!search)
        return;
    search->setFilter(fields);
    // The field filter applies only outside the interactive mode. The proxy
    // filters its rows when they are first asked for: they are counted
    // before the mode changes back.
    search->setInteractiveMode(false);
    search->invFilter();
    search->rowCount();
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
