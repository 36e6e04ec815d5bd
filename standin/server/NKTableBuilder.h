#ifndef NKTABLEBUILDER_H
#define NKTABLEBUILDER_H

#include "DolvanStandinServerGlobal.h"

#include <QSqlDatabase>
#include <QString>

class NKTableInfo;

// Creates a module table from its metadata: the columns in their order,
// the key first (an integer key is assigned by the database when an insert
// leaves it empty), amounts declared REAL so that "/" never divides whole
// numbers, dates and times as text, the six modifier columns last with the
// default modifiers, and an index on every foreign-key column.
class DOLVAN_STANDIN_SERVER_EXPORT NKTableBuilder
{
public:
    NKTableBuilder() = delete;

    // Why the metadata cannot make a table, or an empty text.
    static QString problem(const NKTableInfo& table);

    static bool create(const QSqlDatabase& database, const NKTableInfo& table, QString* error);

    // A name as SQL quotes it.
    static QString quoted(const QString& identifier);
    static bool isIdentifier(const QString& name);
};

#endif // NKTABLEBUILDER_H
