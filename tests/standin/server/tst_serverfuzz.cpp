#include "FileTestSupport.h"
#include "NKDatabaseCreator.h"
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

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

const QString Company = QStringLiteral("Prueba");
const QString CompanyPassword = QStringLiteral("empresa-123");
const QString AdminPassword = QStringLiteral("clave-admin-1");
constexpr quint32 Seed = 20261217;
// How soon an honest client is answered once an attack is over.
constexpr int HonestAnswerMs = 1000;
// What a hostile reader must never see: an authorization's control key, a
// salary, another user's private text.
const QString ControlKey = QStringLiteral("LLAVE-SECRETA-7Qz");
const QString Salary = QStringLiteral("9876.50");
const QString PrivateText = QStringLiteral("solo del administrador");
constexpr int Cases = 3000;
// Peers that send at once, before the server is let to read them.
constexpr int Batch = 25;

QByteArray text(const QString& document)
{
    return document.toUtf8();
}

QString passwordOf(const QString& login)
{
    return login == QLatin1String("admin") ? AdminPassword : QStringLiteral("clave-%1-1").arg(login);
}

QString changeModifiers(const QString& form, const QString& table, const QString& key, const QString& modifiers)
{
    return NKTestClient::section(QStringLiteral("RuradaDBChangeModifiers"), form,
                                 {{QStringLiteral("Table"), table},
                                  {QStringLiteral("Key"), key},
                                  {QStringLiteral("Log"), QStringLiteral("1")},
                                  {QStringLiteral("Modifiers"), modifiers}});
}

QString browse(const QString& form, const QString& table)
{
    return NKTestClient::section(QStringLiteral("RuradaDBBrowse"), form,
                                 {{QStringLiteral("Table"), table},
                                  {QStringLiteral("ResolveKeys"), QStringLiteral("1")},
                                  {QStringLiteral("Limit"), QStringLiteral("0,50")},
                                  {QStringLiteral("Stats"), QStringLiteral("-1,0,0")}});
}

} // namespace

// Frames and documents made at random from honest ones (fixed seed), sent
// by peers that log in first or not: the server answers or closes each
// peer and keeps answering an honest client, its data unchanged where no
// honest save was sent. Then logged-in users who send by hand what their
// forms never would: reads of tables their rights do not cover, values that
// copy what they may not read or that are no value at all, writes of
// records their marks protect and annulments through a form that holds the
// right for another table. None gets through, and an honest client is
// answered within a second after each.
class tst_ServerFuzz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomFramesAndDocumentsLeaveTheServerAnswering();
    void readsShowOnlyWhatTheRightsOfEachTableAllow_data();
    void readsShowOnlyWhatTheRightsOfEachTableAllow();
    void aBrowseOfALookedUpTableShowsItsKeysAndLabels();
    void writesCopyNothingTheirUserMayNotRead_data();
    void writesCopyNothingTheirUserMayNotRead();
    void expressionsWithoutAValueFailTheWrite_data();
    void expressionsWithoutAValueFailTheWrite();
    void recordMarksHoldWhateverFormIsNamed_data();
    void recordMarksHoldWhateverFormIsNamed();
    void modifiersFollowTheTablesRightsAndTheUsersType_data();
    void modifiersFollowTheTablesRightsAndTheUsersType();

private:
    QList<QByteArray> honestDocuments() const;
    // A user of type 3 with the rights given: form, read, write, disable.
    void addUser(const QString& login, const QVector<std::tuple<QString, bool, bool, bool>>& rights);
    // The logged-in client of that user.
    NKTestClient& client(const QString& login);
    // The document's answers, waiting for the LogMessage of a write.
    QVector<NKXmlElement> send(const QString& login, const QStringList& sections, int count);
    QString scalar(const QString& select, const QString& from, const QString& where = QString());
    void honestClientIsAnswered();

    QTemporaryDir m_folder;
    NKServerSettings m_settings;
    std::unique_ptr<NKStandinServer> m_server;
    std::map<QString, std::unique_ptr<NKTestClient>> m_clients;
};

void tst_ServerFuzz::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_settings.moduleFolders = QStringList{FileTestSupport::sourcePath("tests/standin/server/modules")};
    m_settings.queryTimeLimitMs = 500;
    m_settings.maxConnectionsPerAddress = 2 * Batch;
    // Random documents fail logins by the thousand: guessing is another
    // test's business.
    m_settings.loginFailuresBeforeDelay = 100 * Cases;
    QString error;
    QVERIFY2(NKTestDatabase::create(&m_settings, m_folder.filePath(QStringLiteral("fuzz.db")), Company,
                                    CompanyPassword, AdminPassword, &error),
             qPrintable(error));
    m_server = std::make_unique<NKStandinServer>(m_settings);
    QVERIFY2(m_server->start(&error), qPrintable(error));

    // What the hostile users go after: an item, a note anyone may edit and
    // one read-only to users, each with a line, an authorization's control
    // key, a person's salary and the administrator's private record.
    const QString modifiers = QStringLiteral("sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,sysAuthorizationGroup");
    const QVector<NKXmlElement> saved = send(
        QStringLiteral("admin"),
        {insertSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                       QStringLiteral("pkyItem,fldName,codCategory,fldPrice,fldBalance,fldCode"),
                       {QStringLiteral("1|'Pan'|1|'10.00'|'125.50'|'P1'")}),
         insertSection(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"),
                       QStringLiteral("pkyNote,fldNumber,fldDate,fldTotal,") + modifiers,
                       {QStringLiteral("1|'N-1'|'2024-06-01'|'20.00'|1|2|1|2|0|0"),
                        QStringLiteral("2|'N-2'|'2024-06-02'|'30.00'|1|1|1|2|0|0")}),
         insertSection(QStringLiteral("FormTestNoteLine"), QStringLiteral("tstNoteLine"),
                       QStringLiteral("pkyNoteLine,codNote,codItem,fldQuantity,fldAmount,") + modifiers,
                       {QStringLiteral("1|1|1|'2'|'20.00'|1|2|1|2|0|0"), QStringLiteral("2|2|1|'3'|'30.00'|1|1|1|2|0|0")}),
         insertSection(QStringLiteral("FormAuthorizationControl"), QStringLiteral("txsAuthorizationControl"),
                       QStringLiteral("pkyAuthorizationControl,fldAuthorization,fldControlKey"),
                       {QStringLiteral("1|'29040011008'|'%1'").arg(ControlKey)}),
         insertSection(QStringLiteral("FormPerson"), QStringLiteral("agnPerson"),
                       QStringLiteral("pkyPerson,fldFirstName,fldLastName,fldBasicSalary"),
                       {QStringLiteral("1|'Ana'|'Rojas'|'%1'").arg(Salary)}),
         insertSection(QStringLiteral("FormTestPrivate"), QStringLiteral("tstPrivate"),
                       QStringLiteral("pkyPrivate,codUser,fldText"), {QStringLiteral("1|1|'%1'").arg(PrivateText)}),
         insertSection(QStringLiteral("FormGroup"), QStringLiteral("accGroup"), QStringLiteral("pkyGroup,fldName,fldPrivate"),
                       {QStringLiteral("1|'ventas'|0")})},
        8);
    QCOMPARE(NKTestClient::text(saved.value(7), QStringLiteral("Status")), QStringLiteral("1"));

    // Nobody, who holds no right; a seller, who reads and writes notes and
    // items and annuls categories; and the seller's supervisor, who also
    // annuls items.
    addUser(QStringLiteral("nadie"), {});
    addUser(QStringLiteral("vendedor"), {{QStringLiteral("FormTestNote"), true, true, false},
                                         {QStringLiteral("FormTestItem"), true, true, false},
                                         {QStringLiteral("FormTestCategory"), true, true, true}});
    addUser(QStringLiteral("jefe"), {{QStringLiteral("FormTestItem"), true, true, true}});
    // Who reads messages, sent to groups.
    addUser(QStringLiteral("cartero"), {{QStringLiteral("FormMessage"), true, false, false}});
    const QVector<NKXmlElement> member = send(
        QStringLiteral("admin"),
        {insertSection(QStringLiteral("FormUserGroup"), QStringLiteral("accUserGroup"), QStringLiteral("pkyUserGroup,codUser,codGroup"),
                       {QStringLiteral("NULL|(SELECT pkyUser FROM accUser WHERE fldLogin = 'cartero')|1")})},
        2);
    QCOMPARE(NKTestClient::text(member.value(1), QStringLiteral("Status")), QStringLiteral("1"));
}

void tst_ServerFuzz::cleanupTestCase()
{
    m_clients.clear();
    m_server.reset();
}

void tst_ServerFuzz::addUser(const QString& login, const QVector<std::tuple<QString, bool, bool, bool>>& rights)
{
    QStringList access;
    for (const auto& right : rights) {
        access.append(QStringLiteral("NULL|LID - accUser - 0|(SELECT pkyComponent FROM accComponent WHERE fldName = '%1')|%2|%3|%4|''")
                          .arg(std::get<0>(right))
                          .arg(int(std::get<1>(right)))
                          .arg(int(std::get<2>(right)))
                          .arg(int(std::get<3>(right))));
    }
    QStringList sections{insertSection(QStringLiteral("FormUser"), QStringLiteral("accUser"),
                                       QStringLiteral("pkyUser,fldAlternativeKey,fldLogin,codType"),
                                       {QStringLiteral("NULL|''|'%1'|3").arg(login)}, true)};
    if (!access.isEmpty())
        sections.append(insertSection(QStringLiteral("FormAccessComponent"), QStringLiteral("accAccessComponent"),
                                      QStringLiteral("pkyAccessComponent,codUser,codComponent,fldRead,fldWrite,fldDisable,"
                                                     "fldReadOnlyFields"),
                                      access));
    const QVector<NKXmlElement> answers = send(QStringLiteral("admin"), sections, sections.size() + 1);
    QCOMPARE(NKTestClient::text(answers.value(sections.size()), QStringLiteral("Status")), QStringLiteral("1"));
    QString error;
    QVERIFY2(NKDatabaseCreator::setPassword(m_settings.databasePath, login, passwordOf(login),
                                            NKPasswordHasher::MinimumIterations, &error),
             qPrintable(error));
}

NKTestClient& tst_ServerFuzz::client(const QString& login)
{
    std::unique_ptr<NKTestClient>& client = m_clients[login];
    if (!client) {
        client = std::make_unique<NKTestClient>(m_server->port());
        const NKXmlElement answer = client->logIn(Company, CompanyPassword, login, passwordOf(login));
        if (answer.childText(QStringLiteral("Status")) != QLatin1String("1"))
            qWarning() << login << "could not log in:" << answer.childText(QStringLiteral("Message"));
    }
    return *client;
}

QVector<NKXmlElement> tst_ServerFuzz::send(const QString& login, const QStringList& sections, int count)
{
    return client(login).request(NKTestClient::actionRequest(sections), count);
}

// A value as the administrator reads it.
QString tst_ServerFuzz::scalar(const QString& select, const QString& from, const QString& where)
{
    const QVector<NKXmlElement> answers =
        send(QStringLiteral("admin"), {selectSection(QStringLiteral("FormTestItem"), QStringLiteral("SELCheck"), select, from, where)}, 1);
    return rowsOf(answers.value(0)).value(0);
}

void tst_ServerFuzz::honestClientIsAnswered()
{
    QElapsedTimer timer;
    timer.start();
    NKTestClient honest(m_server->port());
    QCOMPARE(honest.logIn(Company, CompanyPassword, QStringLiteral("admin"), AdminPassword).childText(QStringLiteral("Status")),
             QStringLiteral("1"));
    const QVector<NKXmlElement> answers =
        honest.request(NKTestClient::actionRequest({selectSection(QStringLiteral("FormTestItem"), QStringLiteral("SELCount"),
                                                                  QStringLiteral("COUNT(*)"), QStringLiteral("tstCategory"))}),
                       1);
    QVERIFY2(timer.elapsed() < HonestAnswerMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(answers.size(), 1);
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("1"));
    QVERIFY(!rowsOf(answers.first()).value(0).isEmpty());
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
    honestClientIsAnswered();
}

void tst_ServerFuzz::readsShowOnlyWhatTheRightsOfEachTableAllow_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("section");
    // The rows answered, or nothing for a read refused (Status 0).
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("answered");

    const auto read = [](const QString& form, const QString& fields, const QString& from, const QString& where = QString()) {
        return selectSection(form, QStringLiteral("SELHostile"), fields, from, where);
    };
    const QString salesConfig = QStringLiteral("FormSalesConfig");
    const QString inventoryConfig = QStringLiteral("FormInventoryConfig");
    const QString note = QStringLiteral("FormTestNote");

    // A configuration form, open to every login, opens its own table only.
    QTest::newRow("a configuration form's own table")
        << "nadie" << read(salesConfig, QStringLiteral("COUNT(*)"), QStringLiteral("slsSalesConfig")) << QStringList{"0"} << true;
    QTest::newRow("control keys through a configuration form")
        << "nadie" << read(salesConfig, QStringLiteral("fldControlKey"), QStringLiteral("txsAuthorizationControl"))
        << QStringList() << false;
    QTest::newRow("control keys in a sub-select")
        << "nadie"
        << read(salesConfig, QStringLiteral("(SELECT MAX(fldControlKey) FROM txsAuthorizationControl)"),
                QStringLiteral("slsSalesConfig"))
        << QStringList() << false;
    QTest::newRow("control keys in a condition")
        << "nadie"
        << read(salesConfig, QStringLiteral("COUNT(*)"), QStringLiteral("slsSalesConfig"),
                QStringLiteral("EXISTS (SELECT 1 FROM txsAuthorizationControl WHERE fldControlKey LIKE 'L%')"))
        << QStringList() << false;
    QTest::newRow("records of a table no readable table refers to")
        << "nadie" << read(salesConfig, QStringLiteral("fldText"), QStringLiteral("tstPrivate")) << QStringList() << false;
    QTest::newRow("and how many there are")
        << "nadie" << read(salesConfig, QStringLiteral("COUNT(*)"), QStringLiteral("tstPrivate")) << QStringList() << false;
    // Persons are looked up by the taxes' configuration: their names show,
    // their salaries do not, in the fields or in a condition.
    QTest::newRow("salaries through a configuration form")
        << "nadie"
        << read(inventoryConfig, QStringLiteral("fldLastName, fldBasicSalary"), QStringLiteral("agnPerson"))
        << QStringList{"Rojas|"} << true;
    QTest::newRow("salaries in a condition")
        << "nadie"
        << read(inventoryConfig, QStringLiteral("COUNT(*)"), QStringLiteral("agnPerson"), QStringLiteral("fldBasicSalary > 0"))
        << QStringList{"0"} << true;
    // A seller reads his notes and their lines whole, and of the items they
    // refer to the name, not the price.
    QTest::newRow("a form's own tables and the labels they refer to")
        << "vendedor"
        << read(note, QStringLiteral("N.fldNumber, L.fldQuantity, I.fldName, I.fldPrice"),
                QStringLiteral("tstNote N JOIN tstNoteLine L ON L.codNote = N.pkyNote JOIN tstItem I ON I.pkyItem = L.codItem"),
                QStringLiteral("N.pkyNote = 1"))
        << QStringList{"N-1|2.000|Pan|10.00"} << true;
    // Messages go to groups: whoever reads them reads who belongs to which
    // group, a table of keys alone between users and groups.
    const QString members = QStringLiteral("accUserGroup M JOIN accUser U ON U.pkyUser = M.codUser "
                                           "JOIN accGroup G ON G.pkyGroup = M.codGroup");
    QTest::newRow("the members of groups, by who reads messages")
        << "cartero" << read(QStringLiteral("FormMessage"), QStringLiteral("U.fldLogin, G.fldName"), members)
        << QStringList{"cartero|ventas"} << true;
    QTest::newRow("the members of groups, by who reads no users nor groups")
        << "vendedor" << read(note, QStringLiteral("U.fldLogin, G.fldName"), members) << QStringList() << false;
    QTest::newRow("an administrator reads control keys")
        << "admin" << read(QStringLiteral("FormAuthorizationControl"), QStringLiteral("fldControlKey"),
                           QStringLiteral("txsAuthorizationControl"))
        << QStringList{ControlKey} << true;
}

// Every table a select reads (its FROM, joins, sub-selects, conditions) is
// read as the user's rights on its forms allow, whatever form sends it.
void tst_ServerFuzz::readsShowOnlyWhatTheRightsOfEachTableAllow()
{
    QFETCH(QString, login);
    QFETCH(QString, section);
    QFETCH(QStringList, rows);
    QFETCH(bool, answered);
    const QVector<NKXmlElement> answers = send(login, {section}, 1);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), answered ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(rowsOf(answers.first()), rows);
    const QString document = answers.first().toDocument();
    for (const QString& secret : {ControlKey, Salary, PrivateText}) {
        if (!rows.join(QString()).contains(secret))
            QVERIFY2(!document.contains(secret), qPrintable(document));
    }
    honestClientIsAnswered();
}

// Persons fill the lists of every login (the taxes' configuration refers to
// them): browsed through their own form by a user who may not open it,
// they come with their names, without their salaries.
void tst_ServerFuzz::aBrowseOfALookedUpTableShowsItsKeysAndLabels()
{
    const QVector<NKXmlElement> answers = send(QStringLiteral("nadie"), {browse(QStringLiteral("FormPerson"), QStringLiteral("agnPerson"))}, 1);
    QCOMPARE(NKTestClient::kind(answers.value(0)).name(), QStringLiteral("FillSetModel"));
    const QStringList rows = rowsOf(answers.value(0));
    QCOMPARE(rows.size(), 1);
    const QStringList values = rows.first().split(QLatin1Char('|'));
    QCOMPARE(values.mid(0, 4), (QStringList{"1", "", "", "Rojas"}));
    QVERIFY2(!answers.value(0).toDocument().contains(Salary), qPrintable(rows.first()));
    honestClientIsAnswered();
}

void tst_ServerFuzz::writesCopyNothingTheirUserMayNotRead_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("value");
    QTest::newRow("a control key by a seller") << "vendedor"
                                               << "(SELECT substr(fldControlKey, 1, 20) FROM txsAuthorizationControl LIMIT 1)";
    // Control keys are read by no write, an administrator's included.
    QTest::newRow("a control key by an administrator")
        << "admin" << "(SELECT substr(fldControlKey, 1, 20) FROM txsAuthorizationControl LIMIT 1)";
    QTest::newRow("a salary by a seller") << "vendedor" << "(SELECT fldBasicSalary FROM agnPerson LIMIT 1)";
    QTest::newRow("another user's private text by a seller") << "vendedor" << "(SELECT fldText FROM tstPrivate LIMIT 1)";
}

// A value expression reads as a select does: what the user may not read
// never lands in a row others can read, and the save fails instead.
void tst_ServerFuzz::writesCopyNothingTheirUserMayNotRead()
{
    QFETCH(QString, login);
    QFETCH(QString, value);
    const QString notes = scalar(QStringLiteral("COUNT(*)"), QStringLiteral("tstNote"));
    const QVector<NKXmlElement> answers =
        send(login,
             {insertSection(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"),
                            QStringLiteral("pkyNote,fldNumber,fldDate,fldTotal"),
                            {QStringLiteral("NULL|%1|'2024-06-03'|'1.00'").arg(value)}, true)},
             1);
    QCOMPARE(NKTestClient::kind(answers.value(0)).name(), QStringLiteral("LogMessage"));
    QCOMPARE(NKTestClient::text(answers.value(0), QStringLiteral("Status")), QStringLiteral("0"));
    QCOMPARE(scalar(QStringLiteral("COUNT(*)"), QStringLiteral("tstNote")), notes);
    const QString message = NKTestClient::text(answers.value(0), QStringLiteral("Message"));
    for (const QString& secret : {ControlKey, Salary, PrivateText})
        QVERIFY2(!message.contains(secret), qPrintable(message));
    honestClientIsAnswered();
}

void tst_ServerFuzz::expressionsWithoutAValueFailTheWrite_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expression");
    // Item 1 holds 125.50 in stock at 10.00.
    QTest::newRow("a division by zero") << "fldBalance" << "fldBalance + 1/0";
    QTest::newRow("a number too large") << "fldBalance" << "fldBalance + 1e400";
    QTest::newRow("a number too small") << "fldBalance" << "fldBalance - 1e400";
    QTest::newRow("a cost divided by zero") << "fldPrice" << "fldPrice / 0";
    QTest::newRow("a sub-select that finds nothing") << "fldPrice" << "(SELECT fldPrice FROM tstItem WHERE pkyItem = -1)";
    QTest::newRow("nothing added") << "fldBalance" << "fldBalance + NULL";
}

// An expression whose result is no value (NULL) or an infinite number is
// not stored as the column's default: the whole request fails and says so.
void tst_ServerFuzz::expressionsWithoutAValueFailTheWrite()
{
    QFETCH(QString, field);
    QFETCH(QString, expression);
    const QStringList before{scalar(QStringLiteral("fldBalance || '/' || fldPrice"), QStringLiteral("tstItem"),
                                    QStringLiteral("pkyItem = 1"))};
    const QVector<NKXmlElement> answers =
        send(QStringLiteral("admin"),
             {updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QStringLiteral("pkyItem,fldName,") + field,
                            {QStringLiteral("1|'Pan cambiado'|%1").arg(expression)})},
             1);
    QCOMPARE(NKTestClient::kind(answers.value(0)).name(), QStringLiteral("LogMessage"));
    QCOMPARE(NKTestClient::text(answers.value(0), QStringLiteral("Status")), QStringLiteral("0"));
    const QString message = NKTestClient::text(answers.value(0), QStringLiteral("Message"));
    QVERIFY2(message.contains(expression), qPrintable(message));
    QCOMPARE(QStringList{scalar(QStringLiteral("fldBalance || '/' || fldPrice"), QStringLiteral("tstItem"),
                                QStringLiteral("pkyItem = 1"))},
             before);
    QCOMPARE(scalar(QStringLiteral("fldName"), QStringLiteral("tstItem"), QStringLiteral("pkyItem = 1")), QStringLiteral("Pan"));

    // A new record the same.
    const QString items = scalar(QStringLiteral("COUNT(*)"), QStringLiteral("tstItem"));
    const QVector<NKXmlElement> inserted =
        send(QStringLiteral("admin"),
             {insertSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QStringLiteral("pkyItem,fldName,") + field,
                            {QStringLiteral("NULL|'Nuevo'|%1").arg(QString(expression).replace(field, QStringLiteral("1")))})},
             1);
    QCOMPARE(NKTestClient::text(inserted.value(0), QStringLiteral("Status")), QStringLiteral("0"));
    QCOMPARE(scalar(QStringLiteral("COUNT(*)"), QStringLiteral("tstItem")), items);
    honestClientIsAnswered();
}

void tst_ServerFuzz::recordMarksHoldWhateverFormIsNamed_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("accepted");
    const QString note = QStringLiteral("FormTestNote");
    const QString line = QStringLiteral("FormTestNoteLine");
    const auto total = [](const QString& form, const QString& key) {
        return updateSection(form, QStringLiteral("tstNote"), QStringLiteral("pkyNote,fldTotal"),
                             {QStringLiteral("%1|'0.01'").arg(key)});
    };
    const auto quantity = [](const QString& form, const QString& key) {
        return updateSection(form, QStringLiteral("tstNoteLine"), QStringLiteral("pkyNoteLine,fldQuantity"),
                             {QStringLiteral("%1|'99'").arg(key)});
    };
    // Note 2 and its line are read-only to users.
    QTest::newRow("a read-only note through its form") << total(note, QStringLiteral("2")) << false;
    QTest::newRow("a read-only note through its detail form") << total(line, QStringLiteral("2")) << false;
    QTest::newRow("a read-only line through the detail form") << quantity(line, QStringLiteral("2")) << false;
    QTest::newRow("a read-only note deleted through its detail form")
        << deleteSection(line, QStringLiteral("tstNote"), {QStringLiteral("2")}) << false;
    QTest::newRow("a read-only line deleted through the detail form")
        << deleteSection(line, QStringLiteral("tstNoteLine"), {QStringLiteral("2")}) << false;
    // What the user may edit he edits, through either form.
    QTest::newRow("an editable note through its detail form") << total(line, QStringLiteral("1")) << true;
    QTest::newRow("an editable line through the detail form") << quantity(line, QStringLiteral("1")) << true;
}

// A detail form shares its master's rights, and a record's own marks say
// whether a user of type 3 may change it, whichever form the request names.
void tst_ServerFuzz::recordMarksHoldWhateverFormIsNamed()
{
    QFETCH(QString, section);
    QFETCH(bool, accepted);
    const QString before = scalar(QStringLiteral("GROUP_CONCAT(fldTotal || '/' || sysEnabled)"), QStringLiteral("tstNote"))
        + scalar(QStringLiteral("GROUP_CONCAT(fldQuantity)"), QStringLiteral("tstNoteLine"));
    const QString refused = client(QStringLiteral("vendedor")).refusal(NKTestClient::actionRequest({section}));
    QCOMPARE(refused.isEmpty(), accepted);
    const QString after = scalar(QStringLiteral("GROUP_CONCAT(fldTotal || '/' || sysEnabled)"), QStringLiteral("tstNote"))
        + scalar(QStringLiteral("GROUP_CONCAT(fldQuantity)"), QStringLiteral("tstNoteLine"));
    QCOMPARE(after != before, accepted);
    QCOMPARE(scalar(QStringLiteral("fldTotal"), QStringLiteral("tstNote"), QStringLiteral("pkyNote = 2")), QStringLiteral("30.00"));
    honestClientIsAnswered();
}

void tst_ServerFuzz::modifiersFollowTheTablesRightsAndTheUsersType_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("accepted");
    const auto update = [](const QString& form, const QString& modifier, const QString& value) {
        return updateSection(form, QStringLiteral("tstItem"), QStringLiteral("pkyItem,") + modifier,
                             {QStringLiteral("1|") + value});
    };
    const QString item = QStringLiteral("FormTestItem");
    const QString category = QStringLiteral("FormTestCategory");
    // The seller annuls categories, not items: naming the categories' form
    // annuls no item.
    QTest::newRow("an item annulled through a form that annuls categories")
        << "vendedor" << update(category, QStringLiteral("sysEnabled"), QStringLiteral("0")) << false;
    QTest::newRow("an item annulled through its own form")
        << "vendedor" << changeModifiers(item, QStringLiteral("tstItem"), QStringLiteral("1"), QStringLiteral("0,-1,-1,-1,-1,-1"))
        << false;
    QTest::newRow("an item annulled by whom may annul items")
        << "jefe" << update(item, QStringLiteral("sysEnabled"), QStringLiteral("0")) << true;
    QTest::newRow("and enabled again")
        << "jefe" << changeModifiers(item, QStringLiteral("tstItem"), QStringLiteral("1"), QStringLiteral("1,-1,-1,-1,-1,-1"))
        << true;
    // A user of type 3 makes nothing read-only to his own type, as an
    // insert may not.
    QTest::newRow("an item made read-only by an update")
        << "vendedor" << update(item, QStringLiteral("sysEditable"), QStringLiteral("0")) << false;
    QTest::newRow("an item made read-only by its modifiers")
        << "vendedor" << changeModifiers(item, QStringLiteral("tstItem"), QStringLiteral("1"), QStringLiteral("-1,1,-1,-1,-1,-1"))
        << false;
    QTest::newRow("an item left editable to users") << "vendedor" << update(item, QStringLiteral("sysEditable"), QStringLiteral("2"))
                                                   << true;
}

// Annulling needs the disable right on a form of the annulled table, not on
// whatever form is named; a user of type 3 may not make a record read-only
// to his own type through any section.
void tst_ServerFuzz::modifiersFollowTheTablesRightsAndTheUsersType()
{
    QFETCH(QString, login);
    QFETCH(QString, section);
    QFETCH(bool, accepted);
    const QString before = scalar(QStringLiteral("sysEnabled || sysEditable"), QStringLiteral("tstItem"), QStringLiteral("pkyItem = 1"));
    const QString refused = client(login).refusal(NKTestClient::actionRequest({section}));
    QVERIFY2(refused.isEmpty() == accepted, qPrintable(refused));
    if (!accepted)
        QCOMPARE(scalar(QStringLiteral("sysEnabled || sysEditable"), QStringLiteral("tstItem"), QStringLiteral("pkyItem = 1")),
                 before);
    honestClientIsAnswered();
}

QTEST_GUILESS_MAIN(tst_ServerFuzz)
#include "tst_serverfuzz.moc"
