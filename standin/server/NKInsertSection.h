#ifndef NKINSERTSECTION_H
#define NKINSERTSECTION_H

#include "NKSection.h"

#include <QVector>

class QSqlQuery;

// RuradaDBInsert: inserts one row per Values (its values, then the six
// modifiers, in the order of Fields), each value bound as a parameter.
// Columns left out take their default; an empty integer key is assigned by
// the database. Each row's key is remembered under its line number (from
// LineNumbers, or its position) for the local ids of later sections.
// Answers AppendRecords with the rows as stored.
class DOLVAN_STANDIN_SERVER_EXPORT NKInsertSection : public NKSection
{
public:
    bool writes() const override { return true; }
    bool run(NKActionContext& context, const NKXmlElement& section) override;

private:
    // The prepared INSERT of `fields` (secret columns left out), with the
    // column of each field; null when a field does not exist.
    static QSqlQuery* prepareInsert(NKActionContext& context, const NKTableInfo& table, const QStringList& fields,
                                    QVector<const NKColumnInfo*>* columns);
    static bool insertRow(NKActionContext& context, const NKTableInfo& table, QSqlQuery* insert,
                          const QVector<const NKColumnInfo*>& columns, const QStringList& values, int row,
                          QVariant* key);
    static bool answer(NKActionContext& context, const NKXmlElement& section, const NKTableInfo& table,
                       const QVariantList& keys);
};

#endif // NKINSERTSECTION_H
