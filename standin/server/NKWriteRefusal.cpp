/*
 * Both public overloads collect two texts about the failed statement, SQLite's message and a
 * fuller explanation, and hand them to refusal, which chooses the sentence by the connection's
 * extended result code. For unique, primary key and not-null failures, columnAliases recovers the
 * columns from the message text. The result code belongs to the connection and not to the
 * statement, so another statement run in between would replace it and the wrong reason would be
 * given.
 */
#include "NKWriteRefusal.h"

#include "NKActionContext.h"
#include "NKServerDatabase.h"
#include "NKTableInfo.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKWriteRefusal", text);
}

} // namespace

QString NKWriteRefusal::reason(NKActionContext& context, const QSqlQuery& failed, const NKTableInfo& table,
                               const QString& failedWrite)
{
    return refusal(context, failed.lastError().databaseText(), NKServerDatabase::errorText(failed), table,
                   failedWrite);
}

QString NKWriteRefusal::reason(NKActionContext& context, const NKTableInfo& table, const QString& failedWrite)
{
    sqlite3* handle = NKServerDatabase::handleOf(context.database()->connection());
    return refusal(context, QString::fromUtf8(sqlite3_errmsg(handle)), NKServerDatabase::errorText(handle), table,
                   failedWrite);
}

// Without a handle the code counts as a plain SQLITE_ERROR and so reaches the default branch,
// which joins failedWrite and errorText.
QString NKWriteRefusal::refusal(NKActionContext& context, const QString& message, const QString& errorText,
                                const NKTableInfo& table, const QString& failedWrite)
{
    sqlite3* handle = NKServerDatabase::handleOf(context.database()->connection());
    switch (handle ? sqlite3_extended_errcode(handle) : SQLITE_ERROR) {
    case SQLITE_CONSTRAINT_TRIGGER:
        return message;
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: {
        const QString columns = columnAliases(message, table);
        return columns.isEmpty()
            ? tr("ya existe en '%1' un registro con esos mismos datos: vuelva a cargar").arg(table.alias)
            : tr("ya existe en '%1' un registro con el mismo %2: vuelva a cargar").arg(table.alias, columns);
    }
    case SQLITE_CONSTRAINT_NOTNULL:
        return tr("%1 de '%2' no puede quedar vacío").arg(columnAliases(message, table), table.alias);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return tr("un registro que nombra '%1' ya no existe: vuelva a cargar").arg(table.alias);
    case SQLITE_CONSTRAINT_CHECK:
        return tr("un valor de '%1' no es válido").arg(table.alias);
    default:
        return failedWrite + QLatin1String(": ") + errorText;
    }
}

QString NKWriteRefusal::columnAliases(const QString& message, const NKTableInfo& table)
{
    const int start = message.indexOf(QLatin1String(": "));
    // For a unique index on expressions SQLite names the index instead of columns, as in "UNIQUE
    // constraint failed: index 'x'". The empty result then selects the sentence that mentions no
    // columns.
    if (start < 0 || message.midRef(start + 2).startsWith(QLatin1String("index ")))
        return QString();
    QStringList aliases;
    const QStringList names = message.mid(start + 2).split(QLatin1String(", "));
    for (const QString& name : names) {
        // "t.a" is looked up as "a"; a name the table does not know is shown as it came, "t.a".
        const NKColumnInfo* column = table.column(name.section(QLatin1Char('.'), -1).trimmed());
        aliases << QLatin1Char('\'') + (column ? column->alias : name.trimmed()) + QLatin1Char('\'');
    }
    if (aliases.size() < 2)
        return aliases.join(QString());
    // The last alias is joined apart, so three columns read "'A', 'B' y 'C'".
    const QString last = aliases.takeLast();
    return aliases.join(QLatin1String(", ")) + tr(" y ") + last;
}
