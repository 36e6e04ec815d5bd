#ifndef NKWRITEREFUSAL_H
#define NKWRITEREFUSAL_H

#include "DolvanStandinServerGlobal.h"

#include <QString>

class NKActionContext;
class NKTableInfo;
class QSqlQuery;

// Why the database refused a write into a table, in the user's words: the
// reason a guard gave (a trigger's RAISE) exactly as the module wrote it; a
// unique index, a column that may not stay empty, a missing foreign record
// or a failed check said in Spanish with the columns' names; anything else,
// which no user causes, after what failed ("No se pudo grabar en 'X'") with
// the database's own words.
class DOLVAN_STANDIN_SERVER_EXPORT NKWriteRefusal
{
public:
    NKWriteRefusal() = delete;

    // Asked right after `failed` ran on the context's connection, before
    // any other statement.
    static QString reason(NKActionContext& context, const QSqlQuery& failed, const NKTableInfo& table,
                          const QString& failedWrite);
    // The same for a statement stepped through SQLite's C API on the
    // context's connection, asked right after it failed.
    static QString reason(NKActionContext& context, const NKTableInfo& table, const QString& failedWrite);

private:
    // message: the database's own words; errorText: them explained.
    static QString refusal(NKActionContext& context, const QString& message, const QString& errorText,
                           const NKTableInfo& table, const QString& failedWrite);
    // The aliases of the columns a constraint message names
    // ("UNIQUE constraint failed: t.a, t.b"), quoted and joined.
    static QString columnAliases(const QString& message, const NKTableInfo& table);
};

#endif // NKWRITEREFUSAL_H
