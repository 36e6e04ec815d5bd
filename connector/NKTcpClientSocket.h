#ifndef NKTCPCLIENTSOCKET_H
#define NKTCPCLIENTSOCKET_H

#include "DolvanConnectorGlobal.h"
#include "NKFrameReader.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QTcpSocket>

// The one connection between the client and the application server. It
// carries whole XML documents, each compressed and framed, in both directions.
class DOLVAN_CONNECTOR_EXPORT NKTcpClientSocket : public QTcpSocket
{
    Q_OBJECT

public:
    explicit NKTcpClientSocket(QObject* parent = nullptr);

    // Compression level of the connection-opening document, whatever the
    // configured level.
    static constexpr int NegotiationCompressionLevel = 3;
    // How long a connection attempt may block.
    static constexpr int ConnectTimeoutMs = 4000;

public slots:
    // Drops any open connection, connects to host:port and sends the
    // negotiation document once connected.
    void connectToServer(const QString& host, const QString& port, const QString& negotiateXML);
    // Frames one document at the given compression level and writes it.
    void writeData(const QString& data, int compressionFactor);
    // The same for a document that carries a secret (a session token): the
    // trace names its root element only.
    void writeConfidentialData(const QString& data, int compressionFactor);

signals:
    // One whole document received from the server.
    void requestArrived(QString xmlString);

protected slots:
    void readData();

private:
    void send(const QByteArray& frame);
    void flushBeforeWaiting();

    NKFrameReader m_reader;
    QPointer<QAbstractEventDispatcher> m_flushingLoop;
    QMetaObject::Connection m_flushing;
};

#endif // NKTCPCLIENTSOCKET_H
