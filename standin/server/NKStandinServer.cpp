/*
 * Accepts clients and keeps their connections, the database and the objects they share on one
 * thread. Starting builds the database first, since the router works on it, and listens last;
 * stopping closes the listener, then the connections, then what they use. A new socket has to pass
 * the server's limit and its address's limit, either of which may cost another connection its
 * place. Documents that arrive are redacted before they reach the recorder, the log or the signal.
 */
#include "NKStandinServer.h"

#include "NKConnectionLimits.h"
#include "NKDocumentRecorder.h"
#include "NKDocumentRedactor.h"
#include "NKRequestRouter.h"
#include "NKRequestTurns.h"
#include "NKServerConnection.h"
#include "NKServerDatabase.h"
#include "NKServerLog.h"
#include "NKSocketPoll.h"
#include "NKXmlElement.h"

#include <QMetaMethod>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

NKStandinServer::NKStandinServer(const NKServerSettings& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
}

NKStandinServer::~NKStandinServer()
{
    // Left to the QObject base, the listener would be deleted only after the unique_ptr members it
    // was used with are gone.
    stop();
}

bool NKStandinServer::start(QString* error)
{
    // Starting again is a restart; stop copes with a server that has nothing running.
    stop();
    m_database = std::make_unique<NKServerDatabase>(m_settings);
    if (!m_database->open(error)) {
        m_database.reset();
        return false;
    }
    m_router = std::make_unique<NKRequestRouter>(m_database.get(), m_settings);
    m_recorder = std::make_unique<NKDocumentRecorder>(m_settings.recordFolder);
    m_limits = std::make_unique<NKConnectionLimits>(m_settings.maxConnectionsPerAddress, m_settings.maxUnfinishedFrames);
    m_turns = new NKRequestTurns(
        [this](const NKServerConnection* current) { return othersSent(current); }, this);
    m_listener = new QTcpServer(this);
    m_listener->setMaxPendingConnections(m_settings.maxConnections);
    connect(m_listener, &QTcpServer::newConnection, this, &NKStandinServer::acceptConnections);
    // Comes after everything a connection needs has been built, as a peer can arrive once this
    // succeeds.
    if (!m_listener->listen(m_settings.address, m_settings.port)) {
        *error = tr("no se puede escuchar en %1:%2: %3")
                     .arg(m_settings.address.toString())
                     .arg(m_settings.port)
                     .arg(m_listener->errorString());
        // The error text was taken from the listener first, because stop deletes it.
        stop();
        return false;
    }
    // Logs the real port, which differs from the setting when that is 0 and the system chooses
    // one.
    qCInfo(lcServer) << "listening on" << m_settings.address.toString() << m_listener->serverPort();
    return true;
}

void NKStandinServer::stop()
{
    if (m_listener) {
        m_listener->close();
        delete m_listener;
        m_listener = nullptr;
    }
    // The set is emptied before the connections are deleted, so a closed signal sent meanwhile
    // finds nothing in forget and no connection is deleted twice.
    const QSet<NKServerConnection*> connections = m_connections;
    m_connections.clear();
    // Connections hold pointers to the router and the limits, so they go before both.
    qDeleteAll(connections);
    delete m_turns;
    m_turns = nullptr;
    m_limits.reset();
    m_router.reset();
    m_recorder.reset();
    if (m_database)
        m_database->close();
    m_database.reset();
}

quint16 NKStandinServer::port() const
{
    return m_listener ? m_listener->serverPort() : 0;
}

void NKStandinServer::acceptConnections()
{
    // One newConnection signal may stand for several waiting peers, so the queue is drained.
    while (QTcpSocket* socket = m_listener->nextPendingConnection()) {
        const QHostAddress address = socket->peerAddress();
        if (m_connections.size() >= m_settings.maxConnections && !makeRoom(nullptr)) {
            qCWarning(lcServer) << "refused a connection: too many clients";
            socket->abort();
            // The socket belongs to the listener and would otherwise stay until the server stops.
            socket->deleteLater();
            continue;
        }
        // When the address is full, one of its own connections is evicted and the limits are asked
        // again; other addresses lose nothing here.
        if (!m_limits->admit(address) && !(makeRoom(&address) && m_limits->admit(address))) {
            qCWarning(lcServer) << "refused a connection: too many from" << address.toString();
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Numbers start at 1 and continue across a restart, as stop does not reset the counter.
        auto* connection = new NKServerConnection(++m_nextConnection, socket, m_router.get(), m_settings,
                                                  m_limits.get(), this);
        m_connections.insert(connection);
        connect(connection, &NKServerConnection::documentReceived, this, &NKStandinServer::report);
        connect(connection, &NKServerConnection::documentWaiting, m_turns, &NKRequestTurns::queue);
        connect(connection, &NKServerConnection::closed, this, [this, connection] { forget(connection); });
    }
}

bool NKStandinServer::othersSent(const NKServerConnection* current) const
{
    // A peer waiting to be accepted makes the listening socket readable, so it is polled along
    // with the clients.
    QVector<qintptr> descriptors{m_listener->socketDescriptor()};
    for (const NKServerConnection* connection : qAsConst(m_connections)) {
        if (connection == current)
            continue;
        // Input a connection already holds may no longer show on its socket, so it is asked before
        // the poll.
        if (connection->holdsInput())
            return true;
        descriptors.append(connection->descriptor());
    }
    return NKSocketPoll::anyReadable(descriptors);
}

bool NKStandinServer::makeRoom(const QHostAddress* address)
{
    // Those without the company's password go first, then the idlest.
    const auto rank = [](const NKServerConnection* connection) {
        // Pairs compare their first part first: a connection not negotiated and idle for 5 ranks
        // above a negotiated one idle for 900, and is evicted before it.
        return std::make_pair(!connection->isNegotiated(), connection->idleTime());
    };
    NKServerConnection* idlest = nullptr;
    for (NKServerConnection* connection : qAsConst(m_connections)) {
        if (connection->isLoggedIn() || (address && connection->address() != *address))
            continue;
        // On equal rank the one found first stays, and a QSet has no fixed order.
        if (!idlest || rank(connection) > rank(idlest))
            idlest = connection;
    }
    if (!idlest)
        return false;
    idlest->evict();
    return true;
}

void NKStandinServer::report(int connection, const NKXmlElement& document)
{
    const bool traced = lcServer().isDebugEnabled();
    // Redacting is skipped when there is no recorder, debug log or receiver to use the result.
    if (!m_recorder->isEnabled() && !traced && !isSignalConnected(QMetaMethod::fromSignal(&NKStandinServer::documentReceived)))
        return;
    const QString redacted = document.isNull() ? tr("(documento no válido)")
                                               : NKDocumentRedactor::redacted(document, m_database->catalog());
    m_recorder->record(connection, document.name(), redacted);
    qCDebug(lcServer).noquote() << "received on connection" << connection << ":" << redacted;
    emit documentReceived(redacted);
}

void NKStandinServer::forget(NKServerConnection* connection)
{
    // Removal succeeds once per connection, so a repeated closed signal does nothing.
    if (m_connections.remove(connection)) {
        m_turns->forget(connection);
        // Gives its place back now, not when the event loop gets to the deletion.
        connection->leaveLimits();
        // Deferred because this runs inside a signal of the connection itself.
        connection->deleteLater();
    }
}
