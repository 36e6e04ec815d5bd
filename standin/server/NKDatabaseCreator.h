#ifndef NKDATABASECREATOR_H
#define NKDATABASECREATOR_H

#include "NKDatabaseSeed.h"
#include "NKServerSettings.h"

#include <QSqlDatabase>

// Makes new server databases and keeps their passwords: the server's own
// tables, every module's tables, one company and its administrator (type 1,
// every right), and for a demo database the demo records. Passwords are
// stored only as salted PBKDF2 hashes.
class DOLVAN_STANDIN_SERVER_EXPORT NKDatabaseCreator
{
public:
    NKDatabaseCreator() = delete;

    // Creates `settings.databasePath`, which must not exist yet. A failed
    // creation leaves no file behind.
    static bool create(const NKServerSettings& settings, const NKDatabaseSeed& seed, QString* error);

    // Sets the password of the user `login` of an existing database.
    static bool setPassword(const QString& databasePath, const QString& login, const QString& password,
                            int hashIterations, QString* error);

    // Stores a new password hash for the user `userKey` on `database`.
    static bool storePassword(const QSqlDatabase& database, qint64 userKey, const QString& password,
                              int hashIterations, QString* error);
};

#endif // NKDATABASECREATOR_H
