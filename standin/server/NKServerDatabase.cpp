/*
 * Owns the SQLite connection and all that depends on it: SQL functions, table catalog, query
 * guard, temporary views and cached statements. open() builds them in order of dependency and
 * close() takes them down again. Between begin() and commit() or rollback(), noteWrite() records
 * what the transaction touched; a commit then raises the write generation and, when component
 * tables changed, reloads the components and rebuilds the views. Static helpers reach SQLite's own
 * handles, bind values to them and put its errors into words for the user.
 */
#include "NKServerDatabase.h"

#include "NKLinkedRows.h"
#include "NKSchemaLoader.h"
#include "NKServerLog.h"
#include "NKSqlFragment.h"
#include "NKSqlFunctions.h"
#include "NKSqlGuard.h"
#include "NKTableBuilder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QVariant>

#include <sqlite3.h>

namespace {

// Prepared statements kept at most.
constexpr int QueryCacheSize = 256;

QString tr(const char* text)
{
    return QCoreApplication::translate("NKServerDatabase", text);
}

} // namespace

// Qt keeps connections in one registry for the whole process; the object's address in the name
// keeps two living instances apart. Nothing is opened until open().
NKServerDatabase::NKServerDatabase(const NKServerSettings& settings)
    : m_settings(settings)
    , m_connectionName(QStringLiteral("dolvan-standin-%1").arg(reinterpret_cast<quintptr>(this)))
{
}

NKServerDatabase::~NKServerDatabase()
{
    close();
}

bool NKServerDatabase::open(QString* error)
{
    // SQLite creates a missing file when it opens one, so without this check a mistyped path would
    // become a new, empty database.
    if (!QFileInfo::exists(m_settings.databasePath)) {
        *error = tr("la base de datos '%1' no existe; créela con --create").arg(m_settings.databasePath);
        return false;
    }
    m_database = openConnection(m_connectionName, m_settings.databasePath, error);
    if (!m_database.isOpen())
        return false;
    QSqlQuery check(m_database);
    // Succeeds even when the table has no rows; it fails when the table is missing or the file is
    // not an SQLite database.
    if (!check.exec(QStringLiteral("SELECT 1 FROM sysSetting LIMIT 1"))) {
        *error = tr("'%1' no es una base de datos del servidor").arg(m_settings.databasePath);
        return false;
    }
    // Ends the read, so that no open statement stands in the way of the schema changes modules may
    // make.
    check.finish();
    sqlite3* handle = handleOf(m_database);
    // Registered before module files and views are prepared, because SQLite looks up function
    // names when it prepares a statement.
    m_functions = std::make_unique<NKSqlFunctions>(handle);
    if (!m_functions->isValid()) {
        *error = tr("no se pudieron registrar las funciones SQL");
        return false;
    }
    if (!NKSchemaLoader(m_database).applyModules(m_settings.moduleFolders, error))
        return false;
    if (!m_catalog.loadTables(m_database, error) || !m_catalog.loadComponents(m_database, error))
        return false;
    // The guard needs the loaded catalog, which says which columns are secret or masked.
    // createViews() comes last because it hands the guard its filtered tables and linked views.
    m_guard = std::make_unique<NKSqlGuard>(handle);
    m_guard->setTimeLimit(m_settings.queryTimeLimitMs);
    m_guard->setSecretColumns(columnsWhere(&NKColumnInfo::secret));
    m_guard->setMaskedColumns(columnsWhere(&NKColumnInfo::masked));
    return createViews(error);
}

// Statements and guard go before the connection they work on, and the functions after it, since it
// can call them until it closes. A second call, as from the destructor, finds no valid connection
// and does nothing harmful.
void NKServerDatabase::close()
{
    m_queries.clear();
    m_guard.reset();
    if (m_database.isValid()) {
        m_database.close();
        // Qt wants no copy of a connection left when its name is removed, so the member is emptied
        // first.
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_functions.reset();
}

QSqlDatabase NKServerDatabase::openConnection(const QString& name, const QString& path, QString* error)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(path);
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!database.open() || !handleOf(database)) {
        *error = tr("no se pudo abrir '%1': %2").arg(path, database.lastError().text());
        // The error text has been read by now. The local copy is let go before the name is
        // removed, and the caller recognises the failure by the closed connection it gets.
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return QSqlDatabase();
    }
    QSqlQuery pragma(database);
    // With a write-ahead log, readers and a writer do not block each other. NORMAL then syncs at
    // checkpoints instead of at each commit: a power cut may lose the latest commits but does not
    // corrupt the file.
    pragma.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    pragma.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    pragma.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    return database;
}

sqlite3* NKServerDatabase::handleOf(const QSqlDatabase& database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // The variant holds a bare pointer, so its type name is checked before the cast. data() points
    // to that stored pointer, hence the extra dereference.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

// The statement still belongs to the query: callers must not finalize it or use it after the query
// is gone.
sqlite3_stmt* NKServerDatabase::statementOf(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.data());
}

// Positions start at 1, as SQLite counts them, while QSqlQuery::bindValue() starts at 0.
void NKServerDatabase::bindValue(sqlite3_stmt* statement, int position, const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(statement, position, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, position, value.toDouble());
        break;
    default:
        if (value.isNull()) {
            sqlite3_bind_null(statement, position);
        } else {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, as the array dies at the end of this
            // block. The size is in bytes, not characters: "ñ" counts 2.
            sqlite3_bind_text(statement, position, text.constData(), text.size(), SQLITE_TRANSIENT);
        }
    }
}

// The caller picks the flag by a pointer to member, such as &NKColumnInfo::secret, and gets
// (table, column) pairs for the guard.
QSet<QPair<QString, QString>> NKServerDatabase::columnsWhere(bool NKColumnInfo::*property) const
{
    QSet<QPair<QString, QString>> found;
    const QStringList names = m_catalog.tableNames();
    for (const QString& name : names) {
        for (const NKColumnInfo& column : m_catalog.table(name)->columns) {
            if (column.*property)
                found.insert({name, column.name});
        }
    }
    return found;
}

// Runs at opening and again after component changes, so it starts by dropping the temporary views
// of the previous run, whose names would clash. Their names are collected first, so that no view
// is dropped while the list is still being read.
bool NKServerDatabase::createViews(QString* error)
{
    QSqlQuery query(m_database);
    QStringList old;
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'view'"))) {
        *error = errorText(query);
        return false;
    }
    while (query.next())
        old.append(query.value(0).toString());
    for (const QString& view : qAsConst(old)) {
        if (!query.exec(QStringLiteral("DROP VIEW temp.%1").arg(NKTableBuilder::quoted(view)))) {
            *error = errorText(query);
            return false;
        }
    }
    QSet<QString> linkedViews;
    if (!NKLinkedRows::createViews(m_database, m_catalog, &m_linkedTables, &linkedViews, error))
        return false;
    QSet<QString> filtered;
    const QStringList names = m_catalog.tableNames();
    for (const QString& name : names) {
        const NKTableInfo* table = m_catalog.table(name);
        if (table->rowFilter.isEmpty())
            continue;
        const QString condition = NKLinkedRows::rowFilter(*table, error);
        // The table does have a filter, so an empty condition means that it could not be
        // translated. Going on would leave the table unfiltered.
        if (condition.isEmpty())
            return false;
        const QString quoted = NKTableBuilder::quoted(name);
        // SQLite looks in temp before main, so a query that names the table plainly gets this view
        // and only the permitted rows. The main prefix inside reaches the real table; without it
        // the view would refer to itself.
        if (!query.exec(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM main.%1 WHERE (%2)").arg(quoted, condition))) {
            *error = tr("el filtro de filas de '%1' no sirve: %2").arg(name, errorText(query));
            return false;
        }
        filtered.insert(name);
    }
    m_guard->setFilteredTables(filtered);
    m_guard->setLinkedViews(linkedViews);
    return true;
}

// The key is the exact SQL text, so values belong in placeholders, not in the text. The statement
// stays the cache's: begin() and close() may discard it, so the pointer must not be kept beyond a
// request, and a reader should finish() it after use.
QSqlQuery* NKServerDatabase::cachedQuery(const QString& sql, QString* error)
{
    auto found = m_queries.find(sql);
    if (found != m_queries.end())
        return &found.value();
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        *error = errorText(query);
        return nullptr;
    }
    return &m_queries.insert(sql, query).value();
}

bool NKServerDatabase::begin(QString* error)
{
    // The prepared statements are let go between requests only: a request's
    // code may hold one while it asks for another.
    if (m_queries.size() >= QueryCacheSize)
        m_queries.clear();
    m_pendingWrites = false;
    m_componentsChanged = false;
    if (m_database.transaction())
        return true;
    *error = m_database.lastError().text();
    return false;
}

bool NKServerDatabase::commit(QString* error)
{
    if (!m_database.commit()) {
        *error = m_database.lastError().text();
        // SQLite can keep the transaction open after a failed commit, and the next begin() would
        // then fail.
        rollback();
        return false;
    }
    // Goes up once per commit, however many writes were noted, and not at all for a transaction
    // that only read.
    if (m_pendingWrites)
        ++m_writeGeneration;
    m_pendingWrites = false;
    // False from here means that the catalog or the views could not be rebuilt; the data is
    // already stored.
    if (m_componentsChanged)
        return reloadComponents(error);
    return true;
}

void NKServerDatabase::rollback()
{
    m_database.rollback();
    m_pendingWrites = false;
    m_componentsChanged = false;
}

// Call it inside the transaction, since begin() clears both marks. The three tables named here
// feed the catalog's components, so a change to them outdates it; the reload waits for the commit,
// and a rollback makes it unnecessary.
void NKServerDatabase::noteWrite(const QString& table)
{
    m_pendingWrites = true;
    if (table == NKTableCatalog::ComponentTable || table == NKTableCatalog::ComponentTablesTable
        || table == NKTableCatalog::BalanceSourceTable)
        m_componentsChanged = true;
}

bool NKServerDatabase::reloadComponents(QString* error)
{
    m_componentsChanged = false;
    return m_catalog.loadComponents(m_database, error) && createViews(error);
}

// A table without a statistics row and a failed query both give the counters' initial values.
NKServerDatabase::Counters NKServerDatabase::counters(const QString& table)
{
    Counters counters;
    QString error;
    QSqlQuery* query = cachedQuery(
        QStringLiteral("SELECT fldInserts, fldDeletes, fldEdits FROM sysStatistics WHERE fldTable = ?"), &error);
    if (!query)
        return counters;
    query->bindValue(0, table);
    if (query->exec() && query->next()) {
        counters.inserts = query->value(0).toLongLong();
        counters.deletes = query->value(1).toLongLong();
        counters.edits = query->value(2).toLongLong();
    }
    // The statement is shared through the cache; finishing it ends its read and leaves it ready
    // for the next caller.
    query->finish();
    return counters;
}

// `change` holds differences, not totals. The first call for a table inserts them; later ones add
// to the row, with excluded standing for the new values: 5 stored inserts and a change of 2 give
// 7.
bool NKServerDatabase::addToCounters(const QString& table, const Counters& change, QString* error)
{
    QSqlQuery* query = cachedQuery(
        QStringLiteral("INSERT INTO sysStatistics (fldTable, fldInserts, fldDeletes, fldEdits) VALUES (?, ?, ?, ?) "
                       "ON CONFLICT (fldTable) DO UPDATE SET fldInserts = fldInserts + excluded.fldInserts, "
                       "fldDeletes = fldDeletes + excluded.fldDeletes, fldEdits = fldEdits + excluded.fldEdits"),
        error);
    if (!query)
        return false;
    query->bindValue(0, table);
    query->bindValue(1, change.inserts);
    query->bindValue(2, change.deletes);
    query->bindValue(3, change.edits);
    if (query->exec())
        return true;
    *error = errorText(*query);
    return false;
}

QString NKServerDatabase::errorText(const QSqlQuery& query)
{
    const QString text = explained(query.lastError().databaseText());
    // Errors raised by Qt itself may carry no database text; its general text is used then.
    return text.isEmpty() ? query.lastError().text() : text;
}

QString NKServerDatabase::errorText(sqlite3* handle)
{
    return explained(QString::fromUtf8(sqlite3_errmsg(handle)));
}

QString NKServerDatabase::explained(const QString& databaseText)
{
    // Recognised by SQLite's English wording, such as "not authorized" or "access to t.c is
    // prohibited". Any other text is passed on unchanged.
    if (databaseText.contains(QLatin1String("not authorized")) || databaseText.contains(QLatin1String("is prohibited")))
        return tr("la consulta intenta algo que no está permitido");
    if (databaseText.contains(QLatin1String("interrupted")))
        return tr("la consulta tardó demasiado y se interrumpió");
    return databaseText;
}
