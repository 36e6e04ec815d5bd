#ifndef NKSERVERDATABASE_H
#define NKSERVERDATABASE_H

#include "NKServerSettings.h"
#include "NKTableCatalog.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

class NKSqlFunctions;
class NKSqlGuard;
struct sqlite3;
struct sqlite3_stmt;

// The server's one connection to its SQLite file, through Qt SQL. Opening
// it applies the module files not yet applied, reads the catalog, registers
// the MySQL functions, installs the guard of client fragments and makes the
// filtering views of the tables that have a row filter.
class DOLVAN_STANDIN_SERVER_EXPORT NKServerDatabase
{
public:
    struct Counters
    {
        qint64 inserts = 0;
        qint64 deletes = 0;
        qint64 edits = 0;
    };

    explicit NKServerDatabase(const NKServerSettings& settings);
    ~NKServerDatabase();
    NKServerDatabase(const NKServerDatabase&) = delete;
    NKServerDatabase& operator=(const NKServerDatabase&) = delete;

    // Opens an existing database file.
    bool open(QString* error);
    void close();

    QSqlDatabase connection() const { return m_database; }
    const NKTableCatalog& catalog() const { return m_catalog; }
    NKSqlGuard* guard() const { return m_guard.get(); }
    NKSqlFunctions* functions() const { return m_functions.get(); }
    // Whether the table's rows that documents name have their views
    // (NKLinkedRows).
    bool hasLinkedRows(const QString& table) const { return m_linkedTables.contains(table); }

    // A statement of the server's own, prepared once and kept; null with
    // `error` set when it does not prepare.
    QSqlQuery* cachedQuery(const QString& sql, QString* error);

    bool begin(QString* error);
    bool commit(QString* error);
    void rollback();

    // Called for every table a request writes; the catalog's forms are read
    // again after a write to accComponent.
    void noteWrite(const QString& table);
    // Grows with every committed write; reads may be reused while it stays.
    quint64 writeGeneration() const { return m_writeGeneration; }

    Counters counters(const QString& table);
    bool addToCounters(const QString& table, const Counters& change, QString* error);

    // A Spanish text for what went wrong with a statement.
    static QString errorText(const QSqlQuery& query);
    // The same for the last statement run through SQLite's C API.
    static QString errorText(sqlite3* handle);

    // The raw SQLite handle under a Qt connection, or null.
    static sqlite3* handleOf(const QSqlDatabase& database);
    // The SQLite statement under a prepared Qt query, or null.
    static sqlite3_stmt* statementOf(const QSqlQuery& query);
    // Binds a value at a position (from 1) as Qt SQL would bind the same
    // value.
    static void bindValue(sqlite3_stmt* statement, int position, const QVariant& value);
    // Opens a Qt connection to `path` with the server's pragmas.
    static QSqlDatabase openConnection(const QString& name, const QString& path, QString* error);

private:
    // A database message in words a user understands, where there are such.
    static QString explained(const QString& databaseText);

    // The views of the temp schema, made anew: those of the tables with a
    // row filter and those of the linked rows (NKLinkedRows).
    bool createViews(QString* error);
    // Every (table, column) whose metadata has `property` set.
    QSet<QPair<QString, QString>> columnsWhere(bool NKColumnInfo::*property) const;
    bool reloadComponents(QString* error);

    NKServerSettings m_settings;
    QString m_connectionName;
    QSqlDatabase m_database;
    NKTableCatalog m_catalog;
    std::unique_ptr<NKSqlGuard> m_guard;
    std::unique_ptr<NKSqlFunctions> m_functions;
    QHash<QString, QSqlQuery> m_queries;
    quint64 m_writeGeneration = 0;
    bool m_pendingWrites = false;
    bool m_componentsChanged = false;
    QSet<QString> m_linkedTables;
};

#endif // NKSERVERDATABASE_H
