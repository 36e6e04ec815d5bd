#include "NKServerConnection.h"

#include "NKFrameCodec.h"
#include "NKRequestRouter.h"
#include "NKServerLog.h"
#include "NKXmlElement.h"

#include <QTcpSocket>

#include <utility>

NKServerConnection::NKServerConnection(int id, QTcpSocket* socket, NKRequestRouter* router, qint64 maxFrameSize,
                                       QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_socket(socket)
    , m_router(router)
    , m_maxFrameSize(maxFrameSize)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &NKServerConnection::readFrames);
    connect(socket, &QTcpSocket::disconnected, this, &NKServerConnection::closed);
}

void NKServerConnection::readFrames()
{
    while (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
        QByteArray document;
        switch (m_reader.read(m_socket, &document)) {
        case NKFrameReader::Result::Incomplete:
            if (m_reader.pendingFrameSize() > m_maxFrameSize)
                drop(QStringLiteral("a frame of %1 bytes is larger than allowed").arg(m_reader.pendingFrameSize()));
            return;
        case NKFrameReader::Result::Invalid:
            drop(m_reader.error());
            return;
        case NKFrameReader::Result::Document:
            if (!handle(document))
                return;
            break;
        }
    }
}

bool NKServerConnection::handle(const QByteArray& document)
{
    if (document.isEmpty()) {
        drop(QStringLiteral("a frame did not decompress"));
        return false;
    }
    QString error;
    const NKXmlElement parsed = NKXmlElement::parse(QString::fromUtf8(document), &error);
    emit documentReceived(m_id, parsed);
    if (parsed.isNull()) {
        drop(QStringLiteral("malformed document: %1").arg(error));
        return false;
    }

    NKRequestRouter::Outcome outcome = m_router->route(&m_session, parsed);
    if (!m_socket)
        return false;
    for (QString& reply : outcome.replies) {
        // A large answer leaves memory as soon as it is framed.
        const QByteArray frame = NKFrameCodec::encodeText(std::exchange(reply, QString()),
                                                          m_session.compressionLevel());
        m_socket->write(frame);
    }
    if (outcome.close) {
        qCInfo(lcServer) << "closing connection" << m_id << "after too many failed logins";
        m_socket->disconnectFromHost();
        return false;
    }
    return true;
}

void NKServerConnection::drop(const QString& reason)
{
    qCWarning(lcServer) << "closing connection" << m_id << "from"
                        << (m_socket ? m_socket->peerAddress().toString() : QString()) << ":" << reason;
    if (m_socket)
        m_socket->abort();
    emit closed();
}
