#ifndef NKSERVERCONNECTION_H
#define NKSERVERCONNECTION_H

#include "NKFrameReader.h"
#include "NKServerSession.h"
#include "NKServerSettings.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>

class NKConnectionLimits;
class NKRequestRouter;
class NKXmlElement;
class QTcpSocket;
class QTimer;

// One client connection: reassembles its frames, and when one is whole
// waits for its turn (documentWaiting) to have it read and answered through
// the router, one document a turn, so that no connection holds the server
// for the others. It closes the connection when the client sends something
// that is not a frame, a frame or document larger than the bounds (much
// smaller before login), or a document that is not XML; when a frame takes
// too long to arrive whole, or nobody gives the company's password or then
// logs in in time; and when what it holds of frames not yet answered would
// take the server's connections beyond their shared bound. While the client
// leaves too many answers unread, its next frames wait. Other connections
// are not affected.
class DOLVAN_STANDIN_SERVER_EXPORT NKServerConnection : public QObject
{
    Q_OBJECT

public:
    // The connection takes the socket; `limits` (shared by every connection
    // of the server) must have admitted its address and outlive it.
    NKServerConnection(int id, QTcpSocket* socket, NKRequestRouter* router, const NKServerSettings& settings,
                       NKConnectionLimits* limits, QObject* parent = nullptr);
    ~NKServerConnection() override;

    int id() const { return m_id; }
    QHostAddress address() const { return m_address; }
    // Whether nobody logged in on it: what may give way to a new peer when
    // the server is full, those without the company's password first.
    bool isLoggedIn() const { return m_session.isLoggedIn(); }
    bool isNegotiated() const { return m_session.isNegotiated(); }
    // Milliseconds since it last received anything.
    qint64 idleTime() const { return m_lastReceived.elapsed(); }

    // Reads on to its next whole frame, unless one already waits.
    void readFrames();
    bool hasWaitingDocument() const { return m_waiting; }
    // Whether it holds what its client sent and nobody answered yet.
    bool holdsInput() const;
    // The socket's descriptor, to ask the system what arrived unread.
    qintptr descriptor() const;
    // Reads and answers the document that waits for its turn.
    void answerWaiting();
    // Closes it to make room for another peer.
    void evict();
    // Gives its address's place and its buffered bytes back to the shared
    // limits, once the connection is closed (or goes).
    void leaveLimits();

signals:
    // A whole document waits for its turn.
    void documentWaiting(NKServerConnection* connection);
    // A document arrived and is about to be answered; an unreadable one is
    // reported as a null element.
    void documentReceived(int connection, const NKXmlElement& document);
    void closed();

private slots:
    void receive();

private:
    // The largest frame it may send now: before login, what a login needs.
    qint64 frameCeiling() const;
    bool fitsFrame();
    // Holds what has arrived and waits in the shared bound.
    bool reserveArrived();
    void handle(const QByteArray& document);
    void drop(const QString& reason);
    // Stops the deadline to log in while a document waits for its turn.
    void pauseLoginDeadline();
    void unreserve();

    int m_id;
    QPointer<QTcpSocket> m_socket;
    QHostAddress m_address;
    NKRequestRouter* m_router;
    const NKServerSettings& m_settings;
    NKConnectionLimits* m_limits;
    qint64 m_reserved = 0;
    QTimer* m_frameTimer;
    QTimer* m_loginTimer;
    // What was left of the deadline to log in when a document began to
    // wait for its turn (-1: it was not running); the wait does not count.
    int m_loginLeftMs = -1;
    // Whether the time to log in after negotiating has begun.
    bool m_loginWindowOpen = false;
    NKFrameReader m_reader;
    NKServerSession m_session;
    QElapsedTimer m_lastReceived;
    bool m_waiting = false;
    QByteArray m_waitingDocument;
};

#endif // NKSERVERCONNECTION_H
