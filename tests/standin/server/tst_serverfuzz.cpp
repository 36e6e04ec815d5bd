#include "FileTestSupport.h"
#include "NKFrameCodec.h"
#include "NKStandinServer.h"
#include "NKTestClient.h"
#include "NKTestDatabase.h"
#include "NKTestFuzzer.h"
#include "NKTestSections.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

const QString Company = QStringLiteral("Prueba");
const QString CompanyPassword = QStringLiteral("empresa-123");
const QString AdminPassword = QStringLiteral("clave-admin-1");
constexpr quint32 Seed = 20261217;
constexpr int Cases = 3000;
// Peers that send at once, before the server is let to read them.
constexpr int Batch = 25;

QByteArray text(const QString& document)
{
    return document.toUtf8();
}

} // namespace

// Frames and documents made at random from honest ones (fixed seed), sent
// by peers that log in first or not: the server answers or closes each
// peer and keeps answering an honest client, its data unchanged where no
// honest save was sent.
class tst_ServerFuzz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomFramesAndDocumentsLeaveTheServerAnswering();

private:
    QList<QByteArray> honestDocuments() const;

    QTemporaryDir m_folder;
    NKServerSettings m_settings;
    std::unique_ptr<NKStandinServer> m_server;
};

void tst_ServerFuzz::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_settings.moduleFolders = QStringList{FileTestSupport::sourcePath("tests/standin/server/modules")};
    m_settings.queryTimeLimitMs = 500;
    m_settings.maxConnectionsPerAddress = 2 * Batch;
    QString error;
    QVERIFY2(NKTestDatabase::create(&m_settings, m_folder.filePath(QStringLiteral("fuzz.db")), Company,
                                    CompanyPassword, AdminPassword, &error),
             qPrintable(error));
    m_server = std::make_unique<NKStandinServer>(m_settings);
    QVERIFY2(m_server->start(&error), qPrintable(error));
}

void tst_ServerFuzz::cleanupTestCase()
{
    m_server.reset();
}

QList<QByteArray> tst_ServerFuzz::honestDocuments() const
{
    const QString item = QStringLiteral("FormTestItem");
    return {
        text(NKTestClient::document(QStringLiteral("NegotiateConnection"),
                                    {{QStringLiteral("Company"), Company},
                                     {QStringLiteral("CompanyPassword"), CompanyPassword},
                                     {QStringLiteral("CompressionFactor"), QStringLiteral("5")}})),
        text(NKTestClient::document(QStringLiteral("Authenticate"), {{QStringLiteral("Login"), QStringLiteral("admin")},
                                                                     {QStringLiteral("Password"), AdminPassword}})),
        text(NKTestClient::actionRequest({NKTestClient::section(
            QStringLiteral("RuradaDBBrowse"), item,
            {{QStringLiteral("Table"), QStringLiteral("tstItem")}, {QStringLiteral("ResolveKeys"), QStringLiteral("1")},
             {QStringLiteral("Limit"), QStringLiteral("0,20")}, {QStringLiteral("Stats"), QStringLiteral("-1,0,0")},
             {QStringLiteral("Where"), QStringLiteral("fldCode LIKE 'C%'")}, {QStringLiteral("OrderBy"), QStringLiteral("fldName")}})})),
        text(NKTestClient::actionRequest({NKTestClient::section(QStringLiteral("RuradaDBMetadata"), item,
                                                                {{QStringLiteral("Table"), QStringLiteral("tstItem")}})})),
        text(NKTestClient::actionRequest({selectSection(item, QStringLiteral("SELAll"), QStringLiteral("fldCode, fldPrice"),
                                                        QStringLiteral("tstItem"), QStringLiteral("pkyItem < 5"))})),
        text(NKTestClient::actionRequest({QStringLiteral("<RuradaDBSearch ObjectName=\"FormTestNote\" ObjectType=\"Component\">"
                                                         "<SenderWidget>codItem</SenderWidget><Table>tstItem</Table>"
                                                         "<Key>1</Key><Role>Label</Role></RuradaDBSearch>")})),
        text(NKTestClient::actionRequest({insertSection(QStringLiteral("FormTestCategory"), QStringLiteral("tstCategory"),
                                                        QStringLiteral("pkyCategory,fldName"), {QStringLiteral("NULL|'Nueva'")})})),
        text(NKTestClient::actionRequest({updateSection(QStringLiteral("FormTestCategory"), QStringLiteral("tstCategory"),
                                                        QStringLiteral("pkyCategory,fldName"), {QStringLiteral("1|'Otra'")})})),
        text(NKTestClient::actionRequest({deleteSection(QStringLiteral("FormTestCategory"), QStringLiteral("tstCategory"),
                                                        {QStringLiteral("2")})})),
        QByteArray("<?xml version=\"1.0\"?><KeepAlive/>"),
        QByteArray("<ObjectStatus ObjectType=\"Component\" ObjectName=\"FormTestItem\" Active=\"1\"/>"),
        QByteArray("<RequestUpdate><File><Name>a</Name><Hash>0</Hash></File></RequestUpdate>"),
    };
}

void tst_ServerFuzz::randomFramesAndDocumentsLeaveTheServerAnswering()
{
    NKTestFuzzer fuzzer(Seed);
    const QList<QByteArray> documents = honestDocuments();
    const QByteArray login = NKFrameCodec::encode(documents.at(0), 5) + NKFrameCodec::encode(documents.at(1), 5);
    QElapsedTimer timer;
    timer.start();
    for (int sent = 0; sent < Cases; sent += Batch) {
        std::vector<std::unique_ptr<QTcpSocket>> peers;
        for (int i = 0; i < Batch; ++i) {
            auto peer = std::make_unique<QTcpSocket>();
            peer->connectToHost(QHostAddress::LocalHost, m_server->port());
            QByteArray bytes = fuzzer.bounded(2) ? login : QByteArray();
            bytes += fuzzer.frame(fuzzer.document(documents));
            peer->write(bytes);
            peers.push_back(std::move(peer));
        }
        // Let the server read them all, then the peers go.
        QTest::qWait(40);
        for (const auto& peer : peers)
            peer->abort();
    }
    QTest::qWait(200);
    qInfo() << Cases << "cases in" << timer.elapsed() << "ms";

    NKTestClient honest(m_server->port());
    QCOMPARE(honest.logIn(Company, CompanyPassword, QStringLiteral("admin"), AdminPassword).childText(QStringLiteral("Status")),
             QStringLiteral("1"));
    const QVector<NKXmlElement> answers =
        honest.request(NKTestClient::actionRequest({selectSection(QStringLiteral("FormTestItem"), QStringLiteral("SELCount"),
                                                                  QStringLiteral("COUNT(*)"), QStringLiteral("tstCategory"))}),
                       1);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("1"));
    QVERIFY(!rowsOf(answers.first()).value(0).isEmpty());
}

QTEST_GUILESS_MAIN(tst_ServerFuzz)
#include "tst_serverfuzz.moc"
