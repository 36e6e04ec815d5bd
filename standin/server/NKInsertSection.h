#ifndef NKINSERTSECTION_H
#define NKINSERTSECTION_H

#include "NKSection.h"

#include <QVector>

class NKValueResolver;
class QSqlQuery;
struct sqlite3_stmt;

// RuradaDBInsert: inserts one row per Values (its values, then the six
// modifiers, in the order of Fields), each value bound as a parameter.
// Columns left out take their default; an empty integer key is assigned by
// the database. Each row's key is remembered under its line number (from
// LineNumbers, or its position) for the local ids of later sections.
// With KeepExisting 1, a row whose values collide with a unique index of
// the table is not written: the record that holds them stands as it is,
// and its key is the row's (local id, answer); an update later in the
// request, naming the row by its local id, then changes whichever record
// it is. Answers AppendRecords with the rows as stored.
class DOLVAN_STANDIN_SERVER_EXPORT NKInsertSection : public NKSection
{
public:
    bool writes() const override { return true; }
    bool run(NKActionContext& context, const NKXmlElement& section) override;

private:
    // The prepared INSERT of `fields` (secret columns left out), with the
    // column of each field; null when a field does not exist.
    static QSqlQuery* prepareInsert(NKActionContext& context, const NKTableInfo& table, const QStringList& fields,
                                    bool keepExisting, QVector<const NKColumnInfo*>* columns);
    // Inserts one row and gives its key; with kept given, a row colliding
    // with a unique index is not written and kept tells so (the values
    // written are kept to find it only then).
    static bool insertRow(NKActionContext& context, const NKTableInfo& table, sqlite3_stmt* insert,
                          const QVector<const NKColumnInfo*>& columns, const QStringList& values, int row,
                          NKValueResolver& resolver, QVariant* key, bool* kept);
    // The key of the record that holds the written values of the columns
    // of one of the table's unique indexes.
    static bool existingKey(NKActionContext& context, const NKTableInfo& table, const QVariantMap& written,
                            QVariant* key, QString* error);
    // inserted: how many rows were written (the counters grow by it).
    static bool answer(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                       const QVariantList& keys, int inserted);
};

#endif // NKINSERTSECTION_H
