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
    write(NKFrameCodec::encode(data.toUtf8(), compressionFactor));
}

void NKTcpClientSocket::writeConfidentialData(const QString& data, int compressionFactor)
{
    NKProtocolTrace::traceWithheld(lcConnector(), "sent", data);
    write(NKFrameCodec::encode(data.toUtf8(), compressionFactor));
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
