/*
 * Works out the limit and pack number of a browse by arithmetic alone, without any state.
 */
#include "NKBrowsePaging.h"

NKBrowsePage NKBrowsePaging::allRecords()
{
    return {QString(), 1, QStringLiteral("-1")};
}

NKBrowsePage NKBrowsePaging::unpaged()
{
    return {};
}

NKBrowsePage NKBrowsePaging::page(qint64 packSize, qint64 visibles, quint64 packNumber)
{
    if (packSize <= 0)
        return allRecords();

    const quint64 size = quint64(packSize);
    const quint64 records = visibles > 0 ? quint64(visibles) : 0;
    const quint64 remainder = records % size;
    const quint64 packs = records / size + (remainder ? 1 : 0);

    // 250 records in packs of 100 make 3 packs: pack 3 (or 0) is "150,100", pack 2 is "50,100" and
    // pack 1 is "0,50".
    quint64 offset = 0;
    quint64 count = size;
    quint64 pack = packNumber;
    if (packNumber == 0) {
        offset = records > size ? records - size : 0;
        pack = packs;
    } else if (packNumber == 1) {
        // Without a remainder the first pack is a full one.
        count = remainder ? remainder : size;
    } else {
        // Unsigned on purpose: a pack past the end lands past the end of the set.
        offset = records - (packs - packNumber + 1) * size;
    }
    return {QStringLiteral("%1,%2").arg(offset).arg(count), pack, QString::number(size)};
}
