#ifndef NKBLOCKQUERY_H
#define NKBLOCKQUERY_H

#include "DolvanStandinServerGlobal.h"

#include <QString>

class NKRecordQuery;

// The SELECT of one block of a browse ("offset,count"): the block's records
// are picked from the browsed table alone, in the asked order, and only
// they are joined to their foreign records; a block in the back half of the
// set is picked walking the order backwards from its end. An index on the
// ordered columns then makes every block cost about the same however large
// the table. Without an index, or when the condition or the order name a
// joined table, the block is the LIMIT of the whole joined SELECT.
class DOLVAN_STANDIN_SERVER_EXPORT NKBlockQuery
{
public:
    // `order` ends with the key, so that it orders every record apart.
    NKBlockQuery(const NKRecordQuery& records, const QString& where, const QString& order);

    // The block of `rows` records from `offset`, picked from the table alone;
    // `visibles` is how many records meet the condition.
    QString picked(qulonglong offset, qulonglong rows, qint64 visibles) const;
    // The same block as a LIMIT of the whole joined SELECT.
    QString limited(qulonglong offset, qulonglong rows) const;
    // Every record, in order.
    QString whole() const;

    // The order read backwards ("a DESC, b" gives "a, b DESC"); empty when
    // it cannot be told (a term with NULLS FIRST or LAST).
    static QString reversed(const QString& order);

private:
    QString condition() const;

    const NKRecordQuery& m_records;
    QString m_where;
    QString m_order;
};

#endif // NKBLOCKQUERY_H
