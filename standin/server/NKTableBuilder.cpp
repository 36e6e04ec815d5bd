/*
 * Builds a table from its metadata, with its indexes and a row in sysStatistics. create() asks
 * problem() for a reason to refuse before it touches the database, then runs its statements one
 * after another and stops at the first that fails. It opens no transaction of its own, so undoing
 * the earlier statements after a failure is up to the caller.
 */
#include "NKTableBuilder.h"

#include "NKTableInfo.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKTableBuilder", text);
}

// The default goes into the CREATE TABLE text because DDL takes no bound values. Text is quoted
// with its inner quotes doubled, so O'Neil becomes 'O''Neil'; other storages are written as they
// print, so their value must already read as an SQL number.
QString sqlLiteral(const QVariant& value, const NKColumnInfo& column)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (column.storage() != NKColumnInfo::Storage::Text)
        return value.toString();
    return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QLatin1String("''"))
        + QLatin1Char('\'');
}

QString columnDefinition(const NKColumnInfo& column)
{
    QString definition = NKTableBuilder::quoted(column.name) + QLatin1Char(' ') + column.declaredType();
    if (!column.isNullable())
        definition += QLatin1String(" NOT NULL");
    return definition + QLatin1String(" DEFAULT ") + sqlLiteral(column.defaultValue(), column);
}

// SQLite assigns a key by itself only when it is declared exactly INTEGER PRIMARY KEY. A text key
// needs NOT NULL spelled out, since SQLite otherwise admits NULL in it.
QString keyDefinition(const NKTableInfo& table)
{
    const NKColumnInfo& key = table.keyColumn();
    return NKTableBuilder::quoted(key.name)
        + (table.hasIntegerKey() ? QLatin1String(" INTEGER PRIMARY KEY")
                                 : QLatin1String(" TEXT PRIMARY KEY NOT NULL"));
}

bool exec(const QSqlDatabase& database, const QString& sql, QString* error)
{
    QSqlQuery query(database);
    if (query.exec(sql))
        return true;
    *error = query.lastError().text();
    return false;
}

} // namespace

QString NKTableBuilder::problem(const NKTableInfo& table)
{
    if (!isIdentifier(table.name) || table.name.startsWith(QLatin1String("sys"), Qt::CaseInsensitive))
        return tr("'%1' no sirve como nombre de tabla").arg(table.name);
    if (table.columns.isEmpty())
        return tr("la tabla '%1' no tiene columnas").arg(table.name);
    // Names are compared in lower case because SQLite ignores case in column names: "Total" and
    // "total" would collide in CREATE TABLE.
    QSet<QString> names;
    for (const NKColumnInfo& column : table.columns) {
        // create() appends the modifier columns itself, so a metadata column may not take one of
        // their names.
        if (!isIdentifier(column.name) || NKColumnInfo::modifierNames().contains(column.name))
            return tr("'%1' no sirve como nombre de columna de '%2'").arg(column.name, table.name);
        if (names.contains(column.name.toLower()))
            return tr("la columna '%1' de '%2' está repetida").arg(column.name, table.name);
        names.insert(column.name.toLower());
        if (!NKColumnInfo::isKnownType(column.type))
            return tr("la columna '%1' de '%2' tiene un tipo desconocido: '%3'")
                .arg(column.name, table.name, column.type);
        if (!column.foreignTable.isEmpty() && !isIdentifier(column.foreignTable))
            return tr("la columna '%1' de '%2' apunta a una tabla sin nombre válido")
                .arg(column.name, table.name);
    }
    if (!table.labelField.isEmpty() && table.indexOf(table.labelField) < 0)
        return tr("el campo de etiqueta '%1' no es una columna de '%2'").arg(table.labelField, table.name);
    if (!table.browseField.isEmpty() && table.indexOf(table.browseField) < 0)
        return tr("el campo de búsqueda '%1' no es una columna de '%2'").arg(table.browseField, table.name);
    return QString();
}

bool NKTableBuilder::create(const QSqlDatabase& database, const NKTableInfo& table, QString* error)
{
    // This check has to come first: it guarantees at least one column, which keyColumn() takes for
    // granted.
    const QString reason = problem(table);
    if (!reason.isEmpty()) {
        *error = reason;
        return false;
    }
    QStringList definitions{keyDefinition(table)};
    // Starts at 1 because keyDefinition() has already written column 0.
    for (int i = 1; i < table.columns.size(); ++i)
        definitions.append(columnDefinition(table.columns.at(i)));
    for (int i = 0; i < NKColumnInfo::modifierNames().size(); ++i)
        definitions.append(columnDefinition(NKColumnInfo::modifier(i)));
    // Both texts are passed to one arg() call, which replaces the markers in a single pass. With
    // chained calls, a "%2" inside a column's default text would be taken for a marker.
    if (!exec(database,
              QStringLiteral("CREATE TABLE main.%1 (%2)").arg(quoted(table.name), definitions.join(QLatin1String(", "))),
              error))
        return false;
    for (const NKColumnInfo& column : table.columns) {
        if (column.foreignTable.isEmpty())
            continue;
        // SQLite keeps index names in one namespace per database, so the table is part of the
        // name: codUser of accBill gives idx_accBill_codUser.
        const QString index = quoted(QStringLiteral("idx_%1_%2").arg(table.name, column.name));
        if (!exec(database,
                  QStringLiteral("CREATE INDEX main.%1 ON %2 (%3)").arg(index, quoted(table.name), quoted(column.name)),
                  error))
            return false;
    }
    QSqlQuery statistics(database);
    statistics.prepare(QStringLiteral("INSERT OR IGNORE INTO sysStatistics (fldTable) VALUES (?)"));
    statistics.addBindValue(table.name);
    if (statistics.exec())
        return true;
    *error = statistics.lastError().text();
    return false;
}

QString NKTableBuilder::quoted(const QString& identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\""))
        + QLatin1Char('"');
}

bool NKTableBuilder::isIdentifier(const QString& name)
{
    // One letter and up to 63 more characters, so 64 at most: a1_b passes, 1ab does not.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}$"));
    return identifier.match(name).hasMatch();
}
