#ifndef NKSTOCKPOSTINGS_H
#define NKSTOCKPOSTINGS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>

class NKComponentBase;

// What a stock document does to the consolidated stock (one record per
// item and warehouse, in FormItemMovementConsolidated): each posting adds
// to or takes from the stored quantity and cost as the server holds them
// ("fldQuantity + q"), never totals the client read, which another user
// may have changed meanwhile. A record this client has not seen is
// created empty first, unless the server already has it.
class DOLVAN_FRAMEWORK_EXPORT NKStockPostings
{
public:
    // One line's change of one consolidated record.
    struct Posting
    {
        QString warehouse;
        QString item;
        // Canonical decimal texts, never negative.
        QString quantity;
        QString cost;
        // Whether the line puts stock into the warehouse or takes it out.
        bool adds = true;
    };

    static QString formName();
    // The consolidated stock's key, quantity, cost and date columns.
    static QStringList fields(NKComponentBase& stock);
    // Today as a date literal.
    static QString changeDate();
    // The key of the stock record a posting changes, as the stock form last
    // read it; empty when it has none.
    static QString recordKey(NKComponentBase& stock, const Posting& posting);
    // The save fragments of the postings: the missing records, then one
    // update per posting. Empty for no posting.
    static QString saveFragments(NKComponentBase& stock, const QList<Posting>& postings);
};

#endif // NKSTOCKPOSTINGS_H
