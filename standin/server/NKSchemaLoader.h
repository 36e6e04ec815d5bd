#ifndef NKSCHEMALOADER_H
#define NKSCHEMALOADER_H

#include "DolvanStandinServerGlobal.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Applies SQL files to a database: the server's own tables, then the
// module files (the built-in ones, then those of extra folders), then, in a
// demo database, the demo files. Each file runs once, in one transaction,
// and is remembered with its digest; a file that changed after it was
// applied stops the server, since its tables cannot follow it.
//
// A module file describes its tables first (INSERT INTO sysTable and
// sysColumn); the tables are created from those rows as soon as the file
// goes on to any other statement, and at its end, so that the rest of the
// file (forms in accComponent, reference rows, indexes, views) finds them.
class DOLVAN_STANDIN_SERVER_EXPORT NKSchemaLoader
{
public:
    explicit NKSchemaLoader(const QSqlDatabase& database);

    // The server's own tables, for a new database.
    bool applyServerSchema(QString* error);
    // Every module file not yet applied, and the demo files of a demo
    // database.
    bool applyModules(const QStringList& extraFolders, QString* error);

    // The statements of an SQL text, each whole.
    static QStringList statements(const QString& text);

private:
    struct SchemaFile
    {
        QString name;
        QString kind;
        QString path;
    };

    bool applyFile(const SchemaFile& file, QString* error);
    bool runStatements(const QString& text, QString* error);
    bool createPendingTables(QString* error);
    bool isDemoDatabase() const;
    static QVector<SchemaFile> files(const QString& folder, const QString& kind);
    static bool describesTables(const QString& statement);

    QSqlDatabase m_database;
    // Tables were described and not yet created.
    bool m_tablesPending = false;
    // Some file described tables since this loader was made.
    bool m_tablesDescribed = false;
};

#endif // NKSCHEMALOADER_H
