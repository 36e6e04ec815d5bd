#ifndef NKSEARCHFILTER_H
#define NKSEARCHFILTER_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QMap>
#include <QString>

class QKSortFilterProxyModel;

// Narrows the records that a form's search shows, as a form does just before
// another form opens the search panel over its records (sellers only,
// suppliers only ...).
class DOLVAN_FRAMEWORK_EXPORT NKSearchFilter
{
public:
    NKSearchFilter() = delete;

    // Only the records whose fields hold exactly the given values, replacing
    // any earlier field filter; the typed text filters the search again
    // afterwards.
    static void showOnly(QKSortFilterProxyModel* search, const QMap<QString, QString>& fields);
    // Every record again, hidden ones included.
    static void showAll(QKSortFilterProxyModel* search);
};

#endif // NKSEARCHFILTER_H
