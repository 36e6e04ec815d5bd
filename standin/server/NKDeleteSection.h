#ifndef NKDELETESECTION_H
#define NKDELETESECTION_H

#include "NKSection.h"

#include <QHash>

// RuradaDBDelete: deletes the records whose keys the Values name (each
// "key,<six modifiers>"; a local id may stand for the key), in order, with
// the lines that hold their keys in the DetailTables (tables, or the names
// of detail forms), and the lines of those lines. A record that other
// records still use is not deleted: the request fails and nothing is lost.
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
    static QVector<const NKTableInfo*> detailTables(NKActionContext& context, const QString& names);
};

#endif // NKDELETESECTION_H
