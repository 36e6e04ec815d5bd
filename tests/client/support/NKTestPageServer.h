#ifndef NKTESTPAGESERVER_H
#define NKTESTPAGESERVER_H

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

// A web server of pages on loopback, as the report server stands for the
// client: one request a connection, each answered with the page the given
// function makes of its target (path and query), as HTML in UTF-8. It
// notes the target of every request.
class NKTestPageServer : public QObject
{
public:
    struct Page
    {
        QByteArray status = "200 OK";
        QByteArray body;
    };
    using Pages = std::function<Page(const QString& target)>;

    explicit NKTestPageServer(Pages pages, QObject* parent = nullptr);

    bool start();
    quint16 port() const { return _server.serverPort(); }
    // "127.0.0.1:<port><path>": an address without its scheme.
    QString address(const QString& path) const;
    const QStringList& requests() const { return _requests; }
    void clearRequests() { _requests.clear(); }

private:
    void serve(QTcpSocket* socket);

    Pages _pages;
    QTcpServer _server;
    QHash<QTcpSocket*, QByteArray> _received;
    QStringList _requests;
};

#endif // NKTESTPAGESERVER_H
