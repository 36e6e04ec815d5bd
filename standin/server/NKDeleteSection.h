#ifndef NKDELETESECTION_H
#define NKDELETESECTION_H

#include "NKSection.h"

#include "NKComponentInfo.h"

#include <QHash>
#include <QVector>

class NKTableCatalog;

// RuradaDBDelete: deletes the records whose keys the Values name (each
// "key,<six modifiers>"; a local id may stand for the key), in order, with
// the lines that hold their keys in the DetailTables (tables, or the names
// of detail forms), and the lines of those lines. Only the tables of the
// form's own detail forms are taken, each with the user's write right; any
// other fails the request. A record or line that other records still use
// is not deleted: the request fails and nothing is lost.
// Answers DeleteRecords with one RecordKey per deleted record.
class DOLVAN_STANDIN_SERVER_EXPORT NKDeleteSection : public NKSection
{
public:
    bool writes() const override { return true; }
    bool run(NKActionContext& context, const NKXmlElement& section) override;

private:
    using DeletedKeys = QHash<QString, QVariantList>;

    bool deleteRecord(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                      const QVector<const NKTableInfo*>& details, QString* error);
    bool deleteLines(NKActionContext& context, const QVector<const NKTableInfo*>& details, DeletedKeys* deleted,
                     QString* error);
    bool checkUnused(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                     const QVector<const NKTableInfo*>& details, QString* error);
    static bool detailTables(NKActionContext& context, const NKXmlElement& section,
                             QVector<const NKTableInfo*>* tables);
};

#endif // NKDELETESECTION_H
