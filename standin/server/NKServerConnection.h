#ifndef NKSERVERCONNECTION_H
#define NKSERVERCONNECTION_H

#include "NKFrameReader.h"
#include "NKServerSession.h"
#include "NKServerSettings.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>

class NKConnectionLimits;
class NKRequestRouter;
class NKXmlElement;
class QTcpSocket;
class QTimer;

// One client connection: reassembles its frames, reads each document,
// answers it through the router, and closes the connection when the client
// sends something that is not a frame, a frame or document larger than the
// bounds (much smaller before login), or a document that is not XML; when
// a frame takes too long to arrive whole, or nobody gives the company's
// password or then logs in in time; and
// when its unfinished frame would take the server's connections beyond
// their shared bound. While the client leaves too many answers unread, its
// next frames wait. Other connections are not affected.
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
    // Gives its address's place and its frame's room back to the shared
    // limits, once the connection is closed (or goes).
    void leaveLimits();

signals:
    // A document arrived and is about to be answered; an unreadable one is
    // reported as a null element.
    void documentReceived(int connection, const NKXmlElement& document);
    void closed();

private slots:
    void readFrames();

private:
    bool waitsForFrame();
    bool handle(const QByteArray& document);
    void drop(const QString& reason);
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
    NKFrameReader m_reader;
    NKServerSession m_session;
};

#endif // NKSERVERCONNECTION_H
