/*
 * Turns an inventory item into a signed HTTPS POST and blocks the caller in a nested event loop
 * until the outcome is known. postItem clears the shared answer and error, starts the request and
 * waits; the reply's slots fill both and emit the signal that ends the loop. Timeout and
 * interruption abort the reply, so they end through the same finished slot. A non-null _reply
 * marks a request in progress.
 */
#include "NKMaintenanceClient.h"

#include "NKCentralWidget.h"
#include "NKClientLog.h"
#include "NKMainWindowBase.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

namespace {

// Goes into both the request's address and the signed text; the two must agree or the signature
// does not match the request.
const QString servicePath = QStringLiteral("/api/inventories");
// Must stay a multiple of 4, since drawNonce fills whole 32-bit words: 12 bytes are 3 words and
// give 24 hexadecimal characters.
constexpr int NonceBytes = 12;

// The item's code and name, which every log line names.
QString itemCode(const QStringList& item)
{
    return item.value(0);
}

QString itemName(const QStringList& item)
{
    return item.value(1);
}

} // namespace

NKMaintenanceClient::NKMaintenanceClient(const Credentials& credentials, NKMainWindowBase* host)
    : QObject(host)
    , _credentials(credentials)
    , _host(host)
    , _network(new QNetworkAccessManager(this))
{
}

// Takes effect from the next wait; a timer already started keeps its old duration.
void NKMaintenanceClient::setTimeout(int milliseconds)
{
    _timeoutMs = milliseconds;
}

QString NKMaintenanceClient::normalizedString(const QString& timestamp, const QString& nonce,
                                              const QString& host, const QString& port)
{
    // The service reads the header form with its two application lines, empty.
    const QStringList lines = {QStringLiteral("hawk.1.header"),
                               timestamp,
                               nonce,
                               QStringLiteral("POST"),
                               servicePath,
                               host,
                               port,
                               QString(),
                               QString(),
                               QString(),
                               QString()};
    // The final newline closes the last empty line, so the port is followed by five newlines in a
    // row. The MAC covers each of these bytes, so order and line ends are fixed.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString NKMaintenanceClient::mac(const QString& normalized, const QString& key)
{
    // The 32-byte digest is encoded in binary form, not as hexadecimal, giving 44 characters with
    // padding.
    return QString::fromLatin1(QMessageAuthenticationCode::hash(normalized.toLatin1(),
                                                                key.toLatin1(),
                                                                QCryptographicHash::Sha256)
                                   .toBase64());
}

QByteArray NKMaintenanceClient::itemDocument(const QStringList& item)
{
    // Positions beyond the end of a short list yield empty strings instead of failing. All values
    // travel as JSON strings, the stock too: an item with "5" at position 4 sends "stock": "5".
    QJsonObject object;
    object.insert(QStringLiteral("code"), itemCode(item));
    object.insert(QStringLiteral("field_1"), itemName(item));
    object.insert(QStringLiteral("field_2"), item.value(2));
    object.insert(QStringLiteral("field_3"), item.value(4));
    object.insert(QStringLiteral("stock"), item.value(4));
    object.insert(QStringLiteral("visible_to_all"), QStringLiteral("1"));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QString NKMaintenanceClient::drawNonce()
{
    QByteArray bytes(NonceBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                          NonceBytes / int(sizeof(quint32)));
    return QString::fromLatin1(bytes.toHex());
}

// Events keep being handled while this call blocks, so other code of the client can run, and even
// call it again, before it returns.
bool NKMaintenanceClient::postItem(int kind, const QStringList& item)
{
    if (kind == MissingItem) {
        emit addLogEntry(tr("Item que se desea usar no ha sido creado en Fracttal. Código '%1'. "
                            "Nombre '%2'.")
                             .arg(itemCode(item), itemName(item)),
                         NKCentralWidget::Warning);
        return false;
    }
    // A second call made from within the wait is refused here; it would otherwise overwrite the
    // reply, answer and error that the outer call still needs.
    if (_reply) {
        emit addLogEntry(tr("Item no enviado a Fracttal: aún se espera la respuesta del item "
                            "anterior. Código '%1'. Nombre '%2'.")
                             .arg(itemCode(item), itemName(item)),
                         NKCentralWidget::Warning);
        return false;
    }

    // Cleared before post, which may itself record an error when it refuses the address.
    _answer.clear();
    _transferError.clear();
    // Null means that nothing was sent; the wait is skipped and the recorded error leads to the
    // failure entry below.
    _reply = post(itemDocument(item));
    if (_reply)
        waitForAnswer();

    // An empty answer or one that is not a JSON object becomes an empty object, so "success" reads
    // as false. Only a JSON true counts, not the text "true".
    const QJsonObject answer = QJsonDocument::fromJson(_answer).object();
    const bool success = _transferError.isEmpty() && answer.value(QStringLiteral("success")).toBool();
    if (success) {
        emit addLogEntry(tr("Item ingresado correctamente a Fracttal. Código '%1'. Nombre '%2'.")
                             .arg(itemCode(item), itemName(item)),
                         NKCentralWidget::Information);
    } else {
        emit addLogEntry(tr("Item NO pudo ingresarse correctamente a Fracttal. Código '%1'. "
                            "Nombre '%2'. Mensaje Fracttal: '%3'")
                             .arg(itemCode(item), itemName(item), failureText(answer)),
                         NKCentralWidget::Warning);
    }
    return success;
}

QNetworkReply* NKMaintenanceClient::post(const QByteArray& body)
{
    // Text that is not a number, 0 and values such as 70000 are refused before anything is signed
    // or sent.
    bool portOk = false;
    const int port = _credentials.port.toInt(&portOk);
    if (!portOk || port <= 0 || port > 65535) {
        _transferError = tr("el puerto del servicio '%1' no es válido").arg(_credentials.port);
        return nullptr;
    }
    QUrl address;
    address.setScheme(QStringLiteral("https"));
    address.setHost(_credentials.host);
    address.setPort(port);
    address.setPath(servicePath);
    if (!address.isValid()) {
        _transferError = tr("el servidor del servicio '%1' no es válido").arg(_credentials.host);
        return nullptr;
    }

    // The same timestamp and nonce must appear in the signed text and in the header, because the
    // service recomputes the MAC from the header's values.
    const QString timestamp = QString::number(QDateTime::currentSecsSinceEpoch());
    const QString nonce = drawNonce();
    const QString signature =
        mac(normalizedString(timestamp, nonce, _credentials.host, _credentials.port),
            _credentials.key);
    const QString authorization =
        QStringLiteral("Hawk id=\"%1\", mac=\"%2\", ts=\"%3\", nonce=\"%4\"")
            .arg(_credentials.id, signature, timestamp, nonce);

    QNetworkRequest request(address);
    request.setRawHeader("Authorization", authorization.toLatin1());
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/json; charset=utf-8"));
    qCInfo(lcClient) << "Posting an item to the maintenance service at" << _credentials.host;

    QNetworkReply* reply = _network->post(request, body);
    connect(reply, &QNetworkReply::finished, this, &NKMaintenanceClient::hawkReadResponse);
    connect(reply, &QNetworkReply::errorOccurred, this, &NKMaintenanceClient::hawkReadError);
    connect(reply, &QNetworkReply::sslErrors, this, &NKMaintenanceClient::hawkReadSslErrors);
    return reply;
}

void NKMaintenanceClient::waitForAnswer()
{
    QEventLoop loop;
    connect(this, &NKMaintenanceClient::hawkAnswerArrived, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, this, [this] {
        // Set before abort, which emits finished at once: hawkReadResponse then keeps this text
        // rather than the library's cancellation message.
        _transferError = tr("el servicio no respondió a tiempo");
        if (_reply)
            _reply->abort();
    });
    QMetaObject::Connection interruption;
    if (_host) {
        interruption = connect(_host, &NKMainWindowBase::waitsInterrupted, this, [this] {
            _transferError = tr("el envío se interrumpió");
            if (_reply)
                _reply->abort();
        });
    }
    // One period covers the whole wait; arriving data does not restart it.
    timeout.start(_timeoutMs);
    // A reply that has already finished would emit nothing more, and the loop would have no one to
    // end it.
    if (_reply && !_reply->isFinished())
        loop.exec();
    // The receiver is this long-lived object, so without this the host would keep one more
    // connection after each item posted.
    disconnect(interruption);
}

void NKMaintenanceClient::hawkReadResponse()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply || reply != _reply)
        return;
    _answer = reply->readAll();
    // The first recorded cause wins, so a timeout, interruption or certificate message is not
    // replaced by the general error that follows it.
    if (reply->error() != QNetworkReply::NoError && _transferError.isEmpty())
        _transferError = reply->errorString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (_transferError.isEmpty() && (status < 200 || status > 299))
        _transferError = tr("el servicio respondió con el estado HTTP %1").arg(status);
    // Released before the signal, so the next item can be posted; the deletion is deferred because
    // the reply is still emitting finished.
    _reply = nullptr;
    reply->deleteLater();
    emit hawkAnswerArrived();
}

// Only logs; finished follows an error, and that slot records the cause and ends the wait.
void NKMaintenanceClient::hawkReadError(QNetworkReply::NetworkError error)
{
    qCWarning(lcClient) << "The maintenance service's request failed:" << error;
}

void NKMaintenanceClient::hawkReadSslErrors(const QList<QSslError>& errors)
{
    // Not ignored: a certificate the system does not trust fails the request.
    if (!errors.isEmpty() && _transferError.isEmpty())
        _transferError = tr("certificado del servicio no válido: %1").arg(errors.first().errorString());
}

QString NKMaintenanceClient::failureText(const QJsonObject& answer) const
{
    // Reads data[0].ERROR: {"data":[{"ERROR":"duplicate"}]} gives "duplicate". A missing level or
    // an empty array yields an empty text, and the transfer error is used instead.
    const QString serviceText = answer.value(QStringLiteral("data"))
                                    .toArray()
                                    .at(0)
                                    .toObject()
                                    .value(QStringLiteral("ERROR"))
                                    .toString();
    return serviceText.isEmpty() ? _transferError : serviceText;
}
