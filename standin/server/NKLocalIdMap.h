#ifndef NKLOCALIDMAP_H
#define NKLOCALIDMAP_H

#include "DolvanStandinServerGlobal.h"

#include <QHash>
#include <QString>
#include <QVariant>

// The keys given to the rows inserted by one request, so that later values
// written "LID - <table> - <n>" find them: n is the row's line number in the
// most recent insert into that table; a new insert into the same table
// replaces the table's earlier lines.
class DOLVAN_STANDIN_SERVER_EXPORT NKLocalIdMap
{
public:
    // An insert into `table` begins.
    void beginInsert(const QString& table) { m_keys.remove(table); }
    void add(const QString& table, int line, const QVariant& key) { m_keys[table].insert(line, key); }
    // The key of that line, or an invalid value when there is none.
    QVariant key(const QString& table, int line) const { return m_keys.value(table).value(line); }

private:
    QHash<QString, QHash<int, QVariant>> m_keys;
};

#endif // NKLOCALIDMAP_H
