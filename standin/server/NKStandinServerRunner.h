#ifndef NKSTANDINSERVERRUNNER_H
#define NKSTANDINSERVERRUNNER_H

#include "NKServerSettings.h"

#include <QObject>
#include <QThread>

class NKStandinServer;

// Runs a stand-in server on a thread of its own, for tests and benchmarks
// whose client blocks or measures on the calling thread.
class DOLVAN_STANDIN_SERVER_EXPORT NKStandinServerRunner : public QObject
{
    Q_OBJECT

public:
    explicit NKStandinServerRunner(const NKServerSettings& settings, QObject* parent = nullptr);
    ~NKStandinServerRunner() override;

    // Starts the server and waits until it listens or failed.
    bool start(QString* error);
    void stop();
    quint16 port() const { return m_port; }

signals:
    // Documents the server received, redacted (delivered on this object's
    // thread). The server redacts documents only once this has a receiver.
    void documentReceived(const QString& redactedDocument);

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    void forwardDocuments();

    NKServerSettings m_settings;
    QThread m_thread;
    NKStandinServer* m_server = nullptr;
    quint16 m_port = 0;
    bool m_forwarding = false;
};

#endif // NKSTANDINSERVERRUNNER_H
