/*
 * Builds a new database file step by step and stores password hashes in new or existing ones.
 * create() checks the seed, makes the empty file with narrow permissions, opens a named connection
 * and lets populate() apply the server schema, the settings, the modules and at last the company
 * and administrator; on failure it removes the files again. setPassword() opens its own connection
 * to an existing file, and both paths end in storePassword(). Errors travel through the `error`
 * pointer, whose text being empty also serves as the sign to go on.
 */
#include "NKDatabaseCreator.h"

#include "NKPasswordHasher.h"
#include "NKSchemaLoader.h"
#include "NKServerDatabase.h"
#include "NKServerLog.h"
#include "NKSqlFunctions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKDatabaseCreator", text);
}

bool exec(QSqlQuery& query, QString* error)
{
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

bool storeSetting(const QSqlDatabase& database, const QString& name, const QString& value, QString* error)
{
    QSqlQuery query(database);
    // Replacing instead of only inserting lets a setting be written again under the same name, as
    // long as sysSetting is unique by fldName.
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO sysSetting (fldName, fldValue) VALUES (?, ?)"));
    query.addBindValue(name);
    query.addBindValue(value);
    return exec(query, error);
}

bool seedCompany(const QSqlDatabase& database, const NKDatabaseSeed& seed, int iterations, QString* error)
{
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT INTO sysCompany (fldName, fldPasswordHash) VALUES (?, ?)"));
    query.addBindValue(seed.companyName);
    query.addBindValue(NKPasswordHasher::hash(seed.companyPassword, iterations));
    return exec(query, error);
}

bool seedAdministrator(const QSqlDatabase& database, const NKDatabaseSeed& seed, int iterations, QString* error)
{
    QSqlQuery query(database);
    // The administrator is the company's first user, key 1, even when the
    // modules' records already hold users of their own under other keys.
    query.prepare(QStringLiteral("INSERT INTO main.accUser (pkyUser, fldLogin, codType) "
                                 "SELECT CASE WHEN EXISTS (SELECT 1 FROM main.accUser WHERE pkyUser = 1) "
                                 "THEN (SELECT MAX(pkyUser) + 1 FROM main.accUser) ELSE 1 END, ?, 1"));
    // With users 5 and 9 present the statement picks key 1; with users 1 and 9 present it picks 9
    // + 1 = 10.
    query.addBindValue(seed.administratorLogin);
    if (!exec(query, error))
        return false;
    // The key was chosen inside the statement, so it is read back from the insert; the credential
    // must name that same user.
    return NKDatabaseCreator::storePassword(database, query.lastInsertId().toLongLong(),
                                            seed.administratorPassword, iterations, error);
}

bool populate(QSqlDatabase database, const NKServerSettings& settings, const NKDatabaseSeed& seed,
              QString* error)
{
    // The modules' rules call the server's functions; with no user set they
    // leave the server's own records alone.
    const NKSqlFunctions functions(NKServerDatabase::handleOf(database));
    if (!functions.isValid()) {
        *error = tr("no se pudieron registrar las funciones SQL");
        return false;
    }
    // The server's tables come first because storeSetting() writes to sysSetting, and the modules
    // come before the administrator because accUser must exist by then.
    NKSchemaLoader loader(database);
    if (!loader.applyServerSchema(error))
        return false;
    if (!storeSetting(database, QStringLiteral("created"), QDateTime::currentDateTime().toString(Qt::ISODate), error)
        || !storeSetting(database, QStringLiteral("demo"), seed.demo ? QStringLiteral("1") : QStringLiteral("0"), error))
        return false;
    if (!loader.applyModules(settings.moduleFolders, error))
        return false;
    // Only the company and administrator are covered by this transaction: they are committed
    // together or not at all. What the loader applied earlier is undone by create(), which removes
    // the whole file.
    if (!database.transaction()) {
        *error = database.lastError().text();
        return false;
    }
    if (seedCompany(database, seed, settings.hashIterations, error)
        && seedAdministrator(database, seed, settings.hashIterations, error)
        && database.commit())
        return true;
    database.rollback();
    return false;
}

QString seedProblem(const NKDatabaseSeed& seed)
{
    // Names made only of spaces count as missing, whereas the company password is not checked at
    // all, since it may be empty. An empty result means the seed can be used.
    if (seed.companyName.trimmed().isEmpty())
        return tr("falta el nombre de la empresa");
    if (seed.administratorLogin.trimmed().isEmpty())
        return tr("falta el nombre del administrador");
    if (seed.administratorPassword.isEmpty())
        return tr("falta la contraseña del administrador (--admin-password o DOLVAN_ADMIN_PASSWORD)");
    return NKPasswordHasher::weakness(seed.administratorPassword);
}

} // namespace

bool NKDatabaseCreator::create(const NKServerSettings& settings, const NKDatabaseSeed& seed, QString* error)
{
    *error = seedProblem(seed);
    if (!error->isEmpty())
        return false;
    // Opening for writing below would empty an existing file, so this test must come first.
    if (QFileInfo::exists(settings.databasePath)) {
        *error = tr("la base de datos '%1' ya existe").arg(settings.databasePath);
        return false;
    }
    // The file holds password hashes: it is made readable by its owner only
    // before anything is written to it (its journals take its permissions).
    QFile file(settings.databasePath);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
        *error = tr("no se pudo crear '%1': %2").arg(settings.databasePath, file.errorString());
        return false;
    }
    // SQLite takes an empty file as a new database, so the connection below opens the file just
    // made and keeps its permissions.
    file.close();
    const QString connection = QStringLiteral("dolvan-standin-create");
    bool created = false;
    {
        // The inner block ends the life of the QSqlDatabase before removeDatabase(), because Qt
        // warns and leaves queries unusable when a connection is removed while still in use.
        QSqlDatabase database = NKServerDatabase::openConnection(connection, settings.databasePath, error);
        if (database.isOpen()) {
            created = populate(database, settings, seed, error);
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!created) {
        // The empty suffix stands for the database itself; the other two are SQLite's write-ahead
        // log and its shared-memory file. Removing one that does not exist does no harm.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(settings.databasePath + suffix);
        return false;
    }
    qCInfo(lcServer) << "created the database" << settings.databasePath << (seed.demo ? "with demo records" : "");
    return true;
}

bool NKDatabaseCreator::setPassword(const QString& databasePath, const QString& login, const QString& password,
                                    int hashIterations, QString* error)
{
    *error = NKPasswordHasher::weakness(password);
    if (!error->isEmpty())
        return false;
    if (!QFileInfo::exists(databasePath)) {
        *error = tr("la base de datos '%1' no existe").arg(databasePath);
        return false;
    }
    const QString connection = QStringLiteral("dolvan-standin-password");
    bool stored = false;
    {
        QSqlDatabase database = NKServerDatabase::openConnection(connection, databasePath, error);
        if (database.isOpen()) {
            QSqlQuery query(database);
            query.prepare(QStringLiteral("SELECT pkyUser FROM main.accUser WHERE fldLogin = ?"));
            query.addBindValue(login);
            // An executed query without a row leaves `error` empty, and only then is the login
            // reported as unknown; an SQL failure keeps its own text.
            if (exec(query, error) && query.next())
                stored = storePassword(database, query.value(0).toLongLong(), password, hashIterations, error);
            else if (error->isEmpty())
                *error = tr("no existe el usuario '%1'").arg(login);
            query.finish();
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return stored;
}

bool NKDatabaseCreator::storePassword(const QSqlDatabase& database, qint64 userKey, const QString& password,
                                      int hashIterations, QString* error)
{
    QSqlQuery query(database);
    // One statement serves both a first password and a change, provided sysCredential is unique by
    // codUser.
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO sysCredential (codUser, fldPasswordHash, fldChanged) "
                                 "VALUES (?, ?, ?)"));
    query.addBindValue(userKey);
    query.addBindValue(NKPasswordHasher::hash(password, hashIterations));
    query.addBindValue(QDateTime::currentDateTime().toString(Qt::ISODate));
    return exec(query, error);
}
