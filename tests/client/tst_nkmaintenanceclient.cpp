/*
 * Runs the maintenance client against a scripted local service and compares what the service
 * recorded with what the client reported on its log signal. Each test starts from a fresh host
 * window and empty records, hands startService one scripted answer for each request it expects,
 * and then takes a client from client(), which copies the service's credentials at that moment.
 * postItem blocks until the outcome is known, so return value, log lines and recorded requests can
 * be checked right after it. The static builders of the signed string, the MAC and the JSON item
 * are checked without a service.
 */
#include "FileTestSupport.h"
#include "NKCentralWidget.h"
#include "NKLogRecorder.h"
#include "NKMaintenanceClient.h"
#include "NKTestMaintenanceService.h"
#include "NKTestMainWindow.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Serves both as the key of the expected MAC and as the text that must not turn up in the log.
const QString HawkKey = NKTestMaintenanceService::key();
// Positions count: code first, name second, stock fifth. The accented name shows whether text
// survives the trip as UTF-8.
const QStringList Pump = {QStringLiteral("A1"), QStringLiteral("Bomba ñandú"), QString(),
                          QString(), QStringLiteral("12")};

} // namespace

// The maintenance-service client against a service written in another
// language: HTTPS on loopback with a certificate of its own, which checks
// the Hawk signature of every request independently and answers as each
// test scripts it.
class tst_NKMaintenanceClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void normalizedStringOfAPost();
    void macIsHmacSha256InBase64();
    void itemTravelsAsJsonOfSixTexts();
    void acceptedItemIsLoggedAsInformation();
    void refusedItemLogsTheServiceMessage();
    void missingItemOnlyWarns();
    void everyRequestHasAFreshNonce();
    void errorAnswerAfterASuccessIsAFailure();
    void stalledAnswerTimesOut();
    void closingTheClientEndsTheWait();
    void refusedConnectionIsAFailure();
    void untrustedCertificateIsAFailure();
    void unusablePortSendsNothing();
    void secretsStayOutOfTheLog();

private:
    void startService(const QStringList& answers);
    std::unique_ptr<NKMaintenanceClient> client(const QString& port = QString());
    QList<QJsonObject> recordedRequests() const;
    QStringList deskLines() const;

    // Every message written while the client works, to look for secrets in them.
    std::unique_ptr<NKLogRecorder> _log;
    // The default TLS settings before any service was started; untrustedCertificateIsAFailure puts
    // them back.
    QSslConfiguration _systemConfiguration;
    std::unique_ptr<NKTestMainWindow> _host;
    NKTestMaintenanceService _service;
    // Text and type of each addLogEntry signal, in the order they were emitted.
    QList<QPair<QString, int>> _deskEntries;
};

void tst_NKMaintenanceClient::initTestCase()
{
    _systemConfiguration = QSslConfiguration::defaultConfiguration();
    // After the test library has put its own handler in place.
    _log = std::make_unique<NKLogRecorder>();
}

void tst_NKMaintenanceClient::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _deskEntries.clear();
    _log->clear();
}

// The test's own client is already gone here, since tests hold it in a local pointer or a
// temporary. The host it was given therefore outlives it.
void tst_NKMaintenanceClient::cleanup()
{
    _service.stop();
    _host.reset();
}

void tst_NKMaintenanceClient::cleanupTestCase()
{
    // Released here because the members of the test object are destroyed only after the test
    // library has finished its run.
    _log.reset();
}

// A failed check returns from this helper only: the running test is marked as failed, but its own
// body goes on.
void tst_NKMaintenanceClient::startService(const QStringList& answers)
{
    QString error;
    QVERIFY2(_service.start(answers, &error), qPrintable(error));
}

// An empty port keeps the service's own. Any other text is passed on unchecked, which lets a test
// name a closed port or one that is no number.
std::unique_ptr<NKMaintenanceClient> tst_NKMaintenanceClient::client(const QString& port)
{
    NKMaintenanceClient::Credentials credentials = _service.credentials();
    if (!port.isEmpty())
        credentials.port = port;
    auto maintenance = std::make_unique<NKMaintenanceClient>(credentials, _host.get());
    // Makes the returned pointer the sole owner; a client that stayed a child of the host would be
    // deleted by the host as well.
    maintenance->setParent(nullptr);
    // Client and test object live in one thread, so the lambda runs inside the emit and the
    // entries are there when postItem returns.
    connect(maintenance.get(), &NKMaintenanceClient::addLogEntry, this,
            [this](const QString& text, int type) { _deskEntries.append({text, type}); });
    return maintenance;
}

QList<QJsonObject> tst_NKMaintenanceClient::recordedRequests() const
{
    return _service.recordedRequests();
}

QStringList tst_NKMaintenanceClient::deskLines() const
{
    QStringList lines;
    for (const auto& entry : _deskEntries)
        lines << entry.first;
    return lines;
}

// After the port come five line feeds: one ends its line and four stand for empty lines. They are
// part of the signed text, so one more or less changes the MAC. The host goes in as given, H and
// not h.
void tst_NKMaintenanceClient::normalizedStringOfAPost()
{
    QCOMPARE(NKMaintenanceClient::normalizedString("1700000000", "R", "H", "443"),
             QStringLiteral("hawk.1.header\n1700000000\nR\nPOST\n/api/inventories\nH\n443\n\n\n\n\n"));
}

void tst_NKMaintenanceClient::macIsHmacSha256InBase64()
{
    // Worked out apart from the client, with another language's library.
    const QString normalized =
        NKMaintenanceClient::normalizedString("1700000000", "abc123", "localhost", "443");
    // Bound to both the key and the four values above; changing either calls for a newly computed
    // text. The 32 bytes of the hash make 44 Base64 characters.
    QCOMPARE(NKMaintenanceClient::mac(normalized, HawkKey),
             QStringLiteral("+chZOAh+nazqhyEfURZiVz9MVXUw4IeHoxAMd/Qd2sI="));
}

void tst_NKMaintenanceClient::itemTravelsAsJsonOfSixTexts()
{
    // The fourth text, x, appears nowhere in the result, while the fifth, 12, fills both field_3
    // and stock. The empty third text still travels, as an empty field_2.
    const QByteArray json = NKMaintenanceClient::itemDocument(
        {QStringLiteral("A1"), QStringLiteral("Bomba"), QString(), QStringLiteral("x"),
         QStringLiteral("12")});
    QJsonParseError error;
    const QJsonObject item = QJsonDocument::fromJson(json, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject expected{{"code", "A1"},  {"field_1", "Bomba"}, {"field_2", ""},
                               {"field_3", "12"}, {"stock", "12"},     {"visible_to_all", "1"}};
    QCOMPARE(item, expected);
    for (const QJsonValue& value : item)
        QVERIFY(value.isString());
    // A parsed object does not keep the order of its keys, so the order is read from the raw
    // bytes.
    QVERIFY(json.indexOf("\"code\"") < json.indexOf("\"visible_to_all\""));
}

void tst_NKMaintenanceClient::acceptedItemIsLoggedAsInformation()
{
    startService({QStringLiteral("accept")});
    // With 1 the item is sent; MissingItem, used further down, only leaves a warning.
    QVERIFY(client()->postItem(1, Pump));
    QCOMPARE(_deskEntries.size(), 1);
    QCOMPARE(_deskEntries.first().first,
             QStringLiteral("Item ingresado correctamente a Fracttal. Código 'A1'. Nombre 'Bomba "
                            "ñandú'."));
    QCOMPARE(_deskEntries.first().second, int(NKCentralWidget::Information));

    // The service's own view of the request: it found the signature valid and read the accented
    // name intact.
    const QList<QJsonObject> requests = recordedRequests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().value("path").toString(), QStringLiteral("/api/inventories"));
    QCOMPARE(requests.first().value("signature").toString(), QStringLiteral("valid"));
    QVERIFY(requests.first().value("content_type").toString().startsWith("application/json"));
    const QJsonObject item = requests.first().value("item").toObject();
    QCOMPARE(item.value("field_1").toString(), QStringLiteral("Bomba ñandú"));
    QCOMPARE(item.value("stock").toString(), QStringLiteral("12"));
}

void tst_NKMaintenanceClient::refusedItemLogsTheServiceMessage()
{
    startService({QStringLiteral("refuse")});
    // The refusal shows twice: as false to the caller, and as a warning that ends with the
    // service's own words.
    QVERIFY(!client()->postItem(1, Pump));
    QCOMPARE(deskLines(),
             QStringList{QStringLiteral("Item NO pudo ingresarse correctamente a Fracttal. Código "
                                        "'A1'. Nombre 'Bomba ñandú'. Mensaje Fracttal: 'Código ya "
                                        "existe en Fracttal'")});
    QCOMPARE(_deskEntries.first().second, int(NKCentralWidget::Warning));
}

void tst_NKMaintenanceClient::missingItemOnlyWarns()
{
    // The service runs with no answers scripted, so that a request sent by mistake would show in
    // its records.
    startService({});
    QVERIFY(!client()->postItem(NKMaintenanceClient::MissingItem, Pump));
    QCOMPARE(deskLines(),
             QStringList{QStringLiteral("Item que se desea usar no ha sido creado en Fracttal. "
                                        "Código 'A1'. Nombre 'Bomba ñandú'.")});
    QCOMPARE(_deskEntries.first().second, int(NKCentralWidget::Warning));
    QVERIFY(recordedRequests().isEmpty());
}

void tst_NKMaintenanceClient::everyRequestHasAFreshNonce()
{
    // Within one second: a nonce drawn from the time would repeat, and the
    // service refuses a nonce it has seen.
    startService({QStringLiteral("accept"), QStringLiteral("accept"), QStringLiteral("accept")});
    // One client for all three posts, so a nonce drawn once per client would be refused too.
    auto maintenance = client();
    for (int i = 0; i < 3; ++i)
        QVERIFY(maintenance->postItem(1, Pump));
    const QList<QJsonObject> requests = recordedRequests();
    QCOMPARE(requests.size(), 3);
    for (const QJsonObject& request : requests)
        QCOMPARE(request.value("signature").toString(), QStringLiteral("valid"));
    QVERIFY(NKMaintenanceClient::drawNonce() != NKMaintenanceClient::drawNonce());
}

void tst_NKMaintenanceClient::errorAnswerAfterASuccessIsAFailure()
{
    startService({QStringLiteral("accept"), QStringLiteral("fail")});
    // The same client posts twice: a result kept from the accepted item would make the second post
    // look like a success.
    auto maintenance = client();
    QVERIFY(maintenance->postItem(1, Pump));
    QVERIFY(!maintenance->postItem(1, Pump));
    QCOMPARE(_deskEntries.size(), 2);
    QCOMPARE(_deskEntries.last().second, int(NKCentralWidget::Warning));
    QVERIFY2(_deskEntries.last().first.startsWith("Item NO pudo ingresarse"),
             qPrintable(_deskEntries.last().first));
    QVERIFY2(_deskEntries.last().first.contains("Internal Server Error"),
             qPrintable(_deskEntries.last().first));
}

void tst_NKMaintenanceClient::stalledAnswerTimesOut()
{
    startService({QStringLiteral("stall")});
    auto maintenance = client();
    maintenance->setTimeout(500);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!maintenance->postItem(1, Pump));
    // A wide bound that leaves room for a slow machine. The exact text below is what tells a
    // timeout from another failure.
    QVERIFY(clock.elapsed() < 20000);
    QCOMPARE(deskLines(),
             QStringList{QStringLiteral("Item NO pudo ingresarse correctamente a Fracttal. Código "
                                        "'A1'. Nombre 'Bomba ñandú'. Mensaje Fracttal: 'el "
                                        "servicio no respondió a tiempo'")});
}

void tst_NKMaintenanceClient::closingTheClientEndsTheWait()
{
    startService({QStringLiteral("stall")});
    auto maintenance = client();
    // postItem blocks this function, so the interruption has to be scheduled beforehand and fires
    // from the event loop that runs during the wait.
    QTimer::singleShot(300, _host.get(), &NKMainWindowBase::interruptWaits);
    QVERIFY(!maintenance->postItem(1, Pump));
    // value(0) gives an empty text when nothing was logged, so the check fails instead of reading
    // past the end.
    QVERIFY(deskLines().value(0).endsWith("Mensaje Fracttal: 'el envío se interrumpió'"));
}

void tst_NKMaintenanceClient::refusedConnectionIsAFailure()
{
    // Listening without a port number lets the system pick a free one; once closed, nobody answers
    // there.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString port = QString::number(closed.serverPort());
    closed.close();
    QVERIFY(!client(port)->postItem(1, Pump));
    QCOMPARE(_deskEntries.size(), 1);
    QVERIFY2(_deskEntries.first().first.contains("Connection refused"),
             qPrintable(_deskEntries.first().first));
}

void tst_NKMaintenanceClient::untrustedCertificateIsAFailure()
{
    startService({QStringLiteral("accept")});
    // Takes back the trust the other tests rely on. It stands after startService and before the
    // client is made. The connection then fails before any HTTP request, so the service records
    // none.
    QSslConfiguration::setDefaultConfiguration(_systemConfiguration);
    QVERIFY(!client()->postItem(1, Pump));
    QVERIFY2(deskLines().value(0).contains("certificado del servicio no válido"),
             qPrintable(deskLines().value(0)));
    QVERIFY(recordedRequests().isEmpty());
}

void tst_NKMaintenanceClient::unusablePortSendsNothing()
{
    // No service is started: the port is turned down before a connection is tried, and the message
    // quotes it.
    QVERIFY(!client(QStringLiteral("https"))->postItem(1, Pump));
    QVERIFY(deskLines().value(0).endsWith(
        "Mensaje Fracttal: 'el puerto del servicio 'https' no es válido'"));
}

void tst_NKMaintenanceClient::secretsStayOutOfTheLog()
{
    startService({QStringLiteral("accept"), QStringLiteral("refuse")});
    // Later rules win: debug output is on for the client's categories, while Qt's own stay quiet.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\nqt.*.debug=false"));
    auto maintenance = client();
    QVERIFY(maintenance->postItem(1, Pump));
    QVERIFY(!maintenance->postItem(1, Pump));
    QLoggingCategory::setFilterRules(QString());
    // Without this check an empty recorder would let the loop below pass without looking at
    // anything.
    QVERIFY(!_log->messages().isEmpty());
    for (const QString& text : _log->messages() + deskLines()) {
        QVERIFY2(!text.contains(HawkKey), qPrintable(text));
        // Hawk id and mac= are pieces of a Hawk Authorization header, so they give away a header
        // logged whole even where the key itself is absent.
        QVERIFY2(!text.contains(QLatin1String("Hawk id")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("mac=")), qPrintable(text));
    }
}

QTEST_MAIN(tst_NKMaintenanceClient)
#include "tst_nkmaintenanceclient.moc"
