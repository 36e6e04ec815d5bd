#include "NKTcpClientSocket.h"

#include "NKConnectorLog.h"
#include "NKDocumentBounds.h"
#include "NKFrameCodec.h"
#include "NKProtocolTrace.h"

NKTcpClientSocket::NKTcpClientSocket(QObject* parent)
    : QTcpSocket(parent)
{
    connect(this, &QTcpSocket::readyRead, this, &NKTcpClientSocket::readData);
}

void NKTcpClientSocket::connectToServer(const QString& host, const QString& port,
                                        const QString& negotiateXML)
{
    disconnectFromHost();
    if (state() != UnconnectedState)
        abort();
    m_reader.reset();

    connectToHost(host, port.toUShort(), ReadWrite, AnyIPProtocol);
    if (!waitForConnected(ConnectTimeoutMs)) {
        qCInfo(lcConnector) << "could not connect to" << host << port << ":" << errorString();
        return;
    }
    writeData(negotiateXML, NegotiationCompressionLevel);
}

void NKTcpClientSocket::writeData(const QString& data, int compressionFactor)
{
    NKProtocolTrace::trace(lcConnector(), "sent", data);
    send(NKFrameCodec::encode(data.toUtf8(), compressionFactor));
}

void NKTcpClientSocket::writeConfidentialData(const QString& data, int compressionFactor)
{
    NKProtocolTrace::traceWithheld(lcConnector(), "sent", data);
    send(NKFrameCodec::encode(data.toUtf8(), compressionFactor));
}

void NKTcpClientSocket::send(const QByteArray& frame)
{
    write(frame);
    // The documents written in one turn of the event loop go to the system
    // together as the loop is about to wait (for their answers, mostly),
    // rather than in a turn of their own once a poll finds the socket
    // writable. Whatever is left then goes when the socket can take it.
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(thread());
    if (loop == m_flushingLoop)
        return;
    disconnect(m_flushing);
    m_flushingLoop = loop;
    if (loop)
        m_flushing = connect(loop, &QAbstractEventDispatcher::aboutToBlock, this,
                             &NKTcpClientSocket::flushBeforeWaiting);
}

void NKTcpClientSocket::flushBeforeWaiting()
{
    if (bytesToWrite() > 0)
        flush();
}

void NKTcpClientSocket::readData()
{
    QByteArray document;
    for (;;) {
        switch (m_reader.read(this, &document)) {
        case NKFrameReader::Result::Incomplete:
            return;
        case NKFrameReader::Result::Invalid:
            qCWarning(lcConnector) << "closing the connection:" << m_reader.error();
            abort();
            return;
        case NKFrameReader::Result::Document: {
            if (!NKDocumentBounds::attributesWithinBound(document)) {
                qCWarning(lcConnector) << "closing the connection: a document declares a document type or has a tag"
                                       << "with more than" << NKDocumentBounds::MaxAttributes << "attributes";
                abort();
                return;
            }
            const QString text = QString::fromUtf8(document);
            // The bytes go before the document is handled: a large reply
            // is held in one encoding, not two.
            document = QByteArray();
            NKProtocolTrace::trace(lcConnector(), "received", text);
            emit requestArrived(text);
            break;
        }
        }
    }
}
