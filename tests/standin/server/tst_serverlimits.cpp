#include "NKDatabaseCreator.h"
#include "NKDocumentBounds.h"
#include "NKFrameCodec.h"
#include "NKStandinServer.h"
#include "NKStandinServerRunner.h"
#include "NKTestClient.h"
#include "NKTestDatabase.h"
#include "NKTestSections.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

namespace {

const QString Company = QStringLiteral("Límites");
const QString CompanyPassword = QStringLiteral("empresa-limites-1");
const QString AdminPassword = QStringLiteral("clave-admin-1");
const QString ClerkPassword = QStringLiteral("clave-cajero-1");
// How soon an honest client is answered once an attack is over.
constexpr int HonestAnswerMs = 1000;
// Processor time a refused document may cost, far below the tens of
// seconds that reading it whole takes.
constexpr qint64 RefusalProcessorMs = 3000;

// A peer that speaks raw bytes to the server, from a loopback address of
// its choice.
class RawPeer
{
public:
    explicit RawPeer(quint16 port, const QHostAddress& from = QHostAddress(QHostAddress::LocalHost))
    {
        m_socket.bind(from);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        // The server, on this thread, accepts while the test waits; a peer
        // it refuses is closed, as isOpen() then tells.
        const auto settled = [this] {
            return m_socket.state() == QAbstractSocket::ConnectedState
                || m_socket.state() == QAbstractSocket::UnconnectedState;
        };
        if (!QTest::qWaitFor(settled, 5000))
            qWarning() << "a peer could not connect";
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

// Sends a document at once, while the server (on its own thread) works,
// and waits for its answers.
QVector<NKXmlElement> sendAtOnce(NKTestClient& client, const QString& document, int count)
{
    client.socket().writeData(document, 5);
    client.socket().flush();
    return client.waitFor(count);
}

// Processor time this process has spent: the server, working on this
// thread, adds to it only what it does itself, however busy the machine.
qint64 processorMs()
{
    return qint64(std::clock()) * 1000 / CLOCKS_PER_SEC;
}

QHostAddress loopback(int last)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(last));
}

// Text that does not compress: its frame arrives in many reads.
QString incompressible(int size)
{
    QByteArray bytes(size * 3 / 4, '\0');
    for (char& byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(bytes.toBase64().left(size));
}

} // namespace

// The stand-in server under peers that cost it memory or time: idle and
// trickling connections, many from one address or filling the server,
// unfinished frames, large or wide documents, many or costly requests at
// once, wrong company passwords and passwords guessed on many connections,
// and answers left unread. Each server of a test answers an honest client
// within a second once the attack is over.
class tst_ServerLimits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void idleAndTricklingPeersAreClosed();
    void connectionsOfOneAddressAreCapped();
    void idlePeersMakeRoomForNewOnes_data();
    void idlePeersMakeRoomForNewOnes();
    void unfinishedFramesAreBoundedInTotal();
    void peersBeforeLoginHoldOnlyWhatTheySent_data();
    void peersBeforeLoginHoldOnlyWhatTheySent();
    void documentsAreBoundedBeforeAndAfterLogin();
    void wideAndLongDocumentsCostLittle_data();
    void wideAndLongDocumentsCostLittle();
    void pipelinedRequestsAreAnsweredInTurn();
    void costlyRowsStopAtTheBudget();
    void aNewPeersDeadlineWaitsForItsTurn();
    void literalWorkCountsInTheBudget();
    void wrongCompanyPasswordsCloseTheConnection();
    void failedLoginsCountAcrossConnections_data();
    void failedLoginsCountAcrossConnections();
    void aPeerThatDoesNotReadIsNotReadEither();

private:
    // Starts a server on a copy of the database with the settings changed.
    void startServer(const std::function<void(NKServerSettings&)>& change = {});
    // The same on a thread of its own: the test's clients send while it
    // works.
    void startServerOnItsThread(const std::function<void(NKServerSettings&)>& change);
    quint16 port() const { return m_runner ? m_runner->port() : m_server->port(); }
    // An honest client logs in (from `from`, as `login`) and reads a table,
    // answered within a second.
    void honestClientIsAnswered(const QHostAddress& from = QHostAddress(QHostAddress::LocalHost),
                                const QString& login = QStringLiteral("admin"));
    std::unique_ptr<NKTestClient> logIn(const QHostAddress& from = QHostAddress(QHostAddress::LocalHost),
                                        const QString& login = QStringLiteral("admin"));
    void saveAsAdministrator(const QStringList& sections);
    // A user of type 3, "cajero", without rights.
    void addClerk();
    // A select the administrator may send, of `fields` from `from`.
    static QString select(const QString& fields, const QString& from, const QString& where = QString());

    QTemporaryDir m_folder;
    NKServerSettings m_settings;
    std::unique_ptr<NKStandinServer> m_server;
    std::unique_ptr<NKStandinServerRunner> m_runner;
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

void tst_ServerLimits::saveAsAdministrator(const QStringList& sections)
{
    const std::unique_ptr<NKTestClient> admin = logIn();
    QVERIFY(admin);
    const QString refused = admin->refusal(NKTestClient::actionRequest(sections));
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
}

void tst_ServerLimits::cleanup()
{
    m_server.reset();
    m_runner.reset();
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

void tst_ServerLimits::startServerOnItsThread(const std::function<void(NKServerSettings&)>& change)
{
    NKServerSettings settings = m_settings;
    change(settings);
    m_runner = std::make_unique<NKStandinServerRunner>(settings);
    QString error;
    QVERIFY2(m_runner->start(&error), qPrintable(error));
}

std::unique_ptr<NKTestClient> tst_ServerLimits::logIn(const QHostAddress& from, const QString& login)
{
    auto client = std::make_unique<NKTestClient>(port());
    client->setLocalAddress(from);
    const QString password = login == QLatin1String("admin") ? AdminPassword : ClerkPassword;
    const NKXmlElement answer = client->logIn(Company, CompanyPassword, login, password);
    return answer.childText(QStringLiteral("Status")) == QLatin1String("1") ? std::move(client) : nullptr;
}

QString tst_ServerLimits::select(const QString& fields, const QString& from, const QString& where)
{
    return NKTestClient::actionRequest(
        {selectSection(QStringLiteral("FormUser"), QStringLiteral("SELTest"), fields, from, where)});
}

void tst_ServerLimits::addClerk()
{
    const std::unique_ptr<NKTestClient> admin = logIn();
    QVERIFY(admin);
    const QVector<NKXmlElement> found = admin->request(
        select(QStringLiteral("COUNT(*)"), QStringLiteral("accUser"), QStringLiteral("fldLogin = 'cajero'")), 1);
    if (rowsOf(found.value(0)) == QStringList{QStringLiteral("1")})
        return;
    saveAsAdministrator({insertSection(QStringLiteral("FormUser"), QStringLiteral("accUser"),
                                       QStringLiteral("pkyUser,fldAlternativeKey,fldLogin,codType"),
                                       {QStringLiteral("NULL|''|'cajero'|3")}, true)});
    QString error;
    QVERIFY2(NKDatabaseCreator::setPassword(m_settings.databasePath, QStringLiteral("cajero"), ClerkPassword,
                                            NKPasswordHasher::MinimumIterations, &error),
             qPrintable(error));
}

void tst_ServerLimits::honestClientIsAnswered(const QHostAddress& from, const QString& login)
{
    QElapsedTimer timer;
    timer.start();
    const std::unique_ptr<NKTestClient> client = logIn(from, login);
    QVERIFY(client);
    // The server's configuration, which every login reads.
    const QVector<NKXmlElement> answers = client->request(
        NKTestClient::actionRequest({selectSection(QStringLiteral("FormServerConfig"), QStringLiteral("SELConfig"),
                                                   QStringLiteral("COUNT(*) >= 0"), QStringLiteral("srvServerConfig"))}),
        1);
    QVERIFY2(timer.elapsed() < HonestAnswerMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(answers.size(), 1);
    QCOMPARE(rowsOf(answers.first()), QStringList{QStringLiteral("1")});
}

void tst_ServerLimits::idleAndTricklingPeersAreClosed()
{
    startServer([](NKServerSettings& settings) {
        settings.frameTimeoutMs = 300;
        settings.negotiateTimeoutMs = 800;
        settings.loginTimeoutMs = 2500;
    });
    RawPeer idle(port());
    RawPeer trickling(port());
    QVERIFY(idle.isOpen() && trickling.isOpen());
    // A client on its login form, the company's password given, has longer.
    NKTestClient typing(port());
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

// Clients that logged in are never put out: once they hold every place of
// their address, a new peer from it is refused.
void tst_ServerLimits::connectionsOfOneAddressAreCapped()
{
    startServer([](NKServerSettings& settings) { settings.maxConnectionsPerAddress = 4; });
    std::vector<std::unique_ptr<NKTestClient>> clients;
    for (int i = 0; i < 4; ++i) {
        clients.push_back(logIn());
        QVERIFY(clients.back());
    }
    RawPeer refused(port());
    QVERIFY(refused.closesWithin(3000));
    for (const auto& client : clients) {
        QCOMPARE(client->socket().state(), QAbstractSocket::ConnectedState);
        QCOMPARE(rowsOf(client->request(select(QStringLiteral("1"), QStringLiteral("accUser"), QStringLiteral("pkyUser = 1")), 1)
                            .value(0)),
                 QStringList{QStringLiteral("1")});
    }

    // One leaves: a client logs in in its place.
    clients.pop_back();
    QTest::qWait(200);
    honestClientIsAnswered();
}

void tst_ServerLimits::idlePeersMakeRoomForNewOnes_data()
{
    QTest::addColumn<int>("addresses");
    QTest::addColumn<int>("perAddress");
    QTest::addColumn<int>("connections");
    // An address's places held by idle sockets, with the server's bounds.
    QTest::newRow("one address full of idle sockets") << 1 << 32 << 200;
    // Seven addresses together more than fill the server; an eighth comes.
    QTest::newRow("the server full of idle sockets") << 7 << 32 << 200;
}

// Sockets that never give the company's password hold their places a few
// seconds at most, and while they do a new peer takes the place of the
// idlest of them: an honest client gets in at once.
void tst_ServerLimits::idlePeersMakeRoomForNewOnes()
{
    QFETCH(int, addresses);
    QFETCH(int, perAddress);
    QFETCH(int, connections);
    startServer([&](NKServerSettings& settings) {
        settings.maxConnectionsPerAddress = perAddress;
        settings.maxConnections = connections;
    });
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int address = 0; address < addresses; ++address) {
        for (int i = 0; i < perAddress; ++i)
            idle.push_back(std::make_unique<RawPeer>(port(), loopback(1 + address)));
    }
    QTest::qWait(300);
    const auto open = [&idle] {
        return std::count_if(idle.begin(), idle.end(), [](const auto& peer) { return peer->isOpen(); });
    };
    QCOMPARE(int(open()), qMin(int(idle.size()), connections));

    honestClientIsAnswered(addresses == 1 ? loopback(1) : loopback(addresses + 1));
    // The idlest, the first to come, made room; the others are closed
    // within a few seconds all the same.
    QVERIFY(idle.front()->closesWithin(3000));
    QVERIFY(QTest::qWaitFor([&] { return open() == 0; }, 3 * m_settings.negotiateTimeoutMs));
    honestClientIsAnswered();
}

// Logged-in clients in the middle of large frames hold what they sent, and
// all together no more than the shared bound.
void tst_ServerLimits::unfinishedFramesAreBoundedInTotal()
{
    startServer([](NKServerSettings& settings) {
        settings.maxFrameSize = 800 * 1024;
        settings.maxUnfinishedFrames = 1024 * 1024;
    });
    const QByteArray unfinished = frameHead(700 * 1024) + QByteArray(600 * 1024, 'x');
    const std::unique_ptr<NKTestClient> first = logIn();
    const std::unique_ptr<NKTestClient> second = logIn();
    QVERIFY(first && second);
    first->socket().write(unfinished);
    QTest::qWait(300);
    second->socket().write(unfinished);
    QVERIFY(second->waitForDisconnected());
    QCOMPARE(first->socket().state(), QAbstractSocket::ConnectedState);
    // The room of a closed connection is given back.
    first->socket().abort();
    QTest::qWait(200);
    const std::unique_ptr<NKTestClient> third = logIn();
    QVERIFY(third);
    third->socket().write(unfinished);
    QTest::qWait(300);
    QCOMPARE(third->socket().state(), QAbstractSocket::ConnectedState);
    honestClientIsAnswered();
}

void tst_ServerLimits::peersBeforeLoginHoldOnlyWhatTheySent_data()
{
    QTest::addColumn<int>("peers");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<bool>("peersClosed");
    // Sixteen 12-byte heads of frames as large as any: more than the whole
    // bound of the server's settings, announced, never sent.
    QTest::newRow("sixteen heads of the largest frames") << 16 << qint64(17 * 1024 * 1024 - 16)
                                                         << qint64(256 * 1024 * 1024) << true;
    // Heads within what a login may send, a few bytes each: together they
    // announce more than a smaller bound, and hold nearly nothing.
    QTest::newRow("many heads of login-sized frames") << 30 << qint64(60 * 1024) << qint64(2 * 1024 * 1024) << false;
}

// A peer that has not logged in may not announce more than a login needs,
// and what it announces holds nothing of the bound all connections share:
// what it sent does. A logged-in client's large request, arriving in many
// reads, is answered however many such peers wait.
void tst_ServerLimits::peersBeforeLoginHoldOnlyWhatTheySent()
{
    QFETCH(int, peers);
    QFETCH(qint64, announced);
    QFETCH(qint64, bound);
    QFETCH(bool, peersClosed);
    startServer([&](NKServerSettings& settings) { settings.maxUnfinishedFrames = bound; });
    const std::unique_ptr<NKTestClient> client = logIn();
    QVERIFY(client);
    std::vector<std::unique_ptr<RawPeer>> heads;
    for (int i = 0; i < peers; ++i) {
        heads.push_back(std::make_unique<RawPeer>(port(), loopback(2 + i % 4)));
        heads.back()->send(frameHead(announced) + "x");
    }
    QTest::qWait(300);
    for (const auto& head : heads)
        QCOMPARE(!head->isOpen(), peersClosed);

    // Some 1.3 MB of frame: more than the bound leaves once the heads hold
    // what they announce.
    const QVector<NKXmlElement> answers = client->request(
        select(QStringLiteral("COUNT(*) + 0 * LENGTH('%1')").arg(incompressible(900 * 1024)), QStringLiteral("accUser"),
               QStringLiteral("fldLogin <> '%1'").arg(incompressible(900 * 1024))),
        1);
    QCOMPARE(rowsOf(answers.value(0)), QStringList{QStringLiteral("1")});
    honestClientIsAnswered();
}

void tst_ServerLimits::documentsAreBoundedBeforeAndAfterLogin()
{
    startServer([](NKServerSettings& settings) { settings.maxDocumentSize = 2 * 1024 * 1024; });
    // Before login, 100 KB of white space is more than any login needs.
    RawPeer early(port());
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
    QTest::addColumn<QString>("reason");
    // Why the server refuses each once logged in (before, the size alone).
    const QString attributes = QStringLiteral("malformed document: un elemento tiene m.s de \\d+ atributos");
    QByteArray wide = "<ActionRequest";
    for (int i = 0; i < 100000; ++i)
        wide += " a" + QByteArray::number(i) + "=\"\"";
    wide += "/>";
    QVERIFY(!NKDocumentBounds::attributesWithinBound(wide));
    QTest::newRow("100,000 attributes in one element") << wide << attributes;
    // What holds a quote without being a tag cannot hide one that follows.
    QTest::newRow("100,000 attributes after a quote in a comment") << QByteArray("<!-- ' -->") + wide << attributes;
    QTest::newRow("100,000 attributes after a quote in a processing instruction")
        << QByteArray("<?pi \"?>") + wide << attributes;
    QTest::newRow("100,000 attributes after a quote in a CDATA section")
        << QByteArray("<ActionRequest><![CDATA[ ' ]]>") + QByteArray(wide).replace("<ActionRequest", "<a")
            + QByteArray("</ActionRequest>")
        << attributes;
    // Default values a document type declares are given to the element by
    // the reader, with no "=" in the tag.
    QByteArray declared = "<!DOCTYPE ActionRequest [<!ATTLIST ActionRequest";
    for (int i = 0; i < 30000; ++i)
        declared += " a" + QByteArray::number(i) + " CDATA 'x'";
    QTest::newRow("30,000 attributes a document type gives") << declared + ">]><ActionRequest/>" << attributes;
    QTest::newRow("a million empty sections")
        << QByteArray("<ActionRequest>") + QByteArray("<a/>").repeated(1000000) + QByteArray("</ActionRequest>")
        << QStringLiteral("malformed document: el documento es demasiado grande o anidado");
}

// Before and after login, such a document is refused for what it is, at a
// cost in processor time well under the seconds it once took; the bound
// counts tags as the XML reader reads them.
void tst_ServerLimits::wideAndLongDocumentsCostLittle()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, reason);
    startServer();
    const QByteArray frame = NKFrameCodec::encode(document, 6);
    // Before login its size alone refuses it.
    const QString beforeLogin = QStringLiteral("is larger than the \\d+ (bytes )?allowed");
    for (bool loggedIn : {false, true}) {
        std::unique_ptr<NKTestClient> client = loggedIn ? logIn() : std::make_unique<NKTestClient>(port());
        QVERIFY(client);
        if (!loggedIn)
            QCOMPARE(client->negotiate(Company, CompanyPassword).childText(QStringLiteral("Status")), QStringLiteral("1"));
        // The server says why it closes the connection.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(loggedIn ? reason : beforeLogin));
        const qint64 before = processorMs();
        client->socket().write(frame);
        QVERIFY(client->waitForDisconnected());
        const qint64 spent = processorMs() - before;
        QVERIFY2(spent < RefusalProcessorMs, qPrintable(QStringLiteral("%1 ms").arg(spent)));
    }
    honestClientIsAnswered();
}

// A client that sends many costly requests at once has them answered one
// a turn, between the other clients' requests: whoever asks meanwhile
// waits for the one being answered at most, not for all of them.
void tst_ServerLimits::pipelinedRequestsAreAnsweredInTurn()
{
    startServerOnItsThread([](NKServerSettings& settings) { settings.queryTimeLimitMs = 300; });
    const std::unique_ptr<NKTestClient> greedy = logIn();
    const std::unique_ptr<NKTestClient> honest = logIn();
    QVERIFY(greedy && honest);
    const int costly = 8;
    const QByteArray frame = NKFrameCodec::encode(
        select(QStringLiteral("COUNT(*)"),
               QStringLiteral("accComponent a, accComponent b, accComponent c, accComponent d"))
            .toUtf8(),
        6);
    greedy->socket().write(frame.repeated(costly));
    greedy->socket().flush();
    // The server takes the first of them.
    QTest::qWait(50);

    QElapsedTimer timer;
    timer.start();
    const QVector<NKXmlElement> answers =
        sendAtOnce(*honest, select(QStringLiteral("fldLogin"), QStringLiteral("accUser"), QStringLiteral("pkyUser = 1")), 1);
    QVERIFY2(timer.elapsed() < HonestAnswerMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(rowsOf(answers.value(0)), QStringList{QStringLiteral("admin")});
    // Each costly one ran out of its own budget, and was answered.
    const QVector<NKXmlElement> costlyAnswers = greedy->waitFor(costly);
    QCOMPARE(costlyAnswers.size(), costly);
    for (const NKXmlElement& answer : costlyAnswers)
        QCOMPARE(NKTestClient::text(answer, QStringLiteral("Status")), QStringLiteral("0"));
    honestClientIsAnswered();
}

// A read whose every row runs a costly function stops at its budget
// within a row or two, like any other: the others wait no longer.
void tst_ServerLimits::costlyRowsStopAtTheBudget()
{
    startServerOnItsThread([](NKServerSettings& settings) { settings.queryTimeLimitMs = 200; });
    const std::unique_ptr<NKTestClient> greedy = logIn();
    const std::unique_ptr<NKTestClient> honest = logIn();
    QVERIFY(greedy && honest);
    greedy->socket().writeData(select(QStringLiteral("SUM(length(randomblob(4000000)))"),
                                      QStringLiteral("accComponent a, accComponent b")),
                               6);
    greedy->socket().flush();
    // The server takes it.
    QTest::qWait(50);

    QElapsedTimer timer;
    timer.start();
    const QVector<NKXmlElement> answers =
        sendAtOnce(*honest, select(QStringLiteral("fldLogin"), QStringLiteral("accUser"), QStringLiteral("pkyUser = 1")), 1);
    QVERIFY2(timer.elapsed() < HonestAnswerMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(rowsOf(answers.value(0)), QStringList{QStringLiteral("admin")});
    const QVector<NKXmlElement> refused = greedy->waitFor(1);
    QCOMPARE(NKTestClient::text(refused.value(0), QStringLiteral("Status")), QStringLiteral("0"));
    honestClientIsAnswered();
}

// A new peer that gives the company's password at once, while another
// client's slow requests run, is answered when its turn comes: the time it
// has to give the password counts from then.
void tst_ServerLimits::aNewPeersDeadlineWaitsForItsTurn()
{
    startServerOnItsThread([](NKServerSettings& settings) {
        settings.queryTimeLimitMs = 400;
        settings.negotiateTimeoutMs = 300;
    });
    const std::unique_ptr<NKTestClient> greedy = logIn();
    QVERIFY(greedy);
    const QByteArray frame = NKFrameCodec::encode(
        select(QStringLiteral("COUNT(*)"),
               QStringLiteral("accComponent a, accComponent b, accComponent c, accComponent d"))
            .toUtf8(),
        6);
    greedy->socket().write(frame.repeated(3));
    greedy->socket().flush();
    QTest::qWait(50);

    NKTestClient newcomer(port());
    const NKXmlElement negotiation = newcomer.negotiate(Company, CompanyPassword);
    QCOMPARE(negotiation.name(), QStringLiteral("NegotiateConnection"));
    QCOMPARE(negotiation.childText(QStringLiteral("Status")), QStringLiteral("1"));
    QCOMPARE(greedy->waitFor(3).size(), 3);
    honestClientIsAnswered();
}

// A request of many cheap statements (literals only) stops at its time
// budget like a costly query, and writes nothing.
void tst_ServerLimits::literalWorkCountsInTheBudget()
{
    startServerOnItsThread([](NKServerSettings& settings) { settings.queryTimeLimitMs = 150; });
    saveAsAdministrator({insertSection(QStringLiteral("FormCity"), QStringLiteral("agnCity"),
                                       QStringLiteral("pkyCity,fldCityName"), {QStringLiteral("1|'Sucre'")})});
    const std::unique_ptr<NKTestClient> greedy = logIn();
    const std::unique_ptr<NKTestClient> honest = logIn();
    QVERIFY(greedy && honest);
    QStringList rows;
    for (int i = 0; i < 20000; ++i)
        rows.append(QStringLiteral("1|'Potosí %1'").arg(i));
    greedy->socket().writeData(NKTestClient::actionRequest({updateSection(QStringLiteral("FormCity"), QStringLiteral("agnCity"),
                                                                          QStringLiteral("pkyCity,fldCityName"), rows)}),
                               6);
    greedy->socket().flush();
    // The server reads it and starts on its rows.
    QTest::qWait(300);

    QElapsedTimer timer;
    timer.start();
    const QVector<NKXmlElement> answers =
        sendAtOnce(*honest, select(QStringLiteral("fldLogin"), QStringLiteral("accUser"), QStringLiteral("pkyUser = 1")), 1);
    QVERIFY2(timer.elapsed() < HonestAnswerMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(rowsOf(answers.value(0)), QStringList{QStringLiteral("admin")});
    const QVector<NKXmlElement> refused = greedy->waitFor(1);
    QCOMPARE(NKTestClient::kind(refused.value(0)).name(), QStringLiteral("LogMessage"));
    QCOMPARE(NKTestClient::text(refused.value(0), QStringLiteral("Status")), QStringLiteral("0"));
    QVERIFY2(NKTestClient::text(refused.value(0), QStringLiteral("Message")).contains(QStringLiteral("tardó")),
             qPrintable(NKTestClient::text(refused.value(0), QStringLiteral("Message"))));
    const QVector<NKXmlElement> city =
        honest->request(select(QStringLiteral("fldCityName"), QStringLiteral("agnCity"), QStringLiteral("pkyCity = 1")), 1);
    QCOMPARE(rowsOf(city.value(0)), QStringList{QStringLiteral("Sucre")});
    honestClientIsAnswered();
}

void tst_ServerLimits::wrongCompanyPasswordsCloseTheConnection()
{
    startServer([](NKServerSettings& settings) { settings.maxLoginFailures = 3; });
    NKTestClient guesser(port());
    QCOMPARE(guesser.negotiate(Company, QStringLiteral("otra")).childText(QStringLiteral("Status")), QStringLiteral("0"));
    const QString guess = NKTestClient::document(QStringLiteral("NegotiateConnection"),
                                                 {{QStringLiteral("Company"), Company},
                                                  {QStringLiteral("CompanyPassword"), QStringLiteral("otra más")}});
    QCOMPARE(guesser.request(guess, 1).value(0).childText(QStringLiteral("Status")), QStringLiteral("0"));
    QCOMPARE(guesser.request(guess, 1).value(0).childText(QStringLiteral("Status")), QStringLiteral("0"));
    QVERIFY(guesser.waitForDisconnected());
    honestClientIsAnswered();
}

void tst_ServerLimits::failedLoginsCountAcrossConnections_data()
{
    QTest::addColumn<QStringList>("logins");
    QTest::addColumn<QList<int>>("addresses");
    QTest::addColumn<QString>("honestLogin");
    // Each guess on a connection of its own.
    QTest::newRow("one user guessed from many addresses")
        << QStringList{QStringLiteral("admin"), QStringLiteral("admin"), QStringLiteral("admin"), QStringLiteral("admin"),
                       QStringLiteral("admin")}
        << QList<int>{2, 3, 4, 5, 6} << QStringLiteral("cajero");
    QTest::newRow("many users guessed from one address")
        << QStringList{QStringLiteral("admin"), QStringLiteral("cajero"), QStringLiteral("ana"), QStringLiteral("luis"),
                       QStringLiteral("eva")}
        << QList<int>{2, 2, 2, 2, 2} << QStringLiteral("admin");
}

// Failed logins count by user and by address whatever connections they come
// on: beyond three, each try must wait (longer after each failure), and one
// made before is refused without its password being looked at, even the
// right one. A user and an address that are not being guessed log in at
// once, and once the wait is over the right password is taken.
void tst_ServerLimits::failedLoginsCountAcrossConnections()
{
    QFETCH(QStringList, logins);
    QFETCH(QList<int>, addresses);
    QFETCH(QString, honestLogin);
    const int delayMs = 1500;
    startServer([&](NKServerSettings& settings) {
        settings.loginFailuresBeforeDelay = 3;
        settings.loginDelayMs = delayMs;
    });
    addClerk();
    const QString wrong = QStringLiteral("El usuario o la contraseña no son correctos");
    // The refusal of a login on a new connection, empty when it succeeds.
    const auto guess = [this](const QString& login, int address, const QString& password) {
        NKTestClient guesser(port());
        guesser.setLocalAddress(loopback(address));
        const NKXmlElement negotiated = guesser.negotiate(Company, CompanyPassword);
        if (negotiated.childText(QStringLiteral("Status")) != QLatin1String("1"))
            return negotiated.childText(QStringLiteral("Message"));
        const NKXmlElement answer = guesser.request(
            NKTestClient::document(QStringLiteral("Authenticate"), {{QStringLiteral("Login"), login},
                                                                   {QStringLiteral("Password"), password}}),
            1).value(0);
        return answer.childText(QStringLiteral("Status")) == QLatin1String("1") ? QString()
                                                                              : answer.childText(QStringLiteral("Message"));
    };
    QElapsedTimer sinceLastFailure;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(guess(logins.at(i), addresses.at(i), QStringLiteral("adivina-%1").arg(i)), wrong);
        sinceLastFailure.start();
    }
    // The fifth try comes within the wait: refused unread, saying so.
    const QString guessed = logins.at(4) == QLatin1String("admin") ? AdminPassword : ClerkPassword;
    const QString refused = guess(logins.at(4), addresses.at(4), guessed);
    QVERIFY2(sinceLastFailure.elapsed() < delayMs, "the machine is too slow for this test");
    QVERIFY2(refused.contains(QStringLiteral("demasiados intentos")), qPrintable(refused));
    honestClientIsAnswered(loopback(addresses.last() == 2 ? 9 : 1), honestLogin);

    QTest::qWait(int(qMax(qint64(0), delayMs - sinceLastFailure.elapsed())) + 100);
    QCOMPARE(guess(QStringLiteral("admin"), addresses.at(4), AdminPassword), QString());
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
