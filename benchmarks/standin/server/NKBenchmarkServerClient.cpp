/*
 * Talks to the server over one TCP socket without an event loop, blocking in Qt's wait calls.
 * Logging in is two exchanges, negotiation and then authentication, and has to succeed before
 * other requests are sent. An exchange writes bytes that are already framed, then collects whole
 * frames through a reader that remembers the pending frame's size between calls. Frames stay
 * compressed until a caller asks for their document.
 */
#include "NKBenchmarkServerClient.h"

#include "NKFrameCodec.h"
#include "NKFrameReader.h"

#include <QHostAddress>
#include <QtEndian>

NKBenchmarkServerClient::NKBenchmarkServerClient(quint16 port)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
}

bool NKBenchmarkServerClient::logIn(const QString& company, const QString& login, const QString& password)
{
    if (!m_socket.waitForConnected(10000))
        return false;
    // The answer is dropped, but it must be read here: left in the socket, it would be taken for
    // the answer to Authenticate.
    exchange(frame(QStringLiteral("<NegotiateConnection><Company>%1</Company><CompanyPassword/>"
                                  "<CompressionFactor>%2</CompressionFactor></NegotiateConnection>")
                       .arg(company)
                       .arg(ClientLevel),
                   NegotiationLevel),
             1);
    const QByteArrayList answers =
        exchange(frame(QStringLiteral("<Authenticate><Login>%1</Login><Password>%2</Password></Authenticate>")
                           .arg(login, password)),
                 1);
    return answers.size() == 1 && document(answers.first()).contains(QStringLiteral("<Status>1</Status>"));
}

QByteArray NKBenchmarkServerClient::frame(const QString& request, int level)
{
    return NKFrameCodec::encode(request.toUtf8(), level);
}

QByteArrayList NKBenchmarkServerClient::exchange(const QByteArray& request, int answers)
{
    m_socket.write(request);
    QByteArrayList frames;
    while (frames.size() < answers) {
        // Buffered frames are taken before waiting, since the wait is for new bytes only. A
        // timeout or disconnection ends the loop with fewer frames than asked.
        if (!readFrame(&frames) && !m_socket.waitForReadyRead(120000))
            break;
    }
    return frames;
}

QString NKBenchmarkServerClient::document(const QByteArray& frame)
{
    return QString::fromUtf8(NKFrameReader::decode(frame));
}

bool NKBenchmarkServerClient::readFrame(QByteArrayList* frames)
{
    if (m_frameSize == 0) {
        if (m_socket.bytesAvailable() < NKFrameCodec::HeaderSize)
            return false;
        char header[NKFrameCodec::HeaderSize];
        m_socket.peek(header, sizeof header);
        // Peeking leaves the header in the socket, so the size counts header and payload together.
        m_frameSize = NKFrameCodec::HeaderSize + qFromBigEndian<qint64>(header);
    }
    if (m_socket.bytesAvailable() < m_frameSize)
        return false;
    frames->append(m_socket.read(m_frameSize));
    m_frameSize = 0;
    return true;
}
