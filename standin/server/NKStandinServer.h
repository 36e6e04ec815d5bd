#ifndef NKSTANDINSERVER_H
#define NKSTANDINSERVER_H

#include "NKServerSettings.h"

#include <QHostAddress>
#include <QObject>
#include <QSet>

#include <memory>

class NKConnectionLimits;
class NKDocumentRecorder;
class NKRequestRouter;
class NKRequestTurns;
class NKServerConnection;
class NKServerDatabase;
class NKXmlElement;
class QTcpServer;

// The stand-in application server: listens on its address (127.0.0.1 and
// port 6660 unless set otherwise), serves any number of clients at once on
// the thread it was started on, one request of each in turn, and stores
// everything in its SQLite file. A client that sends something unreadable
// loses its own connection only. When the server, or a client's address,
// holds all the connections it may, a new peer takes the place of the one
// that has waited longest without logging in (without the company's
// password first); clients that logged in are never put out.
class DOLVAN_STANDIN_SERVER_EXPORT NKStandinServer : public QObject
{
    Q_OBJECT

public:
    explicit NKStandinServer(const NKServerSettings& settings, QObject* parent = nullptr);
    ~NKStandinServer() override;

    // Opens the database and starts listening; false with `error` set when
    // either fails.
    bool start(QString* error);
    // Closes every connection and the database.
    void stop();

    // The port it listens on, 0 when it does not.
    quint16 port() const;

signals:
    // A document arrived on some connection, with its secrets masked.
    void documentReceived(const QString& redactedDocument);

private slots:
    void acceptConnections();
    void report(int connection, const NKXmlElement& document);

private:
    void forget(NKServerConnection* connection);
    // Whether a new peer (from `address` when given) may be admitted once
    // the idlest connection without a logged-in user makes room; false
    // when there is none.
    bool makeRoom(const QHostAddress* address);
    // Whether a peer other than `current` sent what nobody read yet, or a
    // new one waits to be let in.
    bool othersSent(const NKServerConnection* current) const;

    NKServerSettings m_settings;
    QTcpServer* m_listener = nullptr;
    std::unique_ptr<NKServerDatabase> m_database;
    std::unique_ptr<NKRequestRouter> m_router;
    std::unique_ptr<NKDocumentRecorder> m_recorder;
    std::unique_ptr<NKConnectionLimits> m_limits;
    NKRequestTurns* m_turns = nullptr;
    QSet<NKServerConnection*> m_connections;
    int m_nextConnection = 0;
};

#endif // NKSTANDINSERVER_H
