#ifndef NKCLIENTUPDATEDRIVER_H
#define NKCLIENTUPDATEDRIVER_H

#include "DolvanConnectorGlobal.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>

class NKClientUpdater;
class NKTcpClientSocket;

// Runs one update between the update dialog and the server connection: it
// sends the dialog's request, hands it every file the server answers and, at
// the end of the answers, writes the list file and enables the installation.
// The connection must be open (and the session accepted by the server) before
// start() is called.
class DOLVAN_CONNECTOR_EXPORT NKClientUpdateDriver : public QObject
{
    Q_OBJECT

public:
    NKClientUpdateDriver(NKTcpClientSocket* socket, NKClientUpdater* updater, int compressionFactor,
                         QObject* parent = nullptr);

    bool isRunning() const { return m_running; }

public slots:
    // Lists the installed files of the dialog's application folder and asks
    // the server for what is newer.
    void start();

signals:
    // The server's answers have ended (or the connection dropped first);
    // `installable` when the list file was written and install enabled.
    void finished(bool installable);

private slots:
    void sendRequest(const QString& requestXML);
    void processDocument(const QString& document);
    void connectionStateChanged(QAbstractSocket::SocketState state);

private:
    void finish(bool installable, const QString& message);

    QPointer<NKTcpClientSocket> m_socket;
    QPointer<NKClientUpdater> m_updater;
    int m_compressionFactor;
    int m_filesReceived = 0;
    bool m_running = false;
};

#endif // NKCLIENTUPDATEDRIVER_H
