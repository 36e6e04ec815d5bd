#ifndef NKSERVERSETTINGS_H
#define NKSERVERSETTINGS_H

#include "NKPasswordHasher.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

// How one stand-in server runs: where its database is, where it listens and
// the bounds it keeps to.
struct NKServerSettings
{
    // The SQLite database file; it must exist (see NKDatabaseCreator).
    QString databasePath;
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    // 0 picks a free port (tests); NKStandinServer::port() tells which.
    quint16 port = 6660;
    // Folder whose files RequestUpdate offers; empty: no updates.
    QString updatesFolder;
    // Folder that receives every received document, redacted; empty: off.
    QString recordFolder;
    // Folders of further module files (*.sql), applied after the built-in
    // modules; tests add their own tables this way.
    QStringList moduleFolders;
    // Largest frame accepted from a client, in bytes.
    qint64 maxFrameSize = 64 * 1024 * 1024;
    int maxConnections = 200;
    // How long one client fragment may run before it is interrupted.
    int queryTimeLimitMs = 15000;
    // Failed logins after which a connection is closed.
    int maxLoginFailures = 5;
    // Files larger than this are not offered by RequestUpdate.
    qint64 maxUpdateFileSize = 32 * 1024 * 1024;
    // PBKDF2 iterations of the password hashes made from now on.
    int hashIterations = NKPasswordHasher::DefaultIterations;
};

#endif // NKSERVERSETTINGS_H
