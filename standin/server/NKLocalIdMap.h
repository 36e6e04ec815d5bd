#ifndef NKLOCALIDMAP_H
#define NKLOCALIDMAP_H

#include "DolvanStandinServerGlobal.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

// The keys given to the rows inserted by one request, so that later values
// written "LID - <table> - <n>" find them: n is the row's line number in the
// most recent insert into that table; a new insert into the same table
// replaces the table's earlier lines once its first row is stored, so that
// its own values may still name a row inserted before it (a payment whose
// origin is the payment saved with it).
class DOLVAN_STANDIN_SERVER_EXPORT NKLocalIdMap
{
public:
    // An insert into `table` begins.
    void beginInsert(const QString& table) { m_replaced.insert(table); }
    void add(const QString& table, int line, const QVariant& key)
    {
        if (m_replaced.remove(table))
            m_keys.remove(table);
        m_keys[table].insert(line, key);
    }
    // The key of that line, or an invalid value when there is none.
    QVariant key(const QString& table, int line) const { return m_keys.value(table).value(line); }

private:
    QHash<QString, QHash<int, QVariant>> m_keys;
    // Tables whose insert began and has stored no row yet.
    QSet<QString> m_replaced;
};

#endif // NKLOCALIDMAP_H
