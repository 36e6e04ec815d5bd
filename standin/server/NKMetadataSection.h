#ifndef NKMETADATASECTION_H
#define NKMETADATASECTION_H

#include "NKSection.h"

// RuradaDBMetadata: answers UpdateMetadata with the table's properties, its
// statistics and one Field per column, in column order.
class DOLVAN_STANDIN_SERVER_EXPORT NKMetadataSection : public NKSection
{
public:
    bool run(NKActionContext& context, const NKXmlElement& section) override;

    // TotalRecords, Inserts, Deletes, Edits, Visibles of a table, the last
    // one counting the records the user sees that meet `where`.
    static bool statistics(NKActionContext& context, const NKTableInfo& table, const QString& where,
                           QList<qint64>* values, QString* error);
};

#endif // NKMETADATASECTION_H
