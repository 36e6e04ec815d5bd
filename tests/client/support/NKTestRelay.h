#ifndef NKTESTRELAY_H
#define NKTESTRELAY_H

#include "NKFrameReader.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

// A relay over loopback between the client and the stand-in server, for
// tests of a server that misbehaves: it passes every frame on as it is,
// and can repeat the server's documents of one root or stop passing the
// server's documents on once one of a given root has passed (a server
// that goes silent while its connection stays open).
class NKTestRelay : public QObject
{
    Q_OBJECT

public:
    explicit NKTestRelay(quint16 serverPort, QObject* parent = nullptr);
    ~NKTestRelay() override;

    bool listen();
    quint16 port() const;

    // Each document of the server with that root reaches the client `times` times.
    void repeat(const QString& root, int times);
    // After the first document of the server with that root, nothing more of
    // the server reaches the client.
    void silenceAfter(const QString& root);
    // How many documents of that root the client was sent.
    int sent(const QString& root) const { return _sent.value(root); }

private:
    void accept();
    void passServerFrames();

    quint16 _serverPort;
    QTcpServer* _listener = nullptr;
    QPointer<QTcpSocket> _client;
    QPointer<QTcpSocket> _server;
    NKFrameReader _reader;
    QHash<QString, int> _repeats;
    QHash<QString, int> _sent;
    QString _silenceAfter;
    bool _silent = false;
};

#endif // NKTESTRELAY_H
