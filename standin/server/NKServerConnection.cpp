#include "NKServerConnection.h"

#include "NKConnectionLimits.h"
#include "NKFrameCodec.h"
#include "NKRequestRouter.h"
#include "NKServerLog.h"
#include "NKXmlElement.h"

#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace {

// The count and length fields before a frame's payload.
constexpr qint64 FrameHeadSize = NKFrameCodec::HeaderSize + 4;

// The most a document of `size` bytes takes compressed, when it does not
// compress at all (zlib's own bound, with room to spare).
qint64 compressedBound(qint64 size)
{
    return size + size / 1000 + 64;
}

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
    // Answers go out as soon as they are written: each request is answered
    // in a turn of its own, and two answers in a row must not wait for the
    // client to acknowledge the first.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_session.setPeerAddress(m_address);
    // Qt reads no more from the system than one whole frame: a client that
    // sends faster than it is answered is held back by TCP itself.
    socket->setReadBufferSize(frameCeiling() + FrameHeadSize);
    connect(socket, &QTcpSocket::readyRead, this, &NKServerConnection::receive);
    connect(socket, &QTcpSocket::bytesWritten, this, &NKServerConnection::readFrames);
    connect(socket, &QTcpSocket::disconnected, this, &NKServerConnection::closed);
    connect(m_frameTimer, &QTimer::timeout, this,
            [this] { drop(QStringLiteral("a frame did not arrive whole in time")); });
    connect(m_loginTimer, &QTimer::timeout, this, [this] { drop(QStringLiteral("nobody negotiated or logged in in time")); });
    m_loginTimer->start();
    m_lastReceived.start();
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

void NKServerConnection::receive()
{
    m_lastReceived.restart();
    readFrames();
}

void NKServerConnection::readFrames()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // While the client leaves its answers unread, or a document waits for
    // its turn, nothing more is taken.
    if (!m_waiting && m_socket->bytesToWrite() <= m_settings.maxUnsentReplies) {
        m_reader.setMaxDocumentSize(m_session.isLoggedIn() ? m_settings.maxDocumentSize
                                                           : m_settings.maxLoginDocumentSize);
        switch (m_reader.read(m_socket, &m_waitingDocument)) {
        case NKFrameReader::Result::Incomplete:
            if (!fitsFrame())
                return;
            if (m_reader.pendingFrameSize() == 0 && m_socket->bytesAvailable() == 0)
                m_frameTimer->stop();
            else if (!m_frameTimer->isActive())
                m_frameTimer->start();
            break;
        case NKFrameReader::Result::Invalid:
            drop(m_reader.error());
            return;
        case NKFrameReader::Result::Document:
            m_frameTimer->stop();
            m_waiting = true;
            pauseLoginDeadline();
            break;
        }
    }
    if (reserveArrived() && m_waiting)
        emit documentWaiting(this);
}

bool NKServerConnection::holdsInput() const
{
    return m_waiting || (m_socket && m_socket->bytesAvailable() > 0);
}

qintptr NKServerConnection::descriptor() const
{
    return m_socket ? m_socket->socketDescriptor() : -1;
}

qint64 NKServerConnection::frameCeiling() const
{
    if (m_session.isLoggedIn())
        return m_settings.maxFrameSize;
    return qMin(m_settings.maxFrameSize, compressedBound(m_settings.maxLoginDocumentSize) + FrameHeadSize);
}

bool NKServerConnection::fitsFrame()
{
    const qint64 pending = m_reader.pendingFrameSize();
    if (pending <= frameCeiling())
        return true;
    drop(QStringLiteral("a frame of %1 bytes is larger than the %2 allowed").arg(pending).arg(frameCeiling()));
    return false;
}

// The bytes it holds unread count against the bound of all connections
// together as they arrive, never as a frame announces them: a peer that
// announces much and sends little holds little.
bool NKServerConnection::reserveArrived()
{
    const qint64 held = m_socket->bytesAvailable();
    if (held <= m_reserved) {
        if (m_limits)
            m_limits->unreserve(m_reserved - held);
        m_reserved = held;
        return true;
    }
    if (!m_limits || !m_limits->reserve(held - m_reserved)) {
        drop(QStringLiteral("the unfinished frames of all clients would exceed %1 bytes")
                 .arg(m_settings.maxUnfinishedFrames));
        return false;
    }
    m_reserved = held;
    return true;
}

void NKServerConnection::unreserve()
{
    if (m_limits)
        m_limits->unreserve(m_reserved);
    m_reserved = 0;
}

void NKServerConnection::answerWaiting()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    handle(std::exchange(m_waitingDocument, QByteArray()));
}

void NKServerConnection::evict()
{
    drop(QStringLiteral("its place goes to a new peer"));
}

void NKServerConnection::handle(const QByteArray& document)
{
    if (document.isEmpty()) {
        drop(QStringLiteral("a frame did not decompress"));
        return;
    }
    QString error;
    const NKXmlElement parsed = NKXmlElement::parse(document, &error);
    emit documentReceived(m_id, parsed);
    if (parsed.isNull()) {
        drop(QStringLiteral("malformed document: %1").arg(error));
        return;
    }

    NKRequestRouter::Outcome outcome = m_router->route(&m_session, parsed);
    if (!m_socket)
        return;
    if (m_session.isLoggedIn()) {
        m_loginTimer->stop();
        m_socket->setReadBufferSize(frameCeiling() + FrameHeadSize);
    } else if (m_session.isNegotiated() && !m_loginWindowOpen) {
        m_loginWindowOpen = true;
        m_loginTimer->start(m_settings.loginTimeoutMs);
    } else if (m_loginLeftMs >= 0) {
        m_loginTimer->start(m_loginLeftMs);
    }
    m_loginLeftMs = -1;
    for (NKReply& reply : outcome.replies)
        m_socket->write(reply.takeFrame(m_session.compressionLevel()));
    if (outcome.close) {
        qCInfo(lcServer) << "closing connection" << m_id << "after too many failed logins";
        m_socket->disconnectFromHost();
    }
}

void NKServerConnection::pauseLoginDeadline()
{
    if (!m_loginTimer->isActive())
        return;
    m_loginLeftMs = qMax(0, m_loginTimer->remainingTime());
    m_loginTimer->stop();
}

void NKServerConnection::drop(const QString& reason)
{
    qCWarning(lcServer) << "closing connection" << m_id << "from" << m_address.toString() << ":" << reason;
    unreserve();
    m_waiting = false;
    m_waitingDocument.clear();
    m_frameTimer->stop();
    m_loginTimer->stop();
    if (m_socket)
        m_socket->abort();
    emit closed();
}
