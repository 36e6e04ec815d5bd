/*
 * Builds one SELECT out of the clause texts of a request section, runs it under the database's
 * guard and writes the rows as a CustomSelect answer. The right to read is checked first; then
 * each clause is prepared on its own and extended with linked rows before it joins the statement.
 * Every path adds exactly one reply to the context and returns true, so a refused or failed query
 * does not fail the request. Rows gather in a local reply until the query ends, so an error midway
 * leaves only the failure answer.
 */
#include "NKSelectSection.h"

#include "NKActionContext.h"
#include "NKReplyWriter.h"
#include "NKServerDatabase.h"
#include "NKSqlFragment.h"
#include "NKSqlGuard.h"
#include "NKValueFormatter.h"
#include "NKXmlElement.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>

#include <sqlite3.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKSelectSection", text);
}

// The module column each result column comes straight from, or null.
QVector<const NKColumnInfo*> originColumns(const QSqlQuery& query, const NKTableCatalog& catalog, int count)
{
    QVector<const NKColumnInfo*> columns(count, nullptr);
    // SQLite names the real table and column behind an alias. An expression such as COUNT(*) has
    // no origin, so its entry stays null and run() formats it as untyped; without a statement
    // every entry stays null.
    sqlite3_stmt* statement = NKServerDatabase::statementOf(query);
    for (int i = 0; i < count && statement; ++i) {
        const char* tableName = sqlite3_column_table_name(statement, i);
        const char* columnName = sqlite3_column_origin_name(statement, i);
        if (!tableName || !columnName)
            continue;
        if (const NKTableInfo* table = catalog.table(QString::fromUtf8(tableName)))
            columns[i] = table->column(QString::fromUtf8(columnName));
    }
    return columns;
}

} // namespace

QByteArray NKSelectSection::failure(const NKXmlElement& section, const QString& message)
{
    NKReplyWriter reply(QStringLiteral("CustomSelect"), objectName(section), embeddedName(section));
    reply.add(QStringLiteral("Status"), QStringLiteral("0"));
    reply.add(QStringLiteral("RequestName"), section.childText(QStringLiteral("RequestName")));
    reply.add(QStringLiteral("RequestNumber"), section.childText(QStringLiteral("RequestNumber")));
    reply.add(QStringLiteral("Message"), message);
    return reply.finish();
}

bool NKSelectSection::run(NKActionContext& context, const NKXmlElement& section)
{
    // Both lists go by the same index, in the order SQL wants its clauses, and the first two are
    // the required ones. Fields "a", From "t" and OrderBy "a", if preparation leaves them as they
    // are, give "SELECT a FROM t ORDER BY a".
    static const QStringList clauses = {QStringLiteral("SELECT "), QStringLiteral(" FROM "), QStringLiteral(" WHERE "),
                                        QStringLiteral(" GROUP BY "), QStringLiteral(" ORDER BY ")};
    static const QStringList parts = {QStringLiteral("Fields"), QStringLiteral("From"), QStringLiteral("Where"),
                                      QStringLiteral("GroupBy"), QStringLiteral("OrderBy")};
    const QString name = section.childText(QStringLiteral("RequestName"));
    QString refusal;
    if (!context.access().mayRead(objectName(section), &refusal)) {
        context.addReply(failure(section, tr("La consulta '%1' no se admite: %2").arg(name, refusal)));
        return true;
    }
    QString sql;
    for (int i = 0; i < parts.size(); ++i) {
        const QString text = section.childText(parts.at(i)).trimmed();
        if (text.isEmpty()) {
            if (i < 2) {
                context.addReply(failure(section, tr("La consulta '%1' no tiene %2").arg(name, parts.at(i))));
                return true;
            }
            continue;
        }
        QString problem;
        const QString prepared = NKSqlFragment::prepare(text, &problem);
        // The text was not empty before, so an empty result means that the fragment was refused.
        if (prepared.isEmpty()) {
            context.addReply(failure(section, tr("La consulta '%1' no se admite: %2").arg(name, problem)));
            return true;
        }
        sql += clauses.at(i) + context.access().withLinkedRows(prepared);
    }

    // The scope must last while rows are fetched, not just through exec(), because SQLite goes on
    // evaluating client text at each step. Declared before the query, it also ends after it.
    NKSqlGuard::FragmentScope scope(context.database()->guard());
    QSqlQuery query(context.database()->connection());
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        const QString problem = context.database()->guard()->refusalOr(NKServerDatabase::errorText(query));
        context.addReply(failure(section, tr("La consulta '%1' falló: %2").arg(name, problem)));
        return true;
    }
    NKReplyWriter reply(QStringLiteral("CustomSelect"), objectName(section), embeddedName(section));
    reply.add(QStringLiteral("Status"), QStringLiteral("1"));
    reply.add(QStringLiteral("RequestName"), name);
    reply.add(QStringLiteral("RequestNumber"), section.childText(QStringLiteral("RequestNumber")));
    QVector<const NKColumnInfo*> columns;
    QStringList values;
    while (query.next()) {
        // Origins are looked up once, at the first row. A query without rows skips this and
        // answers Status 1 with no Row.
        if (columns.isEmpty())
            columns = originColumns(query, context.database()->catalog(), query.record().count());
        values.clear();
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = query.value(i);
            values.append(columns.at(i) ? NKValueFormatter::plainText(value, *columns.at(i))
                                        : NKValueFormatter::untypedText(value));
        }
        reply.add(QStringLiteral("Row"), values.join(QLatin1Char('|')));
        // Checked after each row, so that an endless result stops growing here; the partial reply
        // is discarded.
        if (reply.isTooLarge()) {
            context.addReply(failure(section, tr("La consulta '%1' devuelve más de lo que cabe en una respuesta")
                                                  .arg(name)));
            return true;
        }
    }
    // next() returns false at the end and on an error alike. Without this check a query
    // interrupted halfway would pass for a complete, shorter result.
    if (query.lastError().isValid()) {
        context.addReply(failure(section, tr("La consulta '%1' falló: %2").arg(name, NKServerDatabase::errorText(query))));
        return true;
    }
    context.addReply(reply.finish());
    return true;
}
