/*
 * Writes a hidden mark into the column 0 item of the records and has the search proxy filter by
 * it, once, after the last mark is set.
 */
#include "NKRowHiding.h"

#include "NKItemRoles.h"
#include "QKSortFilterProxyModel.h"

#include <QStandardItemModel>

void NKRowHiding::mark(QKSortFilterProxyModel* search, const QStandardItemModel* records,
                       const std::function<bool(int row)>& shown)
{
    if (!search || !records)
        return;
    search->setProcessHidingRows(true);
    for (int row = 0; row < records->rowCount(); ++row) {
        if (QStandardItem* first = records->item(row, 0))
            first->setData(shown(row) ? QStringLiteral("0") : QStringLiteral("1"), NKItemRoles::HiddenRole);
    }
    search->invFilter();
}
