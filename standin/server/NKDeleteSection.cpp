/*
 * Deletes the named records of one table together with their dependent lines and answers with the
 * keys removed. run() settles the writable table and the permitted detail tables first, then takes
 * each row through the record's own marks, its month, deleteRecord() and the log; the first two
 * checks need the record still stored, so they precede the deletion. deleteRecord() removes lines
 * before their owner, and checkUnused() runs before each single DELETE. Any failure ends the whole
 * request through context.fail(), so no step goes on after an error.
 */
#include "NKDeleteSection.h"

#include "NKActionContext.h"
#include "NKClosedMonths.h"
#include "NKMetadataSection.h"
#include "NKReplyWriter.h"
#include "NKServerDatabase.h"
#include "NKTableBuilder.h"
#include "NKValueResolver.h"
#include "NKWriteRefusal.h"
#include "NKXmlElement.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKDeleteSection", text);
}

bool deleteByKey(NKActionContext& context, const NKTableInfo& table, const QVariant& key, QString* error)
{
    QSqlQuery* query = context.database()->cachedQuery(
        QStringLiteral("DELETE FROM main.%1 WHERE %2 = ?")
            .arg(NKTableBuilder::quoted(table.name), NKTableBuilder::quoted(table.keyColumn().name)),
        error);
    if (!query)
        return false;
    query->bindValue(0, key);
    // Announced while the record is still stored, before the DELETE runs.
    context.access().aboutToWrite(table, key);
    if (query->exec())
        return true;
    *error = NKWriteRefusal::reason(context, *query, table, tr("No se pudo eliminar de '%1'").arg(table.alias));
    return false;
}

bool countDeletion(NKActionContext& context, const NKTableInfo& table, qint64 rows, QString* error)
{
    // Detail lines are counted under their own table by deleteLines(), the main records once by
    // run() after its loop.
    context.database()->noteWrite(table.name);
    NKServerDatabase::Counters deleted;
    deleted.deletes = rows;
    return context.database()->addToCounters(table.name, deleted, error);
}

} // namespace

// The tables named (by table or by detail form) must be those of the
// form's own detail forms, which the user may write.
bool NKDeleteSection::detailTables(NKActionContext& context, const NKXmlElement& section,
                                   QVector<const NKTableInfo*>* tables)
{
    const NKTableCatalog& catalog = context.database()->catalog();
    const QVector<const NKComponentInfo*> forms = catalog.detailForms(objectName(section));
    const QStringList list = fieldNames(section.childText(QStringLiteral("DetailTables")));
    for (const QString& name : list) {
        // A name may match a form or its table. When several forms match, the last one wins, and
        // its name is the one checked for the write right.
        const NKComponentInfo* detail = nullptr;
        for (const NKComponentInfo* form : forms) {
            if (form->name == name || form->table == name)
                detail = form;
        }
        const NKTableInfo* table = detail ? catalog.table(detail->table) : nullptr;
        if (!table)
            return context.fail(tr("'%1' no es un detalle de '%2'").arg(name, objectName(section)));
        QString error;
        if (!context.access().mayWrite(detail->name, table->name, &error))
            return context.fail(error);
        // A detail named both by form and by table is kept once. The order of the names is kept
        // too, and deleteLines() depends on it.
        if (!tables->contains(table))
            tables->append(table);
    }
    return true;
}

bool NKDeleteSection::run(NKActionContext& context, const NKXmlElement& section)
{
    const NKTableInfo* table = writableTable(context, section);
    if (!table)
        return false;
    QString error;
    QVector<const NKTableInfo*> details;
    if (!detailTables(context, section, &details))
        return false;
    const bool log = logs(section);
    NKValueResolver resolver(context, *table);
    QVariantList deleted;
    const QVector<const NKXmlElement*> rows = section.childrenNamed(QStringLiteral("Values"));
    for (const NKXmlElement* row : rows) {
        if (!context.withinBudget())
            return false;
        QVariant key;
        // Only the part before the first comma is the key: "15,1,1,1,1,0,0" gives "15". The
        // modifiers are not used for deleting.
        if (!resolver.resolveKey(row->text().section(QLatin1Char(','), 0, 0), &key, &error))
            return context.fail(error);
        // A row that resolves to no key is passed over without an error, and it appears neither in
        // the count nor in the reply.
        if (key.isNull())
            continue;
        // Whatever form is named, a record goes only when its own marks let
        // the user edit it.
        if (!checkRecord(context, *table, key, RecordAccess::Editable, &error)
            || !NKClosedMonths(context, *table).allowsRecord(key, &error)
            || !deleteRecord(context, *table, key, details, &error)
            || (log && !logRecord(context, *table, key, QStringLiteral("D"), &error)))
            return context.fail(error);
        context.access().noteWritten(table->name);
        deleted.append(key);
    }
    // Counted before the statistics are read for the reply, and with 0 when every row was passed
    // over.
    if (!countDeletion(context, *table, deleted.size(), &error))
        return context.fail(error);

    // The reply reads positions 0, 2 and 4, so the list must hold at least five figures.
    QList<qint64> statistics;
    if (!NKMetadataSection::statistics(context, *table, QString(), &statistics, &error))
        return context.fail(error);
    NKReplyWriter reply(QStringLiteral("DeleteRecords"), objectName(section), embeddedName(section));
    reply.add(QStringLiteral("TotalRecords"), QString::number(statistics.at(0)));
    reply.add(QStringLiteral("Visibles"), QString::number(statistics.at(4)));
    reply.add(QStringLiteral("Deletes"), QString::number(statistics.at(2)));
    reply.add(QStringLiteral("LoadedRecords"), QString::number(statistics.at(4)));
    reply.add(QStringLiteral("Message"), deleted.size() == 1
                  ? tr("Se eliminó el registro '%1' de '%2'").arg(deleted.first().toString(), table->alias)
                  : tr("Se eliminaron %1 registros de '%2'").arg(deleted.size()).arg(table->alias));
    for (const QVariant& key : qAsConst(deleted))
        reply.add(QStringLiteral("RecordKey"), key.toString());
    context.addReply(reply.finish());
    return true;
}

bool NKDeleteSection::deleteRecord(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                                   const QVector<const NKTableInfo*>& details, QString* error)
{
    // Starts with the record itself as the only owner; deleteLines() adds the lines it removes,
    // which then become owners in turn.
    DeletedKeys deleted;
    deleted.insert(table.name, {key});
    return deleteLines(context, details, &deleted, error) && checkUnused(context, table, key, details, error)
        && deleteByKey(context, table, key, error);
}

bool NKDeleteSection::deleteLines(NKActionContext& context, const QVector<const NKTableInfo*>& details,
                                  DeletedKeys* deleted, QString* error)
{
    for (const NKTableInfo* detail : details) {
        QVariantList lines;
        for (const NKColumnInfo& column : detail->columns) {
            // A column without a foreign table, or with one from which nothing was deleted, finds
            // no owners here.
            const QVariantList owners = deleted->value(column.foreignTable);
            if (owners.isEmpty() || column.name == detail->keyColumn().name)
                continue;
            QSqlQuery* query = context.database()->cachedQuery(
                QStringLiteral("SELECT %1 FROM main.%2 WHERE %3 = ?")
                    .arg(NKTableBuilder::quoted(detail->keyColumn().name), NKTableBuilder::quoted(detail->name),
                         NKTableBuilder::quoted(column.name)),
                error);
            if (!query)
                return false;
            for (const QVariant& owner : owners) {
                query->bindValue(0, owner);
                if (!query->exec()) {
                    *error = NKServerDatabase::errorText(*query);
                    return false;
                }
                while (query->next()) {
                    // A line that refers to owners through two columns is found twice; keeping it
                    // once avoids a second DELETE and a count too high.
                    if (!lines.contains(query->value(0)))
                        lines.append(query->value(0));
                }
            }
        }
        // All keys are gathered before the first DELETE, so the SELECT is not reading a table
        // while it changes.
        for (const QVariant& line : qAsConst(lines)) {
            if (!checkUnused(context, *detail, line, details, error) || !deleteByKey(context, *detail, line, error))
                return false;
        }
        if (!lines.isEmpty() && !countDeletion(context, *detail, lines.size(), error))
            return false;
        (*deleted)[detail->name] += lines;
    }
    return true;
}

bool NKDeleteSection::checkUnused(NKActionContext& context, const NKTableInfo& table, const QVariant& key,
                                  const QVector<const NKTableInfo*>& details, QString* error)
{
    const NKTableCatalog& catalog = context.database()->catalog();
    // Each reference pairs a table with its column that points to this one.
    const QVector<QPair<QString, QString>> references = catalog.references(table.name);
    for (const auto& reference : references) {
        const NKTableInfo* user = catalog.table(reference.first);
        // Tables are compared by address, here and for `self`, so they must be the catalog's own
        // objects. Details are passed over because deleteLines() deals with their lines.
        if (!user || details.contains(user))
            continue;
        // A record that only refers to itself does not keep itself alive.
        const bool self = user == &table;
        QSqlQuery* query = context.database()->cachedQuery(
            QStringLiteral("SELECT 1 FROM main.%1 WHERE %2 = ?%3 LIMIT 1")
                .arg(NKTableBuilder::quoted(user->name), NKTableBuilder::quoted(reference.second),
                     self ? QStringLiteral(" AND %1 <> ?").arg(NKTableBuilder::quoted(user->keyColumn().name))
                          : QString()),
            error);
        if (!query)
            return false;
        query->bindValue(0, key);
        if (self)
            query->bindValue(1, key);
        if (!query->exec()) {
            *error = NKServerDatabase::errorText(*query);
            return false;
        }
        const bool used = query->next();
        // The query is cached and may have stopped on a row; finishing it releases the read before
        // the DELETE that follows.
        query->finish();
        if (used) {
            *error = tr("No se puede eliminar el registro '%1' de '%2' porque lo usan registros de '%3'")
                         .arg(key.toString(), table.alias, user->alias);
            return false;
        }
    }
    return true;
}
