#ifndef NKSERVERCONNECTION_H
#define NKSERVERCONNECTION_H

#include "NKFrameReader.h"
#include "NKServerSession.h"

#include <QObject>
#include <QPointer>

class NKRequestRouter;
class NKXmlElement;
class QTcpSocket;

// One client connection: reassembles its frames, reads each document,
// answers it through the router, and closes the connection when the client
// sends something that is not a frame, a frame larger than the bound, or a
// document that is not XML. Other connections are not affected.
class DOLVAN_STANDIN_SERVER_EXPORT NKServerConnection : public QObject
{
    Q_OBJECT

public:
    NKServerConnection(int id, QTcpSocket* socket, NKRequestRouter* router, qint64 maxFrameSize,
                       QObject* parent = nullptr);

    int id() const { return m_id; }

signals:
    // A document arrived and is about to be answered; an unreadable one is
    // reported as a null element.
    void documentReceived(int connection, const NKXmlElement& document);
    void closed();

private slots:
    void readFrames();

private:
    bool handle(const QByteArray& document);
    void drop(const QString& reason);

    int m_id;
    QPointer<QTcpSocket> m_socket;
    NKRequestRouter* m_router;
    qint64 m_maxFrameSize;
    NKFrameReader m_reader;
    NKServerSession m_session;
};

#endif // NKSERVERCONNECTION_H
