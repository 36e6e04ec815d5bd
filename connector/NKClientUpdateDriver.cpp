/*
 * Runs one update at a time as a chain of signals: start() makes the dialog list its files, the
 * dialog's updateRequested signal brings the request to sendRequest(), and processDocument()
 * passes each file answer back until an end answer comes. m_running gates the sending, the answers
 * and the disconnect handler, so documents that arrive outside an update are ignored. Both an end
 * answer and a lost connection lead to finish().
 */
#include "NKClientUpdateDriver.h"

#include "NKClientUpdater.h"
#include "NKConnectorLog.h"
#include "NKTcpClientSocket.h"
#include "NKUpdateFiles.h"
#include "NKUpdateReply.h"

NKClientUpdateDriver::NKClientUpdateDriver(NKTcpClientSocket* socket, NKClientUpdater* updater,
                                           int compressionFactor, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_updater(updater)
    , m_compressionFactor(compressionFactor)
{
    connect(updater, &NKClientUpdater::updateRequested, this, &NKClientUpdateDriver::sendRequest);
    connect(socket, &NKTcpClientSocket::requestArrived, this, &NKClientUpdateDriver::processDocument);
    connect(socket, &QAbstractSocket::stateChanged, this, &NKClientUpdateDriver::connectionStateChanged);
}

void NKClientUpdateDriver::start()
{
    if (!m_socket || !m_updater)
        return;
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        m_updater->setMessage(tr("No hay conexión con el servidor: no se pueden pedir actualizaciones."));
        emit finished(false);
        return;
    }
    // Set before updateRequest(), which emits updateRequested before it returns: sendRequest()
    // drops the request while this flag is false.
    m_running = true;
    m_filesReceived = 0;
    m_updater->setEnableInstall(false);
    m_updater->updateRequest(m_updater->applicationFolder());
}

void NKClientUpdateDriver::sendRequest(const QString& requestXML)
{
    if (m_running && m_socket)
        m_socket->writeData(requestXML, m_compressionFactor);
}

void NKClientUpdateDriver::processDocument(const QString& document)
{
    if (!m_running || !m_updater)
        return;
    const NKUpdateReply reply = NKUpdateReply::fromDocument(document);
    switch (reply.kind) {
    case NKUpdateReply::Kind::Other:
        return;
    case NKUpdateReply::Kind::File:
        m_updater->updateObjectStatus(reply.status, reply.name, reply.sha1, reply.message,
                                      reply.relativePath, reply.contents);
        // Counts file answers, failed and refused ones included, not stored files.
        m_updater->setProgress(++m_filesReceived);
        return;
    case NKUpdateReply::Kind::End:
        break;
    }

    if (!reply.status) {
        finish(false, reply.message.isEmpty()
                   ? tr("El servidor no pudo completar la actualización.") : reply.message);
        return;
    }
    const bool listed = m_updater->generateDownloadFiles(m_updater->downloadsFolder(),
                                                         NKUpdateFiles::listFileName());
    if (listed)
        m_updater->setProgressMaximum();
    // On failure the message is left empty, so finish() keeps the error that
    // generateDownloadFiles() has just shown.
    finish(listed, listed ? reply.message : QString());
}

void NKClientUpdateDriver::connectionStateChanged(QAbstractSocket::SocketState state)
{
    if (m_running && state == QAbstractSocket::UnconnectedState)
        finish(false, tr("Se perdió la conexión con el servidor antes de terminar la actualización."));
}

void NKClientUpdateDriver::finish(bool installable, const QString& message)
{
    // Cleared before finished() is emitted, so a disconnection made in answer to that signal does
    // not finish the same update twice.
    m_running = false;
    if (m_updater) {
        if (!message.isEmpty())
            m_updater->setMessage(message);
        m_updater->setEnableInstall(installable);
    }
    qCInfo(lcConnector) << "update answers ended; installable:" << installable;
    emit finished(installable);
}
