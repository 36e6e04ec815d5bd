/*
 * Passes the client's bytes on unread, but takes the server's stream apart into documents, so they
 * can be repeated, counted or held back by the name of their root element. Each accepted client
 * gets a fresh connection to the server. Repeats, counts and the silencing root outlast a
 * connection, while the silence itself ends with it.
 */
#include "NKTestRelay.h"

#include "NKFrameCodec.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>

namespace {

QString rootOf(const QByteArray& document)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    return reader.name().toString();
}

} // namespace

NKTestRelay::NKTestRelay(quint16 serverPort, QObject* parent)
    : QObject(parent)
    , _serverPort(serverPort)
{
}

NKTestRelay::~NKTestRelay()
{
    // Left to QObject's clean-up of children, the sockets would outlive the members that
    // passServerFrames() uses.
    delete _client;
    delete _server;
}

bool NKTestRelay::listen()
{
    _listener = new QTcpServer(this);
    connect(_listener, &QTcpServer::newConnection, this, &NKTestRelay::accept);
    return _listener->listen(QHostAddress::LocalHost);
}

quint16 NKTestRelay::port() const
{
    return _listener ? _listener->serverPort() : 0;
}

void NKTestRelay::repeat(const QString& root, int times)
{
    _repeats.insert(root, times);
}

void NKTestRelay::silenceAfter(const QString& root)
{
    _silenceAfter = root;
}

// One client at a time: a new one replaces the last.
void NKTestRelay::accept()
{
    while (QTcpSocket* client = _listener->nextPendingConnection()) {
        delete _client;
        delete _server;
        _client = client;
        _server = new QTcpSocket(this);
        _silent = false;
        // Drops any half-read frame of the last connection, which would garble the first of the
        // new one.
        _reader.reset();
        QTcpSocket* server = _server;
        connect(client, &QTcpSocket::readyRead, server, [client, server] { server->write(client->readAll()); });
        connect(client, &QTcpSocket::disconnected, server, &QTcpSocket::disconnectFromHost);
        connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        connect(server, &QTcpSocket::readyRead, this, &NKTestRelay::passServerFrames);
        // Sends on what the client wrote before its readyRead was connected above, as those bytes
        // may raise no further signal.
        connect(server, &QTcpSocket::connected, client, [client, server] { server->write(client->readAll()); });
        server->connectToHost(QHostAddress::LocalHost, _serverPort);
    }
}

void NKTestRelay::passServerFrames()
{
    QByteArray document;
    while (_server && _reader.read(_server, &document) == NKFrameReader::Result::Document) {
        // Frames are still read during the silence and dropped, so the server's stream keeps
        // draining.
        if (_silent || !_client)
            continue;
        const QString root = rootOf(document);
        const int times = _repeats.value(root, 1);
        for (int i = 0; i < times; ++i)
            _client->write(NKFrameCodec::encode(document, 3));
        _sent[root] += times;
        // Set after the writing, so the document that starts the silence still reaches the client,
        // with its repeats.
        _silent = root == _silenceAfter;
    }
}
