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
    // Largest document (decompressed) accepted from a logged-in client: the
    // largest real save fits; reading one costs some ten times its size.
    qint64 maxDocumentSize = 16 * 1024 * 1024;
    // Largest document accepted before login (negotiation, login, updates).
    qint64 maxLoginDocumentSize = 64 * 1024;
    // Largest frame accepted from a client, in bytes.
    qint64 maxFrameSize = 17 * 1024 * 1024;
    // Bytes of unfinished frames that all connections may hold together.
    qint64 maxUnfinishedFrames = 256 * 1024 * 1024;
    // Bytes of answers a client has not read yet after which the server
    // reads nothing more from it until it does.
    qint64 maxUnsentReplies = 32 * 1024 * 1024;
    int maxConnections = 200;
    // Connections one address may hold at once.
    int maxConnectionsPerAddress = 32;
    // How long a frame may take from its first byte to its last.
    int frameTimeoutMs = 30000;
    // How long a connection may stay without the company's password (the
    // client gives it as it connects), and then (the user may be typing
    // his) without a logged-in user.
    int negotiateTimeoutMs = 5000;
    int loginTimeoutMs = 15 * 60 * 1000;
    // How long one client fragment may run before it is interrupted.
    int queryTimeLimitMs = 15000;
    // Failed logins (or company passwords) after which a connection is closed.
    int maxLoginFailures = 5;
    // Failed logins (or company passwords) of one user's name, or from one
    // address, on any connections, after which each further try waits:
    // loginDelayMs after the next failure, twice as long after each more,
    // at most maxLoginDelayMs. A successful login forgets them.
    int loginFailuresBeforeDelay = 3;
    int loginDelayMs = 1000;
    int maxLoginDelayMs = 60000;
    // Files larger than this are not offered by RequestUpdate.
    qint64 maxUpdateFileSize = 32 * 1024 * 1024;
    // PBKDF2 iterations of the password hashes made from now on.
    int hashIterations = NKPasswordHasher::DefaultIterations;
};

#endif // NKSERVERSETTINGS_H
