#include "NKServerConnection.h"

#include "NKConnectionLimits.h"
#include "NKFrameCodec.h"
#include "NKRequestRouter.h"
#include "NKServerLog.h"
#include "NKXmlElement.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

// The count and length fields before a frame's payload.
constexpr qint64 FrameHeadSize = NKFrameCodec::HeaderSize + 4;

QTimer* singleShot(int milliseconds, QObject* parent)
{
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setInterval(milliseconds);
    return timer;
}

} // namespace

NKServerConnection::NKServerConnection(int id, QTcpSocket* socket, NKRequestRouter* router,
                                       const NKServerSettings& settings, NKConnectionLimits* limits, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_socket(socket)
    , m_address(socket->peerAddress())
    , m_router(router)
    , m_settings(settings)
    , m_limits(limits)
    , m_frameTimer(singleShot(settings.frameTimeoutMs, this))
    , m_loginTimer(singleShot(settings.negotiateTimeoutMs, this))
{
    socket->setParent(this);
    // Qt reads no more from the system than one whole frame: a client that
    // sends faster than it is answered is held back by TCP itself.
    socket->setReadBufferSize(settings.maxFrameSize + FrameHeadSize);
    connect(socket, &QTcpSocket::readyRead, this, &NKServerConnection::readFrames);
    connect(socket, &QTcpSocket::bytesWritten, this, &NKServerConnection::readFrames);
    connect(socket, &QTcpSocket::disconnected, this, &NKServerConnection::closed);
    connect(m_frameTimer, &QTimer::timeout, this,
            [this] { drop(QStringLiteral("a frame did not arrive whole in time")); });
    connect(m_loginTimer, &QTimer::timeout, this, [this] { drop(QStringLiteral("nobody negotiated or logged in in time")); });
    m_loginTimer->start();
}

NKServerConnection::~NKServerConnection()
{
    leaveLimits();
}

void NKServerConnection::leaveLimits()
{
    if (!m_limits)
        return;
    unreserve();
    m_limits->release(m_address);
    m_limits = nullptr;
}

void NKServerConnection::readFrames()
{
    while (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
        if (m_socket->bytesToWrite() > m_settings.maxUnsentReplies)
            return; // read on once the client has taken its answers
        m_reader.setMaxDocumentSize(m_session.isLoggedIn() ? m_settings.maxDocumentSize
                                                           : m_settings.maxLoginDocumentSize);
        QByteArray document;
        switch (m_reader.read(m_socket, &document)) {
        case NKFrameReader::Result::Incomplete:
            if (!waitsForFrame())
                return;
            if (m_reader.pendingFrameSize() == 0 && m_socket->bytesAvailable() == 0)
                m_frameTimer->stop();
            else if (!m_frameTimer->isActive())
                m_frameTimer->start();
            return;
        case NKFrameReader::Result::Invalid:
            drop(m_reader.error());
            return;
        case NKFrameReader::Result::Document:
            unreserve();
            m_frameTimer->stop();
            if (!handle(document))
                return;
            break;
        }
    }
}

// Room for the frame being received, within this connection's bound and
// the bound of all connections together.
bool NKServerConnection::waitsForFrame()
{
    const qint64 pending = m_reader.pendingFrameSize();
    if (pending > m_settings.maxFrameSize) {
        drop(QStringLiteral("a frame of %1 bytes is larger than allowed").arg(pending));
        return false;
    }
    if (pending == m_reserved)
        return true;
    unreserve();
    if (!m_limits || !m_limits->reserve(pending)) {
        drop(QStringLiteral("the unfinished frames of all clients would exceed %1 bytes")
                 .arg(m_settings.maxUnfinishedFrames));
        return false;
    }
    m_reserved = pending;
    return true;
}

void NKServerConnection::unreserve()
{
    if (m_limits)
        m_limits->unreserve(m_reserved);
    m_reserved = 0;
}

bool NKServerConnection::handle(const QByteArray& document)
{
    if (document.isEmpty()) {
        drop(QStringLiteral("a frame did not decompress"));
        return false;
    }
    QString error;
    const NKXmlElement parsed = NKXmlElement::parse(document, &error);
    emit documentReceived(m_id, parsed);
    if (parsed.isNull()) {
        drop(QStringLiteral("malformed document: %1").arg(error));
        return false;
    }

    NKRequestRouter::Outcome outcome = m_router->route(&m_session, parsed);
    if (!m_socket)
        return false;
    if (m_session.isLoggedIn()) {
        m_loginTimer->stop();
    } else if (m_session.isNegotiated() && m_loginTimer->interval() != m_settings.loginTimeoutMs) {
        m_loginTimer->start(m_settings.loginTimeoutMs);
    }
    for (NKReply& reply : outcome.replies)
        m_socket->write(reply.takeFrame(m_session.compressionLevel()));
    if (outcome.close) {
        qCInfo(lcServer) << "closing connection" << m_id << "after too many failed logins";
        m_socket->disconnectFromHost();
        return false;
    }
    return true;
}

void NKServerConnection::drop(const QString& reason)
{
    qCWarning(lcServer) << "closing connection" << m_id << "from" << m_address.toString() << ":" << reason;
    unreserve();
    m_frameTimer->stop();
    m_loginTimer->stop();
    if (m_socket)
        m_socket->abort();
    emit closed();
}
