#ifndef NKBROWSEPAGING_H
#define NKBROWSEPAGING_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

// What one browse asks for: the Limit ("offset,count", empty for no limit),
// the pack number, and the records per pack to note on the set model
// (empty: leave it as it is).
struct DOLVAN_FRAMEWORK_EXPORT NKBrowsePage
{
    QString limit;
    quint64 pack = 0;
    QString packMaxCount;
};

// The paging of browses. The records of a table are cut into packs of S
// records counted from the end of the set: pack T, the last one, holds the
// newest S records and pack 1 whatever remains at the start.
class DOLVAN_FRAMEWORK_EXPORT NKBrowsePaging
{
public:
    // Transmission policies, as the database configuration gives them.
    enum Policy {
        AllRecords = 1, // every record in one answer
        HostPacks = 2, // packs of the host's configured size
        FormPacks = 3, // packs of the form's own size
    };

    // Every record at once: no limit, pack 1, "-1" records per pack.
    static NKBrowsePage allRecords();
    // No paging information at all.
    static NKBrowsePage unpaged();
    // Pack packNumber (0: the last pack) of packSize records out of visibles.
    // A pack size of 0 or less cannot cut anything into packs and asks for
    // every record; an unknown record count (negative) counts as none.
    static NKBrowsePage page(qint64 packSize, qint64 visibles, quint64 packNumber);
};

#endif // NKBROWSEPAGING_H
