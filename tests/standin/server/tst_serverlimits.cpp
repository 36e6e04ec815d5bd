#include "NKFrameCodec.h"
#include "NKStandinServer.h"
#include "NKTestClient.h"
#include "NKTestDatabase.h"
#include "NKTestSections.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString Company = QStringLiteral("Límites");
const QString CompanyPassword = QStringLiteral("empresa-limites-1");
const QString AdminPassword = QStringLiteral("clave-admin-1");

// A peer that speaks raw bytes to the server.
class RawPeer
{
public:
    explicit RawPeer(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(5000);
    }

    QTcpSocket& socket() { return m_socket; }
    void send(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    bool closesWithin(int milliseconds)
    {
        return QTest::qWaitFor([this] { return !isOpen(); }, milliseconds);
    }

private:
    QTcpSocket m_socket;
};

QByteArray frameHead(qint64 payloadSize)
{
    QByteArray head;
    QDataStream(&head, QIODevice::WriteOnly) << qint64(payloadSize + 4) << quint32(payloadSize);
    return head;
}

} // namespace

// The stand-in server under peers that cost it memory or time: idle and
// trickling connections, many from one address, unfinished frames, large
// or wide documents, wrong company passwords and answers left unread. Each
// server of a test keeps answering an honest client afterwards.
class tst_ServerLimits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void idleAndTricklingPeersAreClosed();
    void connectionsOfOneAddressAreCapped();
    void unfinishedFramesAreBoundedInTotal();
    void documentsAreBoundedBeforeAndAfterLogin();
    void wideAndLongDocumentsCostLittle_data();
    void wideAndLongDocumentsCostLittle();
    void wrongCompanyPasswordsCloseTheConnection();
    void aPeerThatDoesNotReadIsNotReadEither();

private:
    // Starts a server on a copy of the database with the settings changed.
    void startServer(const std::function<void(NKServerSettings&)>& change = {});
    // An honest client logs in and reads a table.
    void honestClientIsAnswered();
    std::unique_ptr<NKTestClient> logIn();

    QTemporaryDir m_folder;
    NKServerSettings m_settings;
    std::unique_ptr<NKStandinServer> m_server;
    int m_received = 0;
};

void tst_ServerLimits::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QString error;
    QVERIFY2(NKTestDatabase::create(&m_settings, m_folder.filePath(QStringLiteral("limits.db")), Company,
                                    CompanyPassword, AdminPassword, &error),
             qPrintable(error));
}

void tst_ServerLimits::cleanup()
{
    m_server.reset();
}

void tst_ServerLimits::startServer(const std::function<void(NKServerSettings&)>& change)
{
    NKServerSettings settings = m_settings;
    if (change)
        change(settings);
    m_server = std::make_unique<NKStandinServer>(settings);
    m_received = 0;
    connect(m_server.get(), &NKStandinServer::documentReceived, this, [this] { ++m_received; });
    QString error;
    QVERIFY2(m_server->start(&error), qPrintable(error));
}

std::unique_ptr<NKTestClient> tst_ServerLimits::logIn()
{
    auto client = std::make_unique<NKTestClient>(m_server->port());
    const NKXmlElement answer = client->logIn(Company, CompanyPassword, QStringLiteral("admin"), AdminPassword);
    return answer.childText(QStringLiteral("Status")) == QLatin1String("1") ? std::move(client) : nullptr;
}

void tst_ServerLimits::honestClientIsAnswered()
{
    const std::unique_ptr<NKTestClient> client = logIn();
    QVERIFY(client);
    const QVector<NKXmlElement> answers = client->request(
        NKTestClient::actionRequest({selectSection(QStringLiteral("FormUser"), QStringLiteral("SELUsers"),
                                                   QStringLiteral("fldLogin"), QStringLiteral("accUser"))}),
        1);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(rowsOf(answers.first()), QStringList{QStringLiteral("admin")});
}

void tst_ServerLimits::idleAndTricklingPeersAreClosed()
{
    startServer([](NKServerSettings& settings) {
        settings.frameTimeoutMs = 300;
        settings.negotiateTimeoutMs = 800;
        settings.loginTimeoutMs = 2500;
    });
    RawPeer idle(m_server->port());
    RawPeer trickling(m_server->port());
    QVERIFY(idle.isOpen() && trickling.isOpen());
    // A client on its login form, the company's password given, has longer.
    NKTestClient typing(m_server->port());
    QCOMPARE(typing.negotiate(Company, CompanyPassword).childText(QStringLiteral("Status")), QStringLiteral("1"));
    const std::unique_ptr<NKTestClient> client = logIn();
    QVERIFY(client);

    // A frame of 100 bytes, a byte every 50 ms: its time runs out first.
    trickling.send(frameHead(100));
    QElapsedTimer timer;
    timer.start();
    while (trickling.isOpen() && timer.elapsed() < 3000) {
        trickling.send("x");
        QTest::qWait(50);
    }
    QVERIFY(!trickling.isOpen());
    QVERIFY2(timer.elapsed() < 750, qPrintable(QString::number(timer.elapsed())));
    // Nobody gives the company's password on the idle one.
    QVERIFY(idle.closesWithin(3000));
    QCOMPARE(typing.socket().state(), QAbstractSocket::ConnectedState);
    QVERIFY(typing.waitForDisconnected());

    // The logged-in client stays past both times and is answered.
    QTest::qWait(1000);
    QCOMPARE(client->socket().state(), QAbstractSocket::ConnectedState);
    const QVector<NKXmlElement> answers =
        client->request(NKTestClient::actionRequest({selectSection(QStringLiteral("FormUser"), QStringLiteral("SELOne"),
                                                                   QStringLiteral("1"), QStringLiteral("accUser"))}),
                        1);
    QCOMPARE(rowsOf(answers.value(0)), QStringList{QStringLiteral("1")});
}

void tst_ServerLimits::connectionsOfOneAddressAreCapped()
{
    startServer([](NKServerSettings& settings) { settings.maxConnectionsPerAddress = 4; });
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int i = 0; i < 4; ++i)
        peers.push_back(std::make_unique<RawPeer>(m_server->port()));
    QTest::qWait(200);
    for (const auto& peer : peers)
        QVERIFY(peer->isOpen());
    RawPeer refused(m_server->port());
    QVERIFY(refused.closesWithin(3000));

    // One leaves: a client logs in in its place.
    peers.pop_back();
    QTest::qWait(200);
    honestClientIsAnswered();
}

void tst_ServerLimits::unfinishedFramesAreBoundedInTotal()
{
    startServer([](NKServerSettings& settings) {
        settings.maxFrameSize = 800 * 1024;
        settings.maxUnfinishedFrames = 1024 * 1024;
    });
    RawPeer first(m_server->port());
    RawPeer second(m_server->port());
    first.send(frameHead(700 * 1024) + QByteArray(1024, 'x'));
    QTest::qWait(200);
    second.send(frameHead(700 * 1024) + QByteArray(1024, 'x'));
    QVERIFY(second.closesWithin(3000));
    QVERIFY(first.isOpen());
    // The room of a closed connection is given back.
    first.socket().abort();
    QTest::qWait(200);
    RawPeer third(m_server->port());
    third.send(frameHead(700 * 1024) + QByteArray(1024, 'x'));
    QTest::qWait(300);
    QVERIFY(third.isOpen());
    honestClientIsAnswered();
}

void tst_ServerLimits::documentsAreBoundedBeforeAndAfterLogin()
{
    startServer([](NKServerSettings& settings) { settings.maxDocumentSize = 2 * 1024 * 1024; });
    // Before login, 100 KB of white space is more than any login needs.
    RawPeer early(m_server->port());
    early.send(NKFrameCodec::encode("<NegotiateConnection>" + QByteArray(100 * 1024, ' ') + "</NegotiateConnection>", 9));
    QVERIFY(early.closesWithin(3000));

    // Logged in, a document of 1 MB is read; one of 3 MB is not.
    std::unique_ptr<NKTestClient> client = logIn();
    QVERIFY(client);
    client->socket().writeData(QStringLiteral("<KeepAlive>") + QString(1024 * 1024, QLatin1Char(' '))
                                   + QStringLiteral("</KeepAlive>"),
                               9);
    QVERIFY(client->staysQuiet());
    QCOMPARE(client->socket().state(), QAbstractSocket::ConnectedState);
    client->socket().writeData(QStringLiteral("<KeepAlive>") + QString(3 * 1024 * 1024, QLatin1Char(' '))
                                   + QStringLiteral("</KeepAlive>"),
                               9);
    QVERIFY(client->waitForDisconnected());
    honestClientIsAnswered();
}

void tst_ServerLimits::wideAndLongDocumentsCostLittle_data()
{
    QTest::addColumn<QByteArray>("document");
    QByteArray wide = "<ActionRequest";
    for (int i = 0; i < 100000; ++i)
        wide += " a" + QByteArray::number(i) + "=\"\"";
    wide += "/>";
    QTest::newRow("100,000 attributes in one element") << wide;
    QTest::newRow("a million empty sections")
        << QByteArray("<ActionRequest>") + QByteArray("<a/>").repeated(1000000) + QByteArray("</ActionRequest>");
}

// Before and after login, such a document is refused in well under the
// seconds it once took.
void tst_ServerLimits::wideAndLongDocumentsCostLittle()
{
    QFETCH(QByteArray, document);
    startServer();
    for (bool loggedIn : {false, true}) {
        std::unique_ptr<NKTestClient> client = loggedIn ? logIn() : std::make_unique<NKTestClient>(m_server->port());
        QVERIFY(client);
        if (!loggedIn)
            QCOMPARE(client->negotiate(Company, CompanyPassword).childText(QStringLiteral("Status")), QStringLiteral("1"));
        QElapsedTimer timer;
        timer.start();
        client->socket().write(NKFrameCodec::encode(document, 6));
        QVERIFY(client->waitForDisconnected());
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    }
    honestClientIsAnswered();
}

void tst_ServerLimits::wrongCompanyPasswordsCloseTheConnection()
{
    startServer([](NKServerSettings& settings) { settings.maxLoginFailures = 3; });
    NKTestClient guesser(m_server->port());
    QCOMPARE(guesser.negotiate(Company, QStringLiteral("otra")).childText(QStringLiteral("Status")), QStringLiteral("0"));
    const QString guess = NKTestClient::document(QStringLiteral("NegotiateConnection"),
                                                 {{QStringLiteral("Company"), Company},
                                                  {QStringLiteral("CompanyPassword"), QStringLiteral("otra más")}});
    QCOMPARE(guesser.request(guess, 1).value(0).childText(QStringLiteral("Status")), QStringLiteral("0"));
    QCOMPARE(guesser.request(guess, 1).value(0).childText(QStringLiteral("Status")), QStringLiteral("0"));
    QVERIFY(guesser.waitForDisconnected());
    honestClientIsAnswered();
}

// A client that sends and never reads its answers: once they pile up, the
// server reads nothing more from it, and goes on when it reads.
void tst_ServerLimits::aPeerThatDoesNotReadIsNotReadEither()
{
    startServer([](NKServerSettings& settings) { settings.maxUnsentReplies = 64 * 1024; });
    std::unique_ptr<NKTestClient> client = logIn();
    QVERIFY(client);
    // Answers of some 64 KB each, even compressed: more than the system's
    // buffers hold.
    const int sent = 600;
    const QString padded = QStringLiteral("HEX(RANDOMBLOB(65536))");
    const QByteArray request = NKFrameCodec::encode(
        NKTestClient::actionRequest({selectSection(QStringLiteral("FormUser"), QStringLiteral("SELBig"), padded,
                                                   QStringLiteral("accUser"))})
            .toUtf8(),
        6);
    // The answers are read by nobody: the test's client stops reading.
    client->socket().disconnect(&client->socket(), nullptr, nullptr, nullptr);
    client->socket().setReadBufferSize(1);
    const int before = m_received;
    for (int i = 0; i < sent; ++i)
        client->socket().write(request);
    // Wait until the server reads no more.
    int read = -1;
    for (int waited = 0; read != m_received - before && waited < 30000; waited += 500) {
        read = m_received - before;
        QTest::qWait(500);
    }
    QVERIFY2(read < sent, qPrintable(QString::number(read)));
    honestClientIsAnswered();

    // The client reads its answers: the server reads its requests again.
    client->socket().setReadBufferSize(0);
    QVERIFY(QTest::qWaitFor(
        [&] {
            client->socket().readAll();
            return m_received - before == sent;
        },
        30000));
}

QTEST_GUILESS_MAIN(tst_ServerLimits)
#include "tst_serverlimits.moc"
