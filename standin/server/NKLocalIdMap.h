#ifndef NKLOCALIDMAP_H
#define NKLOCALIDMAP_H

#include "DolvanStandinServerGlobal.h"

#include <QHash>
#include <QString>
#include <QVariant>

// The keys given to the rows inserted by one request, so that later values
// written "LID - <table> - <n>" find them: n is the row's line number in the
// inserts into that table. A later insert into the same table takes over
// the line numbers it stores, each once its row is stored, so that its own
// values may still name a row inserted before it (a payment whose origin
// is the payment saved with it); lines it does not number stay with the
// rows inserted before (records of one table that a document generates one
// by one, numbered 0, 1, … across its inserts).
class DOLVAN_STANDIN_SERVER_EXPORT NKLocalIdMap
{
public:
    void add(const QString& table, int line, const QVariant& key) { m_keys[table].insert(line, key); }
    // The key of that line, or an invalid value when there is none.
    QVariant key(const QString& table, int line) const { return m_keys.value(table).value(line); }

private:
    QHash<QString, QHash<int, QVariant>> m_keys;
};

#endif // NKLOCALIDMAP_H
