/*
 * Brings a database up to its SQL files, each applied in one transaction together with the row
 * that remembers its digest. applyServerSchema has to come first, since applyModules reads
 * sysSchemaFile and sysSetting. A file's text is cut into whole statements, and two flags follow
 * the rows that describe tables: one says that tables wait to be created, the other that the full
 * catalogue must be checked at the end. The first failure stops the run, and files committed
 * before it stay applied.
 */
#include "NKSchemaLoader.h"

#include "NKServerLog.h"
#include "NKTableBuilder.h"
#include "NKTableCatalog.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace {

const QString ResourceRoot = QStringLiteral(":/standin/server");
const QString ModuleKind = QStringLiteral("module");
const QString DemoKind = QStringLiteral("demo");

QString tr(const char* text)
{
    return QCoreApplication::translate("NKSchemaLoader", text);
}

bool readText(const QString& path, QString* text, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("no se pudo leer '%1': %2").arg(path, file.errorString());
        return false;
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

} // namespace

NKSchemaLoader::NKSchemaLoader(const QSqlDatabase& database)
    : m_database(database)
{
}

bool NKSchemaLoader::applyServerSchema(QString* error)
{
    QString text;
    if (!readText(ResourceRoot + QLatin1String("/server.sql"), &text, error))
        return false;
    if (!m_database.transaction()) {
        *error = m_database.lastError().text();
        return false;
    }
    if (runStatements(text, error) && m_database.commit())
        return true;
    m_database.rollback();
    return false;
}

bool NKSchemaLoader::applyModules(const QStringList& extraFolders, QString* error)
{
    QVector<SchemaFile> modules = files(ResourceRoot + QLatin1String("/modules"), ModuleKind);
    for (const QString& folder : extraFolders)
        modules += files(folder, ModuleKind);
    // Files are remembered by name and kind, so two modules of the same name from different
    // folders would be taken for one. The check runs before any file is applied, and before the
    // demo files join, which may share a module's name because their kind differs.
    QSet<QString> names;
    for (const SchemaFile& file : qAsConst(modules)) {
        if (names.contains(file.name)) {
            *error = tr("hay dos archivos de módulo llamados '%1'").arg(file.name);
            return false;
        }
        names.insert(file.name);
    }
    if (isDemoDatabase())
        modules += files(ResourceRoot + QLatin1String("/demo"), DemoKind);
    for (const SchemaFile& file : qAsConst(modules)) {
        if (!applyFile(file, error))
            return false;
    }
    // The whole catalogue is read once, after the last file that described
    // tables: a column of a table missing from sysTable still stops the load.
    NKTableCatalog catalog;
    return !m_tablesDescribed || catalog.loadTables(m_database, error);
}

QVector<NKSchemaLoader::SchemaFile> NKSchemaLoader::files(const QString& folder, const QString& kind)
{
    QVector<SchemaFile> found;
    const QDir dir(folder);
    // The name order is the order of application and compares characters, not numbers: "10_a.sql"
    // runs before "2_a.sql". A folder that does not exist gives an empty list and no error.
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        found.append({name, kind, dir.filePath(name)});
    return found;
}

bool NKSchemaLoader::applyFile(const SchemaFile& file, QString* error)
{
    QString text;
    if (!readText(file.path, &text, error))
        return false;
    // The digest covers the whole text, so even a changed comment or blank line makes an applied
    // file count as changed.
    const QString checksum = QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
    QSqlQuery applied(m_database);
    applied.prepare(QStringLiteral("SELECT fldChecksum FROM sysSchemaFile WHERE fldName = ? AND fldKind = ?"));
    applied.addBindValue(file.name);
    applied.addBindValue(file.kind);
    if (!applied.exec()) {
        *error = applied.lastError().text();
        return false;
    }
    if (applied.next()) {
        if (applied.value(0).toString() == checksum)
            return true;
        *error = tr("el archivo '%1' cambió después de aplicarse a esta base de datos; vuelva a crearla")
                     .arg(file.name);
        return false;
    }
    // Ends the SELECT, so that it is not still open when the transaction starts.
    applied.finish();

    qCInfo(lcServer) << "applying" << file.kind << "file" << file.name;
    if (!m_database.transaction()) {
        *error = m_database.lastError().text();
        return false;
    }
    QSqlQuery remember(m_database);
    remember.prepare(QStringLiteral("INSERT INTO sysSchemaFile (fldName, fldKind, fldChecksum) VALUES (?, ?, ?)"));
    remember.addBindValue(file.name);
    remember.addBindValue(file.kind);
    remember.addBindValue(checksum);
    // The order matters: tables described by the file's last statements are still waiting when
    // runStatements returns, and the file is remembered only after they exist. A failure at any
    // step skips the rest, and the rollback takes back the tables and the remembered row together,
    // so the file is tried again next time.
    if (runStatements(text, error) && createPendingTables(error) && remember.exec() && m_database.commit())
        return true;
    // The first two steps fill the error themselves; a failed insert into sysSchemaFile does not,
    // so its text is fetched here.
    if (error->isEmpty())
        *error = remember.lastError().text();
    *error = tr("%1: %2").arg(file.name, *error);
    m_database.rollback();
    return false;
}

bool NKSchemaLoader::runStatements(const QString& text, QString* error)
{
    const QStringList list = statements(text);
    for (const QString& statement : list) {
        // With INSERT INTO sysTable, INSERT INTO sysColumn and CREATE INDEX in a row, the first
        // two only raise the flag, and the tables are created just before the third, which needs
        // them.
        const bool description = describesTables(statement);
        if (!description && !createPendingTables(error))
            return false;
        QSqlQuery query(m_database);
        if (!query.exec(statement)) {
            *error = tr("%1\nen: %2").arg(query.lastError().text(), statement.left(300));
            return false;
        }
        m_tablesPending = m_tablesPending || description;
    }
    return true;
}

bool NKSchemaLoader::createPendingTables(QString* error)
{
    // Called before every statement that describes nothing, so it has to cost nothing when no
    // table waits.
    if (!m_tablesPending)
        return true;
    m_tablesPending = false;
    m_tablesDescribed = true;
    // Only the new tables are read here: reading the whole catalogue after
    // every module file made creating a database a quarter slower.
    NKTableCatalog catalog;
    if (!catalog.loadTables(m_database, error, NKTableCatalog::TableScope::NotYetCreated))
        return false;
    const QStringList names = catalog.tableNames();
    for (const QString& name : names) {
        if (!NKTableBuilder::create(m_database, *catalog.table(name), error))
            return false;
    }
    return true;
}

bool NKSchemaLoader::isDemoDatabase() const
{
    // A query that fails has no row to give, so a missing sysSetting reads as a database without
    // demo data.
    QSqlQuery query(m_database);
    query.exec(QStringLiteral("SELECT fldValue FROM sysSetting WHERE fldName = 'demo'"));
    return query.next() && query.value(0).toString() == QLatin1String("1");
}

QStringList NKSchemaLoader::statements(const QString& text)
{
    QStringList found;
    QString current;
    for (const QChar c : text) {
        current += c;
        // A semicolon ends a statement only if SQLite finds the text so far complete. In VALUES
        // ('a;b'); the first one lies inside an open quote and is passed over, as are those within
        // a trigger's body before its END.
        if (c == QLatin1Char(';') && sqlite3_complete(current.toUtf8().constData())) {
            found.append(current.trimmed());
            current.clear();
        }
    }
    const QString rest = current.trimmed();
    // The last statement may lack its semicolon. The one added for the test goes on a new line,
    // since a closing "--" comment would swallow it on the same line.
    if (!rest.isEmpty() && sqlite3_complete((rest + QLatin1String("\n;")).toUtf8().constData())) {
        // Comments are removed only to see whether anything else is left; the statement is kept as
        // written.
        const QString withoutComments = QString(rest).remove(QRegularExpression(QStringLiteral("--[^\\n]*"))).trimmed();
        if (!withoutComments.isEmpty())
            found.append(rest);
    }
    return found;
}

bool NKSchemaLoader::describesTables(const QString& statement)
{
    // Comments and blanks before the INSERT are skipped, so a heading above the rows does no harm.
    // The closing \b keeps out longer names such as sysTableX.
    static const QRegularExpression metadata(
        QStringLiteral("^\\s*(?:--[^\\n]*\\n\\s*|/\\*.*?\\*/\\s*)*INSERT\\s+INTO\\s+[\"`]?sys(?:Table|Column)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return metadata.match(statement).hasMatch();
}
