/*
 * Answers a request for a table's metadata with one UpdateMetadata reply: the table's properties,
 * five statistics and its columns as the catalog describes them. run finds the table, checks the
 * rights and writes the reply, while statistics does the counting and can also be called by itself
 * with a filter. Failures become a log message added to the context in place of the reply.
 */
#include "NKMetadataSection.h"

#include "NKActionContext.h"
#include "NKRecordQuery.h"
#include "NKReplyWriter.h"
#include "NKServerDatabase.h"
#include "NKServerSession.h"
#include "NKTableBuilder.h"
#include "NKXmlElement.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKMetadataSection", text);
}

} // namespace

// Returns true in every case, also after an error: the failure travels to the client in the reply,
// not in the result.
bool NKMetadataSection::run(NKActionContext& context, const NKXmlElement& section)
{
    const NKTableInfo* table = NKSection::table(context, section);
    if (!table) {
        context.addReply(logMessage(section, false, missingTable(section)));
        return true;
    }
    // Without the read right the form has the table's description, not
    // how many records it holds.
    QList<qint64> statistics{0, 0, 0, 0, 0};
    QString error;
    QString unread;
    // Two rights are asked in turn. Without the right to describe, the section fails; without the
    // right to browse, statistics is not called, the five zeros stand and the reason in `unread`
    // is dropped.
    if (!context.access().mayDescribe(objectName(section), embeddedName(section), table->name, &error)
        || (context.access().mayBrowse(objectName(section), embeddedName(section), table->name, &unread)
            && !NKMetadataSection::statistics(context, *table, QString(), &statistics, &error))) {
        context.addReply(logMessage(section, false, tr("No se pudo leer la tabla '%1': %2").arg(table->alias, error)));
        return true;
    }
    NKReplyWriter reply(QStringLiteral("UpdateMetadata"), objectName(section), embeddedName(section));
    reply.add(QStringLiteral("TableName"), table->name);
    reply.add(QStringLiteral("TableAlias"), table->alias);
    reply.add(QStringLiteral("LabelField"), table->labelField);
    reply.add(QStringLiteral("BrowseField"), table->browseField);
    // In the order in which statistics() fills its list; the two are matched by position.
    const char* const names[] = {"TotalRecords", "Inserts", "Deletes", "Edits", "Visibles"};
    for (int i = 0; i < statistics.size(); ++i)
        reply.add(QLatin1String(names[i]), QString::number(statistics.at(i)));
    reply.add(QStringLiteral("InputWhenForeignFields"), table->inputWhenForeignFields);
    for (const NKColumnInfo& column : table->columns) {
        reply.startElement(QStringLiteral("Field"));
        reply.add(QStringLiteral("FieldName"), column.name);
        reply.add(QStringLiteral("FieldAlias"), column.alias);
        reply.add(QStringLiteral("FieldToolTip"), column.toolTip);
        reply.add(QStringLiteral("Null"), column.nullText);
        reply.add(QStringLiteral("Type"), column.type);
        reply.add(QStringLiteral("TypeModifier"), column.typeModifier);
        reply.add(QStringLiteral("Default"), column.defaultText);
        reply.add(QStringLiteral("RegExp"), column.regExp);
        reply.add(QStringLiteral("Format"), QString::number(column.format));
        reply.endElement();
    }
    context.addReply(reply.finish());
    return true;
}

// Writes `values` only on success, so a caller's list keeps its contents when a count fails.
bool NKMetadataSection::statistics(NKActionContext& context, const NKTableInfo& table, const QString& where,
                                   QList<qint64>* values, QString* error)
{
    const QString linked = context.access().linkedRows(table.name);
    const NKRecordQuery query(context.database()->catalog(), table, context.session()->userType(), linked);
    qint64 total = 0;
    qint64 visible = 0;
    // The parentheses keep a filter such as "a = 1 OR b = 2" together as one condition.
    const QString condition = where.isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(where);
    // When the access control names linked rows for this table, the total is counted over those
    // instead of the whole table.
    const QString rows = NKTableBuilder::quoted(linked.isEmpty() ? table.name : linked);
    if (!count(context, QStringLiteral("SELECT COUNT(*) FROM %1").arg(rows), {}, &total, error))
        return false;
    // A user who sees every record sees them all when nothing filters them.
    visible = total;
    // The second count runs only when it could differ from the total: with a filter, or for a user
    // who does not see every record.
    if ((!where.isEmpty() || !query.seesEveryRecord())
        && !count(context, query.count(!where.isEmpty()) + condition, {}, &visible, error))
        return false;
    // Inserts, deletes and edits come from the database's own counters by table name, so neither
    // the filter nor the user's rights change them.
    const NKServerDatabase::Counters counters = context.database()->counters(table.name);
    *values = {total, counters.inserts, counters.deletes, counters.edits, visible};
    return true;
}
