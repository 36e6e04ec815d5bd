/*
 * Answers a search for one record with a RowData reply, found or not. The table's key is tried
 * first and then each alternative key column, one query at a time, until one gives a row. That row
 * is written as a label or as joined values according to the role, with its modifiers beside it.
 */
#include "NKSearchSection.h"

#include "NKActionContext.h"
#include "NKRecordQuery.h"
#include "NKReplyWriter.h"
#include "NKServerDatabase.h"
#include "NKServerSession.h"
#include "NKSqlGuard.h"
#include "NKTableBuilder.h"
#include "NKXmlElement.h"

#include <QSqlQuery>

namespace {

bool showsLabel(const QString& role)
{
    return role == QLatin1String("Label") || role == QLatin1String("Browse");
}

} // namespace

bool NKSearchSection::run(NKActionContext& context, const NKXmlElement& section)
{
    const QString key = section.childText(QStringLiteral("Key")).trimmed();
    const QString role = section.childText(QStringLiteral("Role"));
    NKReplyWriter reply(QStringLiteral("RowData"), objectName(section), embeddedName(section));
    const NKTableInfo* table = NKSection::table(context, section);
    QString row;
    QString modifiers;
    bool found = false;
    // An empty key, an unknown table or one the user may not look up does not fail the action: it
    // is answered like a record not found, with Status 0 and an empty Row.
    if (table && !key.isEmpty() && context.access().mayLookUp(table->name)) {
        // The record is answered as the user reads it: the columns he may
        // not read of a table he reads by its keys come empty.
        NKSqlGuard::FragmentScope scope(context.database()->guard());
        const NKRecordQuery records(context.database()->catalog(), *table, context.session()->userType(),
                                    context.access().linkedRows(table->name));
        QStringList conditions{records.keyCondition()};
        const QStringList alternatives = table->alternativeKeyColumns();
        for (const QString& column : alternatives)
            conditions.append(QStringLiteral("T0.%1 = ?").arg(NKTableBuilder::quoted(column)));
        // The order gives the key precedence: if "17" is one record's key and another's
        // alternative value, the record with the key is answered. A query that fails counts as no
        // match, and the next condition is tried.
        for (const QString& condition : qAsConst(conditions)) {
            QSqlQuery query(context.database()->connection());
            query.setForwardOnly(true);
            query.prepare(records.select() + QLatin1String(" WHERE ") + condition + QLatin1String(" LIMIT 1"));
            query.addBindValue(key);
            if (query.exec() && query.next()) {
                found = true;
                row = showsLabel(role) ? records.label(query) : records.plainValues(query).join(QLatin1Char('|'));
                modifiers = records.modifiers(query).join(QLatin1Char(','));
                break;
            }
        }
    }
    reply.add(QStringLiteral("Status"), found ? QStringLiteral("1") : QStringLiteral("0"));
    reply.add(QStringLiteral("Row"), row);
    // Echoed as it came, although the search used it trimmed: " 17 " looks up "17" and goes back
    // with its blanks.
    reply.add(QStringLiteral("Key"), section.childText(QStringLiteral("Key")));
    reply.add(QStringLiteral("SenderWidget"), section.childText(QStringLiteral("SenderWidget")));
    reply.add(QStringLiteral("Role"), role);
    reply.add(QStringLiteral("RowModifiers"), modifiers);
    context.addReply(reply.finish());
    return true;
}
