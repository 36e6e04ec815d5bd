#ifndef NKMAINTENANCECLIENT_H
#define NKMAINTENANCECLIENT_H

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QStringList>

class NKMainWindowBase;
class QNetworkAccessManager;

// The client of the maintenance-management web service: it posts one
// inventory item at a time as JSON over HTTPS to "/api/inventories", signed
// with the Hawk scheme, waits for the whole answer in a local event loop and
// reports the outcome in the desk's log.
//
// The key signs requests and is never written anywhere: not to the log, not
// to a trace, and neither is the signed Authorization header.
class NKMaintenanceClient : public QObject
{
    Q_OBJECT

public:
    struct Credentials
    {
        QString id;
        QString key;
        QString host;
        QString port;
    };

    // Kind of a post: the caller wants to use an item that the service lacks.
    static constexpr int MissingItem = 2;
    // How long a request may stay without progress before it is given up.
    static constexpr int DefaultTimeoutMs = 30000;

    NKMaintenanceClient(const Credentials& credentials, NKMainWindowBase* host);

    // Posts the item (code, name, a text, unused, stock); true when the
    // service accepted it. A kind of MissingItem only warns.
    bool postItem(int kind, const QStringList& item);
    void setTimeout(int milliseconds);

    // The Hawk header's normalised string of a POST to the service.
    static QString normalizedString(const QString& timestamp, const QString& nonce,
                                    const QString& host, const QString& port);
    // Base64 of the HMAC-SHA-256 of the normalised string under the key.
    static QString mac(const QString& normalized, const QString& key);
    // The JSON body of an item.
    static QByteArray itemDocument(const QStringList& item);
    // A nonce from the system's secure random source.
    static QString drawNonce();

signals:
    // The answer of the pending request is in, or will never come.
    void hawkAnswerArrived();
    void addLogEntry(QString text, int messageType);

private slots:
    void hawkReadResponse();
    void hawkReadError(QNetworkReply::NetworkError error);
    void hawkReadSslErrors(const QList<QSslError>& errors);

private:
    QNetworkReply* post(const QByteArray& body);
    // Waits until the reply has finished or the host stops every wait.
    void waitForAnswer();
    // The service's explanation of a refusal, or what went wrong on the way.
    QString failureText(const QJsonObject& answer) const;

    Credentials _credentials;
    NKMainWindowBase* _host;
    QNetworkAccessManager* _network;
    QPointer<QNetworkReply> _reply;
    QByteArray _answer;
    QString _transferError;
    int _timeoutMs = DefaultTimeoutMs;
};

#endif // NKMAINTENANCECLIENT_H
