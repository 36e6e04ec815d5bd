/*
 * Drives a server living on another thread through blocking queued calls, so start and stop return
 * only once the server has carried them out. They must therefore be called from a different thread
 * than the server's, or they would wait for themselves.
 */
#include "NKStandinServerRunner.h"

#include "NKStandinServer.h"

#include <QMetaMethod>

NKStandinServerRunner::NKStandinServerRunner(const NKServerSettings& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    m_thread.setObjectName(QStringLiteral("DolvanStandinServer"));
}

NKStandinServerRunner::~NKStandinServerRunner()
{
    stop();
}

bool NKStandinServerRunner::start(QString* error)
{
    stop();
    // The thread must be running its event loop, or the blocking call below would never return.
    m_thread.start();
    // Has no parent, since Qt does not move an object with a parent to another thread.
    m_server = new NKStandinServer(m_settings);
    m_server->moveToThread(&m_thread);
    if (isSignalConnected(QMetaMethod::fromSignal(&NKStandinServerRunner::documentReceived)))
        forwardDocuments();
    bool started = false;
    QString reason;
    NKStandinServer* server = m_server;
    // Capturing locals by reference works because this thread waits until the call is done.
    QMetaObject::invokeMethod(
        server, [server, &started, &reason] { started = server->start(&reason); }, Qt::BlockingQueuedConnection);
    if (!started) {
        *error = reason;
        stop();
        return false;
    }
    // Kept here so that port() need not touch the server's thread.
    m_port = m_server->port();
    return true;
}

void NKStandinServerRunner::connectNotify(const QMetaMethod& signal)
{
    // A second link would deliver each document twice.
    if (signal == QMetaMethod::fromSignal(&NKStandinServerRunner::documentReceived) && m_server && !m_forwarding)
        forwardDocuments();
}

void NKStandinServerRunner::forwardDocuments()
{
    m_forwarding = true;
    connect(m_server, &NKStandinServer::documentReceived, this, &NKStandinServerRunner::documentReceived);
}

void NKStandinServerRunner::stop()
{
    if (m_server) {
        NKStandinServer* server = m_server;
        // Stopped on its own thread; deleted when that thread finishes.
        QMetaObject::invokeMethod(
            server,
            [server] {
                server->stop();
                server->deleteLater();
            },
            Qt::BlockingQueuedConnection);
        m_server = nullptr;
        m_forwarding = false;
    }
    m_thread.quit();
    // Returns at once if the thread never ran.
    m_thread.wait();
    m_port = 0;
}
