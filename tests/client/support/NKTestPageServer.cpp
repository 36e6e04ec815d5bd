/*
 * Answers HTTP requests on loopback with the page a callback makes of their target. Each socket
 * gathers bytes in its own buffer until the blank line that ends the headers, then is answered and
 * closed. Everything runs on signals, so the thread needs a running event loop.
 */
#include "NKTestPageServer.h"

#include <QTcpSocket>

NKTestPageServer::NKTestPageServer(Pages pages, QObject* parent)
    : QObject(parent)
    , _pages(std::move(pages))
{
}

bool NKTestPageServer::start()
{
    connect(&_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = _server.nextPendingConnection())
            serve(socket);
    });
    return _server.listen(QHostAddress::LocalHost);
}

QString NKTestPageServer::address(const QString& path) const
{
    return QStringLiteral("127.0.0.1:%1%2").arg(_server.serverPort()).arg(path);
}

void NKTestPageServer::serve(QTcpSocket* socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        QByteArray& buffer = _received[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        // "GET /a?b=1 HTTP/1.1" gives "/a?b=1". It is copied out before the entry is removed,
        // because buffer refers into the hash.
        const QString target = QString::fromLatin1(buffer.split(' ').value(1));
        _received.remove(socket);
        _requests << target;
        const Page page = _pages(target);
        socket->write("HTTP/1.1 " + page.status + "\r\nContent-Type: text/html; charset=utf-8\r\n"
                      + "Content-Length: " + QByteArray::number(page.body.size())
                      + "\r\nConnection: close\r\n\r\n" + page.body);
        socket->disconnectFromHost();
    });
}
