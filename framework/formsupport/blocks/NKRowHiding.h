#ifndef NKROWHIDING_H
#define NKROWHIDING_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <functional>

class QKSortFilterProxyModel;
class QStandardItemModel;

// Hides records from a form's search by marking them, as a form narrows its
// records to a kind (products only, the categories of a level ...) before
// another form opens the search panel over them. The marks stay until they
// are written again.
class DOLVAN_FRAMEWORK_EXPORT NKRowHiding
{
public:
    NKRowHiding() = delete;

    // Marks every top-level record of records shown or hidden as shown(row)
    // tells, makes the search obey the marks and filters it again.
    static void mark(QKSortFilterProxyModel* search, const QStandardItemModel* records,
                     const std::function<bool(int row)>& shown);
};

#endif // NKROWHIDING_H
