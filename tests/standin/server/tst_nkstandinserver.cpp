/*
 * Runs one real server on a temporary SQLite database and talks to it over TCP as a client would,
 * then checks both the answers and what a second, direct connection finds in the database. The
 * setup creates the company, an administrator, a restricted operator and 250 items; the
 * administrator's and the operator's connections then stay open and are shared by the cases. Most
 * cases build XML sections with small helpers, send them in one request, wait for a stated number
 * of answers and compare. Because the database is shared, cases run in declaration order, mostly
 * touch items of their own, and a few first run another case when the records they need are
 * absent. Two cases at the end start separate servers with thousands of generated items.
 */
#include "FileTestSupport.h"
#include "NKDatabaseCreator.h"
#include "NKFrameCodec.h"
#include "NKFrameReader.h"
#include "NKStandinServer.h"
#include "NKTestClient.h"
#include "NKTestSections.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QtTest>

namespace {

// The company name and the passwords seed the database and open the connections. The passwords are
// also searched for, word for word, in every recorded document, so they have to be texts that
// nothing else sent by the cases contains.
const QString Company = QStringLiteral("Prueba");
const QString CompanyPassword = QStringLiteral("empresa-123");
const QString AdminPassword = QStringLiteral("clave-admin-1");
// Given to the operator after its user record exists. The case that changes this password puts it
// back in its last login, because later cases open new connections with it.
const QString OperatorPassword = QStringLiteral("clave-operador-1");

using Pairs = NKTestClient::Pairs;

// Encodes the UTF-8 bytes, so accented letters survive. The result is plain ASCII, which makes the
// Latin-1 conversion lossless, and the base64 alphabet has no '|', so an encoded text cannot split
// a row into more fields.
QString base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// An item row as FormTestItem inserts it: its values, then the modifiers.
QString itemValues(const QString& name, int category, const QString& price, const QString& balance,
                   const QString& notes, const QString& code, int visible = 2)
{
    // The fourteen values stand in the order of ItemFields and are joined with '|'. Only the name
    // has its quotes doubled (O'Brien becomes 'O''Brien'), on a copy because replace() works in
    // place; notes and code must therefore hold no single quote. The notes are quoted first and
    // encoded after, so the encoded text includes the quotes. Editable is fixed at 2, so a case
    // that needs another mark builds its row by hand.
    return QStringList{QStringLiteral("NULL"), QStringLiteral("'%1'").arg(QString(name).replace(QLatin1Char('\''), QLatin1String("''"))),
                       QString::number(category), price, balance, QStringLiteral("'2024-01-05'"),
                       base64(QStringLiteral("'%1'").arg(notes)), QStringLiteral("'%1'").arg(code),
                       QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), QString::number(visible),
                       QStringLiteral("0"), QStringLiteral("0")}
        .join(QLatin1Char('|'));
}

// Eight data columns followed by the six modifiers. Rows built for this list must give their
// values in exactly this order, since a row carries no field names of its own.
const QString ItemFields = QStringLiteral("pkyItem,fldName,codCategory,fldPrice,fldBalance,fldDate,fldNotes,fldCode,"
                                          "sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,"
                                          "sysAuthorizationGroup");

// The limit is "offset,count", and an empty one asks for the whole set. The stats are three
// counters the client holds from an earlier answer; "-1,0,0" forces the rows to be sent. In the
// where and order texts T0 is the browsed table and T1 the table its category refers to. With
// ResolveKeys at 1 the answer carries a RowDisp beside each Row, with names in place of foreign
// keys.
QString browseSection(const QString& form, const QString& table, const QString& limit, const QString& stats,
                      const QString& where = QString(), const QString& orderBy = QString())
{
    return NKTestClient::section(QStringLiteral("RuradaDBBrowse"), form,
                                 {{QStringLiteral("CallerComponent"), QString()},
                                  {QStringLiteral("FillSetModel"), QStringLiteral("1")},
                                  {QStringLiteral("Table"), table},
                                  {QStringLiteral("ResolveKeys"), QStringLiteral("1")},
                                  {QStringLiteral("Limit"), limit},
                                  {QStringLiteral("Pack"), QStringLiteral("3")},
                                  {QStringLiteral("OrderBy"), orderBy},
                                  {QStringLiteral("Stats"), stats},
                                  {QStringLiteral("Where"), where}});
}

// The section is written as text, so the key is escaped by hand; form, table, role and sender go
// in as they are and must hold no markup. The five values are given to one arg() call, which fills
// all places in a single pass, so a percent sign inside a key is not taken for a placeholder.
QString searchSection(const QString& form, const QString& table, const QString& key, const QString& role,
                      const QString& sender)
{
    return QStringLiteral("<RuradaDBSearch ObjectName=\"%1\" ObjectType=\"Component\"><SenderWidget>%2</SenderWidget>"
                          "<Table>%3</Table><Key>%4</Key><Role>%5</Role></RuradaDBSearch>")
        .arg(form, sender, table, key.toHtmlEscaped(), role);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and the cases rely on it. Those
// that expect exactly 250 items, such as the metadata and select cases, come before the first that
// deletes or inserts one; a new case that changes the number of items belongs after them.
class tst_NKStandinServer : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the cases. When a check in it fails, Qt Test runs none of them, so the
    // cases use the server and both clients without testing the pointers.
    void initTestCase();
    void cleanupTestCase();

    void negotiationListsTheUsersAndLoginAnswersTheAccessList();
    // A slot ending in _data fills a table, and the slot of the same name runs once for each of
    // its rows, reading the columns with QFETCH. The two names must stay equal but for the suffix,
    // or the table is not found.
    void wrongCredentialsAreRefused_data();
    void wrongCredentialsAreRefused();
    void repeatedLoginFailuresCloseTheConnection();
    void aNewPasswordReplacesTheOldOne();
    void storedHashesFollowPbkdf2_data();
    void storedHashesFollowPbkdf2();
    void metadataDescribesTheColumnsInOrder();
    void browseComesInPagesWithStats();
    void browseSortsAndFiltersOnForeignAliases();
    void blocksJoinUpToTheWholeOrderedSet_data();
    void blocksJoinUpToTheWholeOrderedSet();
    void selectRunsAsWritten_data();
    void selectRunsAsWritten();
    void searchAnswersEachRole_data();
    void searchAnswersEachRole();
    void aMasterAndItsLinesAreSavedLinkedByLocalIds();
    void recordsInsertedOneByOneKeepTheirLineNumbers();
    void updatesEvaluateExpressions();
    void valuesMustFitTheirColumns_data();
    void valuesMustFitTheirColumns();
    void lockRequestsRunTheirActions();
    void aFailureInTheMiddleOfASaveWritesNothing();
    void modifiersChangeAndDeletesKeepWhatIsUsed();
    void rightsAreEnforcedByTheServer();
    void documentsWriteWhatTheyGenerate_data();
    void documentsWriteWhatTheyGenerate();
    void generatedRecordsChangeByWhatTheyHold();
    void rowFiltersHideOtherUsersRecords();
    void readsNeedTheReadRight_data();
    void readsNeedTheReadRight();
    void detailDeletesTakeOnlyTheFormsOwnDetails();
    void secretsStayOutOfFragmentsAndFiles();
    void oneRequestHasOneTimeBudget();
    void restrictedUsersInsertNothingHiddenFromThem_data();
    void restrictedUsersInsertNothingHiddenFromThem();
    void injectedTextChangesNothing_data();
    void injectedTextChangesNothing();
    void malformedInputClosesOnlyItsConnection_data();
    void malformedInputClosesOnlyItsConnection();
    void receivedDocumentsAreRecordedWithoutSecrets();
    void controlKeysAreRecordedMaskedAndSentBack();
    void updatesOfferTheFilesThatChanged();
    void schedulesAreStoredForTheirSender();
    void aLargeSetArrivesWhole();
    void largeAnswersKeepTheNegotiatedLevel_data();
    void largeAnswersKeepTheNegotiatedLevel();

private:
    // Sends the sections in one request on the administrator's connection and waits for the given
    // number of answers. A read gives one answer. A save that lands gives one per action and a
    // closing LogMessage, a refused one the LogMessage alone. A change of modifiers gives its own
    // answer with no LogMessage after it. A wrong count would leave an answer for the next request
    // or wait for one that does not come.
    QVector<NKXmlElement> admin(const QStringList& sections, int answers);
    // A server of its own, with the time limit of a real one, whose items
    // are `count` generated ones.
    std::unique_ptr<NKStandinServer> serverWithItems(const QString& name, int count);
    QVariant scalar(const QString& sql);
    qint64 itemKey(const QString& code);

    // Declared first and so destroyed last: the folder is removed only after the clients and the
    // server, which keep files open in it, are gone.
    QTemporaryDir m_folder;
    // Filled once by the setup and read by the cases for the limits and folders they check. The
    // extra servers start from a copy, so their changes do not reach this one.
    NKServerSettings m_settings;
    std::unique_ptr<NKStandinServer> m_server;
    // Logged in by the setup and kept open for the whole run, like the operator's client below. An
    // answer left unread here would be taken for the answer to the next request, whichever case
    // sends it.
    std::unique_ptr<NKTestClient> m_admin;
    std::unique_ptr<NKTestClient> m_operator;
    // The key the database gave the operator's user record. It is read from the answer to the
    // insert, since the row was sent with NULL in the key's place.
    qint64 m_operatorKey = 0;
};

void tst_NKStandinServer::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_settings.databasePath = m_folder.filePath(QStringLiteral("server.db"));
    // With port 0 the system picks a free one, so runs side by side do not collide. The number in
    // use is known only after start(), which is why the clients ask m_server->port().
    m_settings.port = 0;
    m_settings.moduleFolders = QStringList{FileTestSupport::sourcePath("tests/standin/server/modules")};
    // Logins hash a password, and the suite logs in many times; the hasher's lowest count keeps
    // each of them short.
    m_settings.hashIterations = NKPasswordHasher::MinimumIterations;
    m_settings.updatesFolder = m_folder.filePath(QStringLiteral("updates"));
    m_settings.recordFolder = m_folder.filePath(QStringLiteral("recorded"));
    // One mebibyte. The frame announced as two mebibytes in the malformed input case is refused
    // because of this value, while the insert of 250 items still has to fit below it.
    m_settings.maxFrameSize = 1024 * 1024;
    // One second. The cases with endless or enormous queries wait for this limit to stop them, and
    // the time budget case measures against it, so a longer limit makes both slower.
    m_settings.queryTimeLimitMs = 1000;
    NKDatabaseSeed seed;
    seed.companyName = Company;
    seed.companyPassword = CompanyPassword;
    seed.administratorPassword = AdminPassword;
    QString error;
    // The file is created and seeded before the server object exists; both are given the same
    // settings. The seed sets the company and the administrator only, and the operator is added
    // below through the server itself.
    QVERIFY2(NKDatabaseCreator::create(m_settings, seed, &error), qPrintable(error));
    m_server = std::make_unique<NKStandinServer>(m_settings);
    QVERIFY2(m_server->start(&error), qPrintable(error));

    // The administrator logs in first, because the operator's record and the items are inserted
    // over this connection.
    m_admin = std::make_unique<NKTestClient>(m_server->port());
    QCOMPARE(m_admin->logIn(Company, CompanyPassword, QStringLiteral("admin"), AdminPassword)
                 .childText(QStringLiteral("Status")),
             QStringLiteral("1"));

    // A user of type 3 who may read items (not change their price) and write
    // notes, and who holds no disable right.
    QVector<NKXmlElement> answers =
        admin({insertSection(QStringLiteral("FormUser"), QStringLiteral("accUser"),
                             QStringLiteral("pkyUser,fldAlternativeKey,fldLogin,codType,codWarehouse,codSalesPlace,"
                                            "codPriceList,codSeller,codPettyCash,sysEnabled,sysEditable,sysAuthorized,"
                                            "sysVisible,sysContext,sysAuthorizationGroup"),
                             {QStringLiteral("NULL|''|'operador'|3|4|0|0|12|0|1|2|1|2|0|0")}, true),
               insertSection(QStringLiteral("FormAccessComponent"), QStringLiteral("accAccessComponent"),
                             QStringLiteral("pkyAccessComponent,codUser,codComponent,fldRead,fldWrite,fldDisable,"
                                            "fldReadOnlyFields,sysEnabled,sysEditable,sysAuthorized,sysVisible,"
                                            "sysContext,sysAuthorizationGroup"),
                             {QStringLiteral("NULL|LID - accUser - 0|(SELECT pkyComponent FROM accComponent WHERE "
                                             "fldName = 'FormTestItem')|1|1|0|'fldPrice'|1|1|1|1|0|0"),
                              QStringLiteral("NULL|LID - accUser - 0|(SELECT pkyComponent FROM accComponent WHERE "
                                             "fldName = 'FormTestNote')|1|1|0|''|1|1|1|1|0|0"),
                              QStringLiteral("NULL|LID - accUser - 0|(SELECT pkyComponent FROM accComponent WHERE "
                                             "fldName = 'FormTestPrivate')|1|1|0|''|1|1|1|1|0|0")})},
              3);
    // One request with two inserts gives three answers: the new user, the three access records and
    // the LogMessage for the whole save. The access records name their user as "LID - accUser -
    // 0", the record numbered 0 that the same request inserts into accUser, because its real key
    // is not yet known to the client.
    QCOMPARE(NKTestClient::kind(answers.last()).name(), QStringLiteral("LogMessage"));
    QCOMPARE(NKTestClient::text(answers.last(), QStringLiteral("Status")), QStringLiteral("1"));
    // The key is the first field of the first returned row, so a row beginning "2|" gives 2.
    // Without a row, value(0) is an empty text that converts to 0, and the check that follows
    // fails instead of a wrong key being used in later cases.
    m_operatorKey = NKTestClient::texts(answers.first(), QStringLiteral("Row")).value(0).section(QLatin1Char('|'), 0, 0).toLongLong();
    // The administrator holds key 1, so the new user must have a higher one.
    QVERIFY(m_operatorKey > 1);
    // The inserted row carried no password, so it is set straight in the database file while the
    // server runs. It has to happen before the operator's first login at the end of the setup.
    QVERIFY2(NKDatabaseCreator::setPassword(m_settings.databasePath, QStringLiteral("operador"), OperatorPassword,
                                            NKPasswordHasher::MinimumIterations, &error),
             qPrintable(error));

    QStringList items;
    // Odd numbers get category 2 (Comidas) and even ones category 1 (Bebidas), 125 items each;
    // many expected results below rest on this split. Item C7 alone is visible at level 1 instead
    // of 2, which hides it from the operator, a user of type 3, so he sees 249 of the 250.
    for (int i = 1; i <= 250; ++i)
        items.append(itemValues(QStringLiteral("Artículo %1").arg(i), i % 2 + 1, QStringLiteral("1.5"),
                                QStringLiteral("100"), QStringLiteral("nota %1").arg(i), QStringLiteral("C%1").arg(i),
                                i == 7 ? 1 : 2));
    // All the items travel in a single insert, answered by one set of 250 rows and one LogMessage.
    // The row count shows that none was dropped.
    answers = admin({insertSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), ItemFields, items)}, 2);
    QCOMPARE(rowsOf(answers.first()).size(), 250);

    // Logged in last, when the user, its password and its rights are all stored. The login answer
    // already carries the access list, so rights added afterwards would not be in it.
    m_operator = std::make_unique<NKTestClient>(m_server->port());
    QCOMPARE(m_operator->logIn(Company, CompanyPassword, QStringLiteral("operador"), OperatorPassword)
                 .childText(QStringLiteral("Status")),
             QStringLiteral("1"));
}

void tst_NKStandinServer::cleanupTestCase()
{
    // The clients go first, while the server still runs, then the server, and last the direct
    // connection. removeDatabase() wants no QSqlDatabase or query still alive on that name;
    // scalar() keeps both as locals, so by now none is.
    m_admin.reset();
    m_operator.reset();
    m_server.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("verify"));
}

QVector<NKXmlElement> tst_NKStandinServer::admin(const QStringList& sections, int answers)
{
    return m_admin->request(NKTestClient::actionRequest(sections), answers);
}

// Reads the database directly, beside the server.
QVariant tst_NKStandinServer::scalar(const QString& sql)
{
    // The connection is made under the name "verify" on the first call and found again by that
    // name later. Adding the same name twice would replace the connection, hence the test. The
    // path comes from m_settings, so the setup must have run.
    QSqlDatabase database = QSqlDatabase::contains(QStringLiteral("verify"))
        ? QSqlDatabase::database(QStringLiteral("verify"))
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verify"));
    if (!database.isOpen()) {
        database.setDatabaseName(m_settings.databasePath);
        database.open();
    }
    QSqlQuery query(database);
    // Gives the first column of the first row. A failed statement, an empty result and a stored
    // NULL all give a null value, which reads as 0 or as an empty text; a mistyped statement
    // therefore looks like a count of zero, not like an error.
    return query.exec(sql) && query.next() ? query.value(0) : QVariant();
}

qint64 tst_NKStandinServer::itemKey(const QString& code)
{
    // Gives 0 when no item has the code, and callers use this to test whether an item exists. The
    // code goes into the statement unescaped, so it must hold no quote. Codes can change during
    // the run: C20 is renamed by the update case.
    return scalar(QStringLiteral("SELECT pkyItem FROM tstItem WHERE fldCode = '%1'").arg(code)).toLongLong();
}

void tst_NKStandinServer::negotiationListsTheUsersAndLoginAnswersTheAccessList()
{
    NKTestClient client(m_server->port());
    // The user list comes with the answer to the company password, before anyone logs in. It is
    // compared as "login=key" pairs and in order, the administrator before the operator.
    const NKXmlElement negotiation = client.negotiate(Company, CompanyPassword);
    QCOMPARE(negotiation.name(), QStringLiteral("NegotiateConnection"));
    QCOMPARE(negotiation.childText(QStringLiteral("Status")), QStringLiteral("1"));
    QVERIFY(!negotiation.childText(QStringLiteral("ServerVersion")).isEmpty());
    QStringList logins;
    for (const NKXmlElement* user : negotiation.childrenNamed(QStringLiteral("UserList")).value(0)->childrenNamed(QStringLiteral("User")))
        logins.append(user->childText(QStringLiteral("Login")) + QLatin1Char('=') + user->childText(QStringLiteral("Key")));
    QCOMPARE(logins, (QStringList{QStringLiteral("admin=1"), QStringLiteral("operador=%1").arg(m_operatorKey)}));

    // The login is sent on the connection that has just negotiated. The client asks for exactly
    // one answer, which holds the user's data and the access list together.
    const QVector<NKXmlElement> answers = client.request(
        NKTestClient::document(QStringLiteral("Authenticate"), {{QStringLiteral("Login"), QStringLiteral("operador")},
                                                                {QStringLiteral("Password"), OperatorPassword}}),
        1);
    const NKXmlElement& login = answers.first();
    QCOMPARE(login.childText(QStringLiteral("Status")), QStringLiteral("1"));
    // The values are those of the row inserted in the setup: 'operador'|3|4|0|0|12 gives type 3,
    // warehouse 4, sales place 0 and seller 12. A shift by one column in reading the user would
    // show here, as 4, 0 and 12 stand at different places.
    QCOMPARE(login.childText(QStringLiteral("UserType")), QStringLiteral("3"));
    QCOMPARE(login.childText(QStringLiteral("UserKey")), QString::number(m_operatorKey));
    QCOMPARE(login.childText(QStringLiteral("UserWarehouse")), QStringLiteral("4"));
    QCOMPARE(login.childText(QStringLiteral("UserSeller")), QStringLiteral("12"));
    QCOMPARE(login.childText(QStringLiteral("UserSalesPlace")), QStringLiteral("0"));
    QCOMPARE(login.childText(QStringLiteral("UnreadMessages")), QStringLiteral("0"));
    QStringList access;
    // Each component becomes one text of name, read, write, disable and read-only fields, so an
    // entry without read-only fields ends in a space. Three access records were inserted and four
    // entries are expected, the line form being the fourth.
    for (const NKXmlElement* component : login.childrenNamed(QStringLiteral("Component")))
        access.append(QStringList{component->childText(QStringLiteral("Name")), component->childText(QStringLiteral("Read")),
                                  component->childText(QStringLiteral("Write")), component->childText(QStringLiteral("Disable")),
                                  component->childText(QStringLiteral("ReadOnlyFields"))}
                          .join(QLatin1Char(' ')));
    // The detail form shares its master's rights.
    QCOMPARE(access, (QStringList{QStringLiteral("FormTestItem 1 1 0 fldPrice"), QStringLiteral("FormTestNote 1 1 0 "),
                                  QStringLiteral("FormTestNoteLine 1 1 0 "), QStringLiteral("FormTestPrivate 1 1 0 ")}));
    QVERIFY(login.hasChild(QStringLiteral("Authorization")));
}

// The column failingRoot names the answer that must carry the first refusal. With a wrong company
// password this is already the negotiation; in the other rows it is the login.
void tst_NKStandinServer::wrongCredentialsAreRefused_data()
{
    QTest::addColumn<QString>("companyPassword");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("failingRoot");

    // The login and its password are right in this row. The login must be refused all the same,
    // since the negotiation before it failed.
    QTest::newRow("wrong company password") << QStringLiteral("otra") << QStringLiteral("admin") << AdminPassword
                                            << QStringLiteral("NegotiateConnection");
    QTest::newRow("wrong password") << CompanyPassword << QStringLiteral("admin") << QStringLiteral("clave-mala-1")
                                    << QStringLiteral("Authenticate");
    // The password is one that exists, though for another user, so the row fails on the login name
    // alone.
    QTest::newRow("unknown user") << CompanyPassword << QStringLiteral("nadie") << AdminPassword
                                  << QStringLiteral("Authenticate");
    QTest::newRow("empty password") << CompanyPassword << QStringLiteral("admin") << QString()
                                    << QStringLiteral("Authenticate");
}

void tst_NKStandinServer::wrongCredentialsAreRefused()
{
    QFETCH(QString, companyPassword);
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, failingRoot);

    NKTestClient client(m_server->port());
    const NKXmlElement negotiation = client.negotiate(Company, companyPassword);
    // True only for the wrong company password. The refused negotiation must also keep the list of
    // users back, as it is sent to those who know that password.
    if (failingRoot == negotiation.name()) {
        QCOMPARE(negotiation.childText(QStringLiteral("Status")), QStringLiteral("0"));
        QVERIFY(!negotiation.hasChild(QStringLiteral("UserList")));
    }
    // The login is sent in every row, even after a refused negotiation: the connection stays open
    // and must answer it with a refusal.
    const QVector<NKXmlElement> answers = client.request(
        NKTestClient::document(QStringLiteral("Authenticate"),
                               {{QStringLiteral("Login"), login}, {QStringLiteral("Password"), password}}),
        1);
    QCOMPARE(answers.first().childText(QStringLiteral("Status")), QStringLiteral("0"));
    QVERIFY(!answers.first().childText(QStringLiteral("Message")).isEmpty());
    // A refusal has a message for the user but no access list, so nothing is learned about the
    // rights of the login that was tried.
    QVERIFY(!answers.first().hasChild(QStringLiteral("Component")));
    // Nothing but a login is answered on a connection that did not log in.
    const QVector<NKXmlElement> refused =
        client.request(NKTestClient::actionRequest({browseSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                                                                  QString(), QStringLiteral("-1,0,0"))}),
                       1);
    QCOMPARE(NKTestClient::kind(refused.first()).name(), QStringLiteral("LogMessage"));
    QCOMPARE(NKTestClient::text(refused.first(), QStringLiteral("Status")), QStringLiteral("0"));
}

void tst_NKStandinServer::repeatedLoginFailuresCloseTheConnection()
{
    NKTestClient client(m_server->port());
    client.negotiate(Company, CompanyPassword);
    const QString wrong = NKTestClient::document(QStringLiteral("Authenticate"),
                                                 {{QStringLiteral("Login"), QStringLiteral("admin")},
                                                  {QStringLiteral("Password"), QStringLiteral("adivinanza")}});
    // The limit is read from the settings, so the case follows a changed default. Each failure up
    // to the last is still answered with Status 0, and only then does the server close. value(0)
    // turns an answer that did not come into an empty element, which fails the comparison.
    for (int i = 0; i < m_settings.maxLoginFailures; ++i)
        QCOMPARE(client.request(wrong, 1).value(0).childText(QStringLiteral("Status")), QStringLiteral("0"));
    QVERIFY(client.waitForDisconnected());
}

void tst_NKStandinServer::aNewPasswordReplacesTheOldOne()
{
    NKTestClient client(m_server->port());
    // A new password that is too weak does not spoil the login: the Status is 1, the message box
    // says that the password was not changed, and the old one stays valid, as the next login shows
    // by using it.
    const NKXmlElement weak = client.logIn(Company, CompanyPassword, QStringLiteral("operador"), OperatorPassword,
                                           QStringLiteral("corta"));
    QCOMPARE(weak.childText(QStringLiteral("Status")), QStringLiteral("1"));
    QVERIFY(weak.childText(QStringLiteral("MessageBox")).contains(QStringLiteral("no se cambió")));

    const QString changed = QStringLiteral("nueva-clave-2");
    // Changes the password during a login with the old one. The two logins after it prove both
    // sides: the old password is refused, and the new one is accepted.
    QCOMPARE(client.logIn(Company, CompanyPassword, QStringLiteral("operador"), OperatorPassword, changed)
                 .childText(QStringLiteral("Status")),
             QStringLiteral("1"));
    QCOMPARE(client.logIn(Company, CompanyPassword, QStringLiteral("operador"), OperatorPassword)
                 .childText(QStringLiteral("Status")),
             QStringLiteral("0"));
    // Logs in with the new password and sets the old one again in the same step. Without this,
    // every later login of the operator would fail.
    QCOMPARE(client.logIn(Company, CompanyPassword, QStringLiteral("operador"), changed, OperatorPassword)
                 .childText(QStringLiteral("Status")),
             QStringLiteral("1"));
    // Only a salted PBKDF2 hash is stored.
    const QString stored = scalar(QStringLiteral("SELECT fldPasswordHash FROM sysCredential WHERE codUser = %1")
                                      .arg(m_operatorKey))
                               .toString();
    QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    QVERIFY(!stored.contains(OperatorPassword));
}

// A stored hash is four fields between '$' signs: the method, the number of iterations, the salt
// and the digest, the last two in base64. The fixed digests tie the hasher to the standard, which
// a round trip through its own code could not do.
void tst_NKStandinServer::storedHashesFollowPbkdf2_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("matches");
    // Digests worked out by an independent PBKDF2-HMAC-SHA-256.
    const QString known = QStringLiteral("pbkdf2-sha256$4096$c2FsdA==$xeR41ZKIyEGqUw22hFxMjZYok6ABzk4RpJY4c6qYE0o=");
    const QString accented = QStringLiteral("pbkdf2-sha256$1000$MDEyMzQ1Njc4OWFiY2RlZg==$"
                                            "Qb9EIBUcP8y4s4FDMqzYPzy6yVs4XP0fa18jYsEZAQY=");
    QTest::newRow("known digest") << QStringLiteral("password") << known << true;
    // The password holds a letter outside ASCII, so the digest matches only when the text is
    // turned into the same bytes as in the independent calculation.
    QTest::newRow("accented password") << QStringLiteral("contraseña") << accented << true;
    QTest::newRow("wrong password") << QStringLiteral("passwore") << known << false;
    // The '$' signs are part of the replaced text, so that the count alone changes, from 4096 to
    // 999, and no run of the same digits in the salt or digest can be hit.
    QTest::newRow("too few iterations")
        << QStringLiteral("password") << QString(known).replace(QStringLiteral("$4096$"), QStringLiteral("$999$"))
        << false;
    // The digest is cut to the first four base64 characters of the known one, which are its first
    // three bytes. A comparison over only the bytes that are stored would accept it; verify() has
    // to demand the full length.
    QTest::newRow("short digest") << QStringLiteral("password") << QStringLiteral("pbkdf2-sha256$4096$c2FsdA==$xeR4")
                                  << false;
}

void tst_NKStandinServer::storedHashesFollowPbkdf2()
{
    QFETCH(QString, password);
    QFETCH(QString, stored);
    QTEST(NKPasswordHasher::verify(password, stored), "matches");
    // A new hash of the password is one of the same kind.
    QVERIFY(NKPasswordHasher::verify(password, NKPasswordHasher::hash(password, NKPasswordHasher::MinimumIterations)));
}

void tst_NKStandinServer::metadataDescribesTheColumnsInOrder()
{
    const QVector<NKXmlElement> answers = admin(
        {NKTestClient::section(QStringLiteral("RuradaDBMetadata"), QStringLiteral("FormTestItem"),
                               {{QStringLiteral("Table"), QStringLiteral("tstItem")}})},
        1);
    // The reference points into answers, which therefore has to outlive the checks below. The
    // answer to a metadata request arrives under the name UpdateMetadata.
    const NKXmlElement& metadata = NKTestClient::kind(answers.first());
    QCOMPARE(answers.first().attribute(QStringLiteral("ObjectName")), QStringLiteral("FormTestItem"));
    QCOMPARE(metadata.name(), QStringLiteral("UpdateMetadata"));
    QCOMPARE(metadata.childText(QStringLiteral("TableName")), QStringLiteral("tstItem"));
    QCOMPARE(metadata.childText(QStringLiteral("LabelField")), QStringLiteral("fldName"));
    QCOMPARE(metadata.childText(QStringLiteral("InputWhenForeignFields")), QStringLiteral("fldCode"));
    // Both numbers count the 250 items of the setup, the inserts by row and not by request, since
    // one request brought them all. The case must run before any other adds or removes an item.
    QCOMPARE(metadata.childText(QStringLiteral("TotalRecords")), QStringLiteral("250"));
    QCOMPARE(metadata.childText(QStringLiteral("Inserts")), QStringLiteral("250"));
    QStringList fields;
    for (const NKXmlElement* field : metadata.childrenNamed(QStringLiteral("Field")))
        fields.append(QStringList{field->childText(QStringLiteral("FieldName")), field->childText(QStringLiteral("Type")),
                                  field->childText(QStringLiteral("TypeModifier")), field->childText(QStringLiteral("Null")),
                                  field->childText(QStringLiteral("Default")), field->childText(QStringLiteral("Format"))}
                          .join(QLatin1Char(' ')));
    // Each text is name, type, modifier, null, default and format. The two blanks in the date's
    // entry enclose its empty modifier. The six sys modifiers are not described, though rows carry
    // them after these eight columns.
    QCOMPARE(fields, (QStringList{QStringLiteral("pkyItem INTEGER UNSIGNED FALSE NULL 1"),
                                  QStringLiteral("fldName VARCHAR 60 FALSE '' 3"),
                                  QStringLiteral("codCategory INTEGER UNSIGNED TRUE 0 2"),
                                  QStringLiteral("fldPrice DECIMAL 12,2 FALSE 0 6"),
                                  QStringLiteral("fldBalance DECIMAL 12,2 FALSE 0 4"),
                                  QStringLiteral("fldDate DATE  TRUE NULL 8"),
                                  QStringLiteral("fldNotes TEXT 200 TRUE '' 5"),
                                  QStringLiteral("fldCode VARCHAR 20 TRUE '' 3")}));

    const QVector<NKXmlElement> unknown = admin(
        {NKTestClient::section(QStringLiteral("RuradaDBMetadata"), QStringLiteral("FormTestItem"),
                               {{QStringLiteral("Table"), QStringLiteral("sysCredential")}})},
        1);
    // The table named here is not one the form may describe, so a LogMessage with Status 0 comes
    // instead of metadata, even for the administrator.
    QCOMPARE(NKTestClient::kind(unknown.first()).name(), QStringLiteral("LogMessage"));
    QCOMPARE(NKTestClient::text(unknown.first(), QStringLiteral("Status")), QStringLiteral("0"));
}

void tst_NKStandinServer::browseComesInPagesWithStats()
{
    // The condition fits all 250 items. It is sent unchanged in the following browses, so that the
    // limit and the counters are the only things that differ between them.
    const QString where = QStringLiteral("T0.fldCode LIKE 'C%'");
    QVector<NKXmlElement> answers =
        admin({browseSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QStringLiteral("150,100"),
                             QStringLiteral("-1,0,0"), where)},
              1);
    // The reference looks into answers, which is assigned again further down. What is needed after
    // that, the stats, is copied into a list first.
    const NKXmlElement& fill = NKTestClient::kind(answers.first());
    QCOMPARE(fill.name(), QStringLiteral("FillSetModel"));
    QCOMPARE(fill.childText(QStringLiteral("Status")), QStringLiteral("1"));
    QCOMPARE(fill.childText(QStringLiteral("FillSetModel")), QStringLiteral("1"));
    QCOMPARE(fill.childText(QStringLiteral("Pack")), QStringLiteral("3"));
    // Five numbers: the second to fourth are the counters the client sends back next time, and the
    // fifth is the size of the set that the condition and the user's rights leave, not of the
    // page. Here it is 250 for a page of 100.
    const QStringList stats = fill.childText(QStringLiteral("Stats")).split(QLatin1Char(','));
    QCOMPARE(stats.size(), 5);
    QCOMPARE(stats.at(0), QStringLiteral("250"));
    QCOMPARE(stats.at(4), QStringLiteral("250"));
    const QStringList rows = rowsOf(answers.first());
    const QStringList shown = NKTestClient::texts(answers.first(), QStringLiteral("RowDisp"));
    QCOMPARE(rows.size(), 100);
    QCOMPARE(shown.size(), 100);
    const qint64 first = itemKey(QStringLiteral("C151"));
    // The limit "150,100" skips 150 items, so the page starts at C151 and ends at C250. 151 is
    // odd, hence category 2; the price sent as 1.5 comes back with the two places of its column,
    // and the notes come in base64 without the quotes they were sent with.
    QCOMPARE(rows.first(), QStringLiteral("%1|Artículo 151|2|1.50|100.00|2024-01-05|%2|C151|1|2|1|2|0|0")
                               .arg(first)
                               .arg(base64(QStringLiteral("nota 151"))));
    // The display row differs from the plain one in the category alone, where the name stands
    // instead of the key 2.
    QCOMPARE(shown.first(), QStringLiteral("%1|Artículo 151|Comidas|1.50|100.00|2024-01-05|%2|C151|1|2|1|2|0|0")
                                .arg(first)
                                .arg(base64(QStringLiteral("nota 151"))));
    // The bar after the key makes the comparison exact: without it, a key would also match any
    // longer key that begins with the same digits.
    QVERIFY(rows.last().startsWith(QString::number(itemKey(QStringLiteral("C250"))) + QLatin1Char('|')));

    // Asked again with the counters the client got, the same pack is not sent.
    const QString current = stats.mid(1, 3).join(QLatin1Char(','));
    answers = admin({browseSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QStringLiteral("150,100"),
                                   current, where)},
                    1);
    // Status 0 here is no error: it tells the client that the rows it already holds are still
    // current.
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("0"));
    QVERIFY(rowsOf(answers.first()).isEmpty());
    // Another pack, a forced retrieve, or a change in between bring rows.
    answers = admin({browseSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QStringLiteral("0,50"),
                                   current, where)},
                    1);
    QCOMPARE(rowsOf(answers.first()).size(), 50);
    QVERIFY(rowsOf(answers.first()).first().startsWith(QString::number(itemKey(QStringLiteral("C1"))) + QLatin1Char('|')));
    // The same first fifty were sent just before, but the counters "-1,0,0" ask for them in any
    // case.
    answers = admin({browseSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QStringLiteral("0,50"),
                                   QStringLiteral("-1,0,0"), where)},
                    1);
    QCOMPARE(rowsOf(answers.first()).size(), 50);
    // Item C151 is changed, which is not among the first fifty asked for next. The rows are sent
    // again all the same, so the counters follow the whole table and not the page; the Status goes
    // back to 1.
    admin({updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QStringLiteral("pkyItem,fldBalance"),
                         {QStringLiteral("%1|99").arg(first)})},
          2);
    answers = admin({browseSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QStringLiteral("0,50"),
                                   current, where)},
                    1);
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("1"));
    QCOMPARE(rowsOf(answers.first()).size(), 50);

    // A sub-form's browse is answered to its master under its own name, in full.
    answers = admin({NKTestClient::section(QStringLiteral("RuradaDBBrowse"), QStringLiteral("FormTestNote"),
                                           {{QStringLiteral("Table"), QStringLiteral("tstCategory")},
                                            {QStringLiteral("ResolveKeys"), QStringLiteral("0")},
                                            {QStringLiteral("Limit"), QString()},
                                            {QStringLiteral("Pack"), QStringLiteral("1")},
                                            {QStringLiteral("OrderBy"), QString()},
                                            {QStringLiteral("Stats"), QStringLiteral("0,0,0")},
                                            {QStringLiteral("Where"), QString()}},
                                           QStringLiteral("FormTestNoteSub"))},
                    1);
    // The answer is addressed to the outer form, with the sub-form's name beside it, so the client
    // can hand the rows on. The empty limit brings both categories.
    QCOMPARE(answers.first().attribute(QStringLiteral("ObjectName")), QStringLiteral("FormTestNote"));
    QCOMPARE(answers.first().attribute(QStringLiteral("ObjectNameEmbedded")), QStringLiteral("FormTestNoteSub"));
    QCOMPARE(rowsOf(answers.first()), (QStringList{QStringLiteral("1|Bebidas|1|2|1|2|0|0"),
                                                   QStringLiteral("2|Comidas|1|2|1|2|0|0")}));

    // A user of type 3 does not see the record hidden from its type.
    answers = m_operator->request(NKTestClient::actionRequest({browseSection(QStringLiteral("FormTestItem"),
                                                                             QStringLiteral("tstItem"), QString(),
                                                                             QStringLiteral("-1,0,0"))}),
                                  1);
    // section() with one index takes everything from the fifth number to the end. The count is 249
    // for the operator, so the hidden item is left out of the total as well as of the rows.
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Stats")).section(QLatin1Char(','), 4),
             QStringLiteral("249"));
    QCOMPARE(rowsOf(answers.first()).size(), 249);
    // Field 7, counted from zero, is the code. Checking it in each row shows that the absent item
    // is C7 and not some other one.
    for (const QString& row : rowsOf(answers.first()))
        QVERIFY(row.section(QLatin1Char('|'), 7, 7) != QStringLiteral("C7"));
}

void tst_NKStandinServer::browseSortsAndFiltersOnForeignAliases()
{
    const QVector<NKXmlElement> answers =
        admin({browseSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QStringLiteral("0,3"),
                             QStringLiteral("-1,0,0"), QStringLiteral("T1.fldName = 'Bebidas' AND T0.sysEnabled"),
                             QStringLiteral("T0.fldName DESC"))},
              1);
    // The category's name filters the set, and the even numbers belong to Bebidas. Names sort as
    // text, so in descending order "Artículo 98" comes before "Artículo 250", and 99 is odd and
    // thus filtered out. Three rows are sent, but the stats still report all 125.
    const QStringList shown = NKTestClient::texts(answers.first(), QStringLiteral("RowDisp"));
    QCOMPARE(shown.size(), 3);
    for (const QString& row : shown)
        QCOMPARE(row.section(QLatin1Char('|'), 2, 2), QStringLiteral("Bebidas"));
    QCOMPARE(shown.first().section(QLatin1Char('|'), 1, 1), QStringLiteral("Artículo 98"));
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Stats")).section(QLatin1Char(','), 4),
             QStringLiteral("125"));
}

void tst_NKStandinServer::blocksJoinUpToTheWholeOrderedSet_data()
{
    QTest::addColumn<bool>("restricted");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("orderBy");

    // An empty order means order by key. The body needs more than 100 rows in each set, or the
    // blocks would not cover enough of it; a new row with a condition has to leave that many.
    QTest::newRow("by key") << false << QString() << QString();
    QTest::newRow("by a bare column") << false << QString() << QStringLiteral("fldName");
    // The category has two values, so each is shared by 125 items and block borders fall within
    // these ties. The blocks fit together only if ties are settled the same way in every request,
    // which the key does.
    QTest::newRow("descending, ties by key") << false << QString() << QStringLiteral("T0.codCategory DESC");
    // C1, C10 to C19 and C100 to C199 fit the condition, 111 items. Two columns in opposite
    // directions, one of them with a lower-case "desc", have to be followed as written.
    QTest::newRow("two columns, mixed") << false << QStringLiteral("T0.fldCode LIKE 'C1%'")
                                        << QStringLiteral("T0.codCategory, T0.fldName desc");
    // Sorting by length first puts "Artículo 2" before "Artículo 10", so the order rests on a
    // computed value and not on a column alone.
    QTest::newRow("an expression") << false << QString() << QStringLiteral("LENGTH(T0.fldName), T0.fldName");
    // The items share one date and none is NULL, so the name settles the order; the row shows that
    // the clause is accepted and blocks still join.
    QTest::newRow("NULLs last") << false << QString() << QStringLiteral("T0.fldDate NULLS LAST, T0.fldName");
    QTest::newRow("a joined table's column") << false << QString() << QStringLiteral("T1.fldName, T0.fldName");
    QTest::newRow("a condition on a joined table") << false << QStringLiteral("T1.fldName = 'Bebidas'")
                                                   << QStringLiteral("fldName");
    QTest::newRow("a user who sees fewer") << true << QString() << QStringLiteral("T0.fldName DESC");
}

void tst_NKStandinServer::blocksJoinUpToTheWholeOrderedSet()
{
    QFETCH(bool, restricted);
    QFETCH(QString, where);
    QFETCH(QString, orderBy);
    // Both clients are already logged in, and the reference picks one without opening a connection
    // for each row.
    NKTestClient& client = restricted ? *m_operator : *m_admin;
    // Asks for one block or, with an empty limit, for the whole set, always with the counters that
    // force an answer; otherwise a block asked for twice could come back without rows. The display
    // rows are compared, so joined names are checked too.
    const auto browse = [&](const QString& limit) {
        const QVector<NKXmlElement> answers = client.request(
            NKTestClient::actionRequest({browseSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), limit,
                                                       QStringLiteral("-1,0,0"), where, orderBy)}),
            1);
        return NKTestClient::texts(answers.value(0), QStringLiteral("RowDisp"));
    };
    const QStringList whole = browse(QString());
    QVERIFY(whole.size() > 100);
    // Forty does not divide 250, 249, 125 or 111, so the last block is a short one in each row of
    // the table: for 250 items there are seven blocks, the last with ten rows.
    constexpr int Block = 40;
    QStringList joined;
    for (int offset = 0; offset < whole.size(); offset += Block)
        joined += browse(QStringLiteral("%1,%2").arg(offset).arg(Block));
    QCOMPARE(joined, whole);
    // The last block as the client first asks for it, and blocks on either
    // side of the middle.
    for (int offset : {int(whole.size()) - Block, int(whole.size()) / 2 - 1, int(whole.size()) / 2 + 1})
        QCOMPARE(browse(QStringLiteral("%1,%2").arg(offset).arg(Block)), whole.mid(offset, Block));
    // An offset equal to the size lies just past the last row and must give an empty page, not an
    // error or the last rows again.
    QVERIFY(browse(QStringLiteral("%1,%2").arg(whole.size()).arg(Block)).isEmpty());
}

void tst_NKStandinServer::selectRunsAsWritten_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("groupBy");
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("rows");

    // C1 and C3 are Comidas and C2 is Bebidas, each at 1.5, so the sums are 3 and 1.5. A sum is no
    // column, so it comes as the database computes it, without the fixed two places.
    QTest::newRow("join, group and order")
        << QStringLiteral("C.fldName, COUNT(*), SUM(I.fldPrice)")
        << QStringLiteral("tstItem AS I LEFT JOIN tstCategory C ON C.pkyCategory = I.codCategory")
        << QStringLiteral("I.fldCode IN ('C1', 'C2', 'C3')") << QStringLiteral("C.fldName")
        << QStringLiteral("C.fldName") << QStringLiteral("1")
        << QStringList{QStringLiteral("Bebidas|1|1.5"), QStringLiteral("Comidas|2|3")};
    // A plain column keeps the places of its type, 1.50. The NULL leaves nothing between two bars,
    // and the notes come as readable text, where a browse sends them in base64.
    QTest::newRow("decimals keep their places, NULL is empty")
        << QStringLiteral("fldPrice, fldDate, NULL, fldNotes") << QStringLiteral("tstItem")
        << QStringLiteral("fldCode = 'C2'") << QString() << QString() << QStringLiteral("1")
        << QStringList{QStringLiteral("1.50|2024-01-05||nota 2")};
    // The HAVING clause travels inside the where text, as the request has no place of its own for
    // it. 125 items are in category 1, so the condition on the count holds.
    QTest::newRow("having without group by") << QStringLiteral("COUNT(*)") << QStringLiteral("tstItem")
                                             << QStringLiteral("codCategory = 1 HAVING COUNT(*) > 100") << QString()
                                             << QString() << QStringLiteral("1") << QStringList{QStringLiteral("125")};
    // The where text also carries a whole second branch. One category has key 1 and no item lacks
    // a date, hence "a|1" and then "b|0", in the order the branches are written.
    QTest::newRow("union branches keep their order")
        << QStringLiteral("'a', COUNT(*)") << QStringLiteral("tstCategory")
        << QStringLiteral("pkyCategory = 1 UNION ALL SELECT 'b', COUNT(*) FROM tstItem WHERE ISNULL(fldDate)")
        << QString() << QString() << QStringLiteral("1") << QStringList{QStringLiteral("a|1"), QStringLiteral("b|0")};
    // These are functions and an operator use taken from MySQL, answered here on SQLite. 10000000
    // + 42 is 10000042, whose last seven digits give N0000042; January gives 1 without a leading
    // zero, and 1.5 / 2 gives 0.75.
    QTest::newRow("MySQL functions")
        << QStringLiteral("ISNULL(NULL), YEAR(fldDate), MONTH(fldDate), CONCAT('N', RIGHT(10000000 + 42, 7)), "
                          "LEFT(fldName, 3), fldPrice / 2, IF(TRUE, 'si', 'no')")
        << QStringLiteral("tstItem") << QStringLiteral("fldCode = 'C1' AND NOT ISNULL(fldDate)") << QString()
        << QString() << QStringLiteral("1") << QStringList{QStringLiteral("1|2024|1|N0000042|Art|0.75|si")};
    // SQLite by itself accepts an empty list and finds nothing, while MySQL calls it an error. The
    // client must get the refusal, not an empty success.
    QTest::newRow("IN () with nothing inside") << QStringLiteral("pkyItem") << QStringLiteral("tstItem")
                                               << QStringLiteral("pkyItem IN ()") << QString() << QString()
                                               << QStringLiteral("0") << QStringList();
    QTest::newRow("syntax error") << QStringLiteral("pkyItem,") << QStringLiteral("tstItem") << QString() << QString()
                                  << QString() << QStringLiteral("0") << QStringList();
    // This is sent by the administrator, so the refusal does not depend on the user's rights: the
    // table is closed to every client query. The sub-select and the schema table in the next rows
    // are closed in the same way.
    QTest::newRow("server tables are not readable") << QStringLiteral("fldPasswordHash") << QStringLiteral("sysCredential")
                                                    << QString() << QString() << QString() << QStringLiteral("0")
                                                    << QStringList();
    QTest::newRow("nor through a sub-select")
        << QStringLiteral("(SELECT fldPasswordHash FROM sysCredential LIMIT 1)") << QStringLiteral("tstCategory")
        << QString() << QString() << QString() << QStringLiteral("0") << QStringList();
    QTest::newRow("nor the schema") << QStringLiteral("sql") << QStringLiteral("sqlite_master") << QString() << QString()
                                    << QString() << QStringLiteral("0") << QStringList();
    // The second statement would empty the table. The body counts the items afterwards, so a
    // refusal that came too late would be seen.
    QTest::newRow("no writes") << QStringLiteral("1") << QStringLiteral("tstItem")
                               << QStringLiteral("1 = 1; DELETE FROM tstItem") << QString() << QString()
                               << QStringLiteral("0") << QStringList();
    // Four copies of a table of 250 rows without a join condition make 250 to the fourth power,
    // about 3.9 thousand million combinations. That cannot be counted in the one second allowed,
    // so the limit must stop it.
    QTest::newRow("a query that runs too long")
        << QStringLiteral("COUNT(*)") << QStringLiteral("tstItem a, tstItem b, tstItem c, tstItem d") << QString()
        << QString() << QString() << QStringLiteral("0") << QStringList();
    // The recursion has no end condition and would produce rows for as long as it was allowed to
    // run.
    QTest::newRow("no runaway recursion")
        << QStringLiteral("x") << QStringLiteral("(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                                 "SELECT x FROM c)")
        << QString() << QString() << QString() << QStringLiteral("0") << QStringList();
}

void tst_NKStandinServer::selectRunsAsWritten()
{
    QFETCH(QString, fields);
    QFETCH(QString, from);
    QFETCH(QString, where);
    QFETCH(QString, groupBy);
    QFETCH(QString, orderBy);
    QFETCH(QString, status);
    QFETCH(QStringList, rows);

    // Two selects go in one request and the second is a plain count of the categories. It serves
    // as a probe: it must be answered after the first whether that one succeeds, is refused or
    // runs out of time.
    const QVector<NKXmlElement> answers =
        admin({selectSection(QStringLiteral("FormTestItem"), QStringLiteral("SELTest"), fields, from, where, groupBy,
                             orderBy),
               selectSection(QStringLiteral("FormTestCategory"), QStringLiteral("SELAfter"), QStringLiteral("COUNT(*)"),
                             QStringLiteral("tstCategory"))},
              2);
    QCOMPARE(answers.size(), 2);
    const NKXmlElement& answer = NKTestClient::kind(answers.first());
    QCOMPARE(answer.name(), QStringLiteral("CustomSelect"));
    QCOMPARE(answer.childText(QStringLiteral("Status")), status);
    QCOMPARE(answer.childText(QStringLiteral("RequestName")), QStringLiteral("SELTest"));
    QCOMPARE(answer.childText(QStringLiteral("RequestNumber")), QStringLiteral("7"));
    QCOMPARE(rowsOf(answers.first()), rows);
    // A failed select still answers as a CustomSelect under its request name, so the client can
    // match it, and says why in the message.
    if (status == QLatin1String("0"))
        QVERIFY(!answer.childText(QStringLiteral("Message")).isEmpty());
    // Answers come in request order, and a failed read does not stop the next.
    QCOMPARE(answers.last().attribute(QStringLiteral("ObjectName")), QStringLiteral("FormTestCategory"));
    QCOMPARE(rowsOf(answers.last()), QStringList{QStringLiteral("2")});
    // Checked in the database after each row, because an answer alone does not prove that nothing
    // was deleted.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), 250);
}

void tst_NKStandinServer::searchAnswersEachRole_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("row");

    QTest::newRow("label") << QStringLiteral("C3") << QStringLiteral("Label") << QStringLiteral("1")
                           << QStringLiteral("Artículo 3");
    QTest::newRow("grid cell") << QStringLiteral("C3") << QStringLiteral("Browse") << QStringLiteral("1")
                               << QStringLiteral("Artículo 3");
    // The place %1 is filled by the body with the item's key, known only at run time. This role
    // returns the eight columns, with the category as a key and the notes as plain text.
    QTest::newRow("complete") << QStringLiteral("C3") << QStringLiteral("Complete") << QStringLiteral("1")
                              << QStringLiteral("%1|Artículo 3|2|1.50|100.00|2024-01-05|nota 3|C3");
    // The code itself is sent as the key, and the item is found by it. C3 is the one key the body
    // replaces with the numeric one, so the two rows cover both ways to find an item.
    QTest::newRow("by barcode") << QStringLiteral("C4") << QStringLiteral("Label") << QStringLiteral("1")
                                << QStringLiteral("Artículo 4");
    QTest::newRow("unknown key") << QStringLiteral("999999") << QStringLiteral("Label") << QStringLiteral("0")
                                 << QString();
    // Pasted into a condition, this key would fit every item. It has to be treated as a value,
    // which no item has, so the answer is the same as for an unknown key.
    QTest::newRow("quote in the key") << QStringLiteral("1' OR '1'='1") << QStringLiteral("Complete")
                                      << QStringLiteral("0") << QString();
}

void tst_NKStandinServer::searchAnswersEachRole()
{
    QFETCH(QString, key);
    QFETCH(QString, role);
    QFETCH(QString, status);
    QFETCH(QString, row);

    const QString lookedUp = key == QLatin1String("C3") ? QString::number(itemKey(key)) : key;
    const QVector<NKXmlElement> answers =
        admin({searchSection(QStringLiteral("FormTestNoteLine"), QStringLiteral("tstItem"), lookedUp, role,
                             QStringLiteral("3,2"))},
              1);
    const NKXmlElement& answer = NKTestClient::kind(answers.first());
    QCOMPARE(answer.name(), QStringLiteral("RowData"));
    QCOMPARE(answer.childText(QStringLiteral("Status")), status);
    // arg() is called only on rows that have the placeholder, as it would warn about a text
    // without one.
    QCOMPARE(answer.childText(QStringLiteral("Row")), row.contains(QLatin1String("%1")) ? row.arg(lookedUp) : row);
    QCOMPARE(answer.childText(QStringLiteral("Key")), lookedUp);
    QCOMPARE(answer.childText(QStringLiteral("SenderWidget")), QStringLiteral("3,2"));
    QCOMPARE(answer.childText(QStringLiteral("Role")), role);
    // The six modifiers travel apart from the row and separated by commas, and are left empty when
    // nothing was found.
    QCOMPARE(answer.childText(QStringLiteral("RowModifiers")), status == QLatin1String("1") ? QStringLiteral("1,2,1,2,0,0") : QString());
}

void tst_NKStandinServer::aMasterAndItsLinesAreSavedLinkedByLocalIds()
{
    const qint64 item = itemKey(QStringLiteral("C10"));
    // The lines and the update name the note as "LID - tstNote - 0", the record numbered 0 that
    // this request inserts into tstNote. The note must therefore come before its lines. Three
    // actions give three answers, and one LogMessage closes the save.
    const QVector<NKXmlElement> answers = admin(
        {insertSection(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"),
                       QStringLiteral("pkyNote,fldNumber,fldDate,fldTotal,sysEnabled,sysEditable,sysAuthorized,sysVisible,"
                                      "sysContext,sysAuthorizationGroup"),
                       {QStringLiteral("NULL|'N-1'|'2024-03-01'|'30.00'|1|1|1|1|0|0")}, true),
         insertSection(QStringLiteral("FormTestNoteLine"), QStringLiteral("tstNoteLine"),
                       QStringLiteral("pkyNoteLine,codNote,codItem,fldQuantity,fldAmount,sysEnabled,sysEditable,"
                                      "sysAuthorized,sysVisible,sysContext,sysAuthorizationGroup"),
                       {QStringLiteral("NULL|LID - tstNote - 0|%1|'2'|'10.00'|1|1|1|1|0|0").arg(item),
                        QStringLiteral("NULL|LID - tstNote - 0|%1|'1.5'|'20.00'|1|1|1|1|0|0").arg(item)}),
         updateSection(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"), QStringLiteral("pkyNote,fldNumber"),
                       {QStringLiteral("LID - tstNote - 0|CONCAT('N-', '0001')")})},
        4);
    QCOMPARE(answers.size(), 4);
    QCOMPARE(NKTestClient::kind(answers.at(0)).name(), QStringLiteral("AppendRecords"));
    QCOMPARE(answers.at(0).attribute(QStringLiteral("ObjectName")), QStringLiteral("FormTestNote"));
    QCOMPARE(NKTestClient::text(answers.at(0), QStringLiteral("MainTransaction")), QStringLiteral("1"));
    QCOMPARE(NKTestClient::text(answers.at(0), QStringLiteral("Login")), QStringLiteral("admin"));
    // The first field of the returned row is the real key, which the checks below expect in place
    // of the local id.
    const QString note = rowsOf(answers.at(0)).value(0).section(QLatin1Char('|'), 0, 0);
    QVERIFY(note.toLongLong() > 0);
    QCOMPARE(answers.at(1).attribute(QStringLiteral("ObjectName")), QStringLiteral("FormTestNoteLine"));
    const QStringList lines = rowsOf(answers.at(1));
    QCOMPARE(lines.size(), 2);
    // Both lines hold the note's real key. Quantities come back with three places, 2.000 and
    // 1.500, and amounts with two, as their columns say.
    QCOMPARE(lines.at(0).section(QLatin1Char('|'), 1, 4), QStringLiteral("%1|%2|2.000|10.00").arg(note).arg(item));
    QCOMPARE(lines.at(1).section(QLatin1Char('|'), 1, 4), QStringLiteral("%1|%2|1.500|20.00").arg(note).arg(item));
    // The display row shows the number the note had when the line was saved, N-1; the update to
    // N-0001 comes later in the same request.
    QCOMPARE(NKTestClient::texts(answers.at(1), QStringLiteral("RowDisp")).at(0).section(QLatin1Char('|'), 1, 2),
             QStringLiteral("N-1|Artículo 10"));
    QCOMPARE(NKTestClient::kind(answers.at(2)).name(), QStringLiteral("EditRecords"));
    QCOMPARE(NKTestClient::text(answers.at(2), QStringLiteral("Fields")), QStringLiteral("pkyNote,fldNumber"));
    QCOMPARE(rowsOf(answers.at(2)), QStringList{note + QStringLiteral("|N-0001")});
    QCOMPARE(NKTestClient::kind(answers.at(3)).name(), QStringLiteral("LogMessage"));
    // The closing message is addressed to the note's form, the main one of the save, and not to
    // the form of the lines.
    QCOMPARE(answers.at(3).attribute(QStringLiteral("ObjectName")), QStringLiteral("FormTestNote"));
    QCOMPARE(NKTestClient::text(answers.at(3), QStringLiteral("Status")), QStringLiteral("1"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstNoteLine WHERE codNote = %1").arg(note)).toInt(), 2);
    // Counts the log entries for lines since the database was made. It equals 2 because no earlier
    // case saves a line; a case that does so has to be declared after this one.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM sysRecordLog WHERE fldTable = 'tstNoteLine'")).toInt(), 2);
}

// Two notes inserted one by one, numbered 0 and 1 (as a document sends
// the records it generates one after the other): a later line names
// either by its own number.
void tst_NKStandinServer::recordsInsertedOneByOneKeepTheirLineNumbers()
{
    const qint64 item = itemKey(QStringLiteral("C11"));
    const QString fields = QStringLiteral("pkyNote,fldNumber,fldDate,fldTotal");
    // Both notes are sent as separate inserts that would each be numbered 0, so the second one's
    // number is changed to 1 in the finished text. The replacement works only while the helper
    // writes the element exactly like this; otherwise both notes would carry the same number.
    const QVector<NKXmlElement> answers = admin(
        {insertSection(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"), fields,
                       {QStringLiteral("NULL|'N-ONE'|'2024-03-01'|'1.00'")}, true),
         insertSection(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"), fields,
                       {QStringLiteral("NULL|'N-TWO'|'2024-03-01'|'2.00'")})
             .replace(QStringLiteral("<LineNumbers>0</LineNumbers>"), QStringLiteral("<LineNumbers>1</LineNumbers>")),
         insertSection(QStringLiteral("FormTestNoteLine"), QStringLiteral("tstNoteLine"),
                       QStringLiteral("pkyNoteLine,codNote,codItem,fldQuantity,fldAmount"),
                       {QStringLiteral("NULL|LID - tstNote - 1|%1|'2'|'10.00'").arg(item),
                        QStringLiteral("NULL|LID - tstNote - 0|%1|'1'|'10.00'").arg(item)})},
        4);
    QCOMPARE(NKTestClient::text(answers.last(), QStringLiteral("Status")), QStringLiteral("1"));
    // Quantity 2 was sent for the note numbered 1 and quantity 1 for the one numbered 0, so the
    // pairs N-TWO:2 and N-ONE:1 show that neither number was overwritten by the other. The
    // expected text lists the lines in the order they were saved.
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(n.fldNumber || ':' || CAST(l.fldQuantity AS INTEGER), ' ') "
                                   "FROM tstNoteLine l JOIN tstNote n ON n.pkyNote = l.codNote WHERE n.fldNumber "
                                   "IN ('N-ONE', 'N-TWO') ORDER BY n.fldNumber"))
                 .toString(),
             QStringLiteral("N-TWO:2 N-ONE:1"));
}

void tst_NKStandinServer::updatesEvaluateExpressions()
{
    const qint64 item = itemKey(QStringLiteral("C20"));
    // fldName is listed twice, and its last value counts. The bar inside the quoted name is part
    // of the text and must not split the row. The second update has 0 in the key's place and a
    // condition, which then chooses the records.
    const QVector<NKXmlElement> answers = admin(
        {updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                       QStringLiteral("pkyItem,fldBalance,fldName,fldCode,fldName"),
                       {QStringLiteral("%1|fldBalance - 40|'primero'|CONCAT('X', RIGHT(10000000 + (SELECT MAX(pkyItem) "
                                       "FROM tstItem), 7))|'O''Brien | hijo'")
                            .arg(item)}),
         updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QStringLiteral("pkyItem,fldPrice"),
                       {QStringLiteral("0|fldPrice * 2")}, QStringLiteral("fldCode IN ('C21', 'C22')"))},
        3);
    QCOMPARE(NKTestClient::kind(answers.at(0)).name(), QStringLiteral("EditRecords"));
    QCOMPARE(NKTestClient::text(answers.at(0), QStringLiteral("Fields")), QStringLiteral("pkyItem,fldBalance,fldName,fldCode"));
    // Builds the expected code the same way in Qt: the highest key padded with zeros to seven
    // digits, so 250 becomes 0000250. The code C20 no longer exists after this update.
    const QString maxKey = QStringLiteral("%1").arg(scalar(QStringLiteral("SELECT MAX(pkyItem) FROM tstItem")).toLongLong(), 7,
                                                    10, QLatin1Char('0'));
    // The answer carries the values computed by the server: 100 - 40 is 60.00, and the expressions
    // have become plain texts. The field given twice appears once.
    QCOMPARE(rowsOf(answers.at(0)), QStringList{QStringLiteral("%1|60.00|O'Brien | hijo|X%2").arg(item).arg(maxKey)});
    QCOMPARE(scalar(QStringLiteral("SELECT fldName FROM tstItem WHERE pkyItem = %1").arg(item)).toString(),
             QStringLiteral("O'Brien | hijo"));
    QCOMPARE(rowsOf(answers.at(1)).size(), 2);
    // Two items at 1.5 are doubled to 3 each, which makes 6. The condition reached both records
    // and no other.
    QCOMPARE(scalar(QStringLiteral("SELECT SUM(fldPrice) FROM tstItem WHERE fldCode IN ('C21', 'C22')")).toDouble(), 6.0);
    // The key's place is not written by an update with a condition.
    QVERIFY(itemKey(QStringLiteral("C21")) > 0);
    QCOMPARE(NKTestClient::text(answers.at(2), QStringLiteral("Status")), QStringLiteral("1"));
}

// A number is written only when its column holds it: no more integer
// digits than a DECIMAL column's modifier gives, a finite number, nothing
// negative in an unsigned column; a literal and an expression alike. A
// refused value fails the save with a message naming the field.
void tst_NKStandinServer::valuesMustFitTheirColumns_data()
{
    // Each row gives either the number that must be stored or the text that the refusal must
    // contain; the other of the two stays empty. The rows change one shared item and start from
    // what the row before left, so their order is part of the table.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("refusal");

    const QString price = QStringLiteral("no cabe en el campo 'Precio' de");
    // A DECIMAL 12,2 column has twelve digits, two of them after the point, which leaves ten
    // before it. This value is the largest that fits, and the next row has one digit more.
    QTest::newRow("price at its column's top") << "fldPrice" << "'9999999999.99'" << "9999999999.99" << "";
    QTest::newRow("price of eleven integer digits") << "fldPrice" << "'10000000000'" << "" << price;
    QTest::newRow("23 nines") << "fldPrice" << "99999999999999999999999" << "" << price;
    // The price is still 9999999999.99 from the first row, so the product lies far beyond the
    // column. The check must be made on the result, since each number in the expression would be
    // accepted by itself.
    QTest::newRow("an expression beyond the column") << "fldPrice" << "fldPrice * 100000000000" << "" << price;
    // The number is too large for a floating-point value and becomes infinite, which is refused
    // with a message of its own.
    QTest::newRow("no finite number") << "fldPrice" << "'1e999'" << "" << "no es un valor válido para el campo 'Precio'";
    QTest::newRow("negative in a signed column") << "fldBalance" << "'-40.5'" << "-40.5" << "";
    // A relative expression computes with numbers only, however written.
    QTest::newRow("a relative expression of numbers")
        << "fldBalance" << "fldBalance + 1.5 * (SELECT COUNT(*) FROM tstCategory) - 1e-1" << "-37.6" << "";
    // -37.6 + 2 is not 0, so the second branch applies and adds 20: -17.6.
    QTest::newRow("a conditional relative expression")
        << "fldBalance" << "CASE WHEN fldBalance + 2 = 0 THEN 0 ELSE fldBalance + 20 END" << "-17.6" << "";
    const QString notANumber = QStringLiteral("que no es un número");
    QTest::newRow("a text in a relative expression") << "fldBalance" << "fldBalance + 'abc'" << "" << notANumber;
    // A quoted number counts as a number, so this gives -17.6 - 40 = -57.6. The quoted 'abc'
    // before it was refused and had left the balance as it was.
    QTest::newRow("a number typed as text in a relative expression")
        << "fldBalance" << "fldBalance - '40'" << "-57.6" << "";
    QTest::newRow("a blob in a relative expression") << "fldBalance" << "fldBalance + randomblob(4)" << "" << notANumber;
    QTest::newRow("a text column in a relative expression") << "fldBalance" << "fldBalance * fldName" << ""
                                                            << notANumber;
    QTest::newRow("a text sub-select in a relative expression")
        << "fldBalance" << "fldBalance + (SELECT fldName FROM tstCategory LIMIT 1)" << "" << notANumber;
    QTest::newRow("negative in an unsigned column") << "codCategory" << "-1" << ""
                                                    << "el campo 'Categoría' de 'Artículos' no admite números negativos";
}

void tst_NKStandinServer::valuesMustFitTheirColumns()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);

    const qint64 item = itemKey(QStringLiteral("C240"));
    // Both the stored value and the one before the update are read with this statement, directly
    // from the database and not from the answer.
    const QString read = QStringLiteral("SELECT %1 FROM tstItem WHERE pkyItem = %2").arg(field).arg(item);
    const QVariant before = scalar(read);
    const QVector<NKXmlElement> answers =
        admin({updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                             QStringLiteral("pkyItem,%1").arg(field), {QStringLiteral("%1|%2").arg(item).arg(value)})},
              refusal.isEmpty() ? 2 : 1);
    const NKXmlElement& log = answers.last();
    QCOMPARE(NKTestClient::kind(log).name(), QStringLiteral("LogMessage"));
    if (refusal.isEmpty()) {
        QCOMPARE(NKTestClient::text(log, QStringLiteral("Status")), QStringLiteral("1"));
        // QCOMPARE compares doubles with a small tolerance, which these sums of decimal fractions
        // need.
        QCOMPARE(scalar(read).toDouble(), stored.toDouble());
        return;
    }
    QCOMPARE(NKTestClient::text(log, QStringLiteral("Status")), QStringLiteral("0"));
    const QString message = NKTestClient::text(log, QStringLiteral("Message"));
    QVERIFY2(message.contains(refusal), qPrintable(message));
    QCOMPARE(scalar(read), before);
}

void tst_NKStandinServer::lockRequestsRunTheirActions()
{
    const qint64 item = itemKey(QStringLiteral("C23"));
    const QString update = updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                                         QStringLiteral("pkyItem,fldBalance"), {QStringLiteral("%1|fldBalance + 1").arg(item)});
    // The lock request wraps ordinary actions and names the tables to lock. The client gets the
    // same answers as for a plain request, an EditRecords with 100 + 1 = 101.00 and the
    // LogMessage.
    QVector<NKXmlElement> answers = m_admin->request(
        QStringLiteral("<?xml version=\"1.0\"?><LockRequest Tables=\"tstItem\" Aliases=\"T0\" Modes=\"WRITE\">%1"
                       "</LockRequest>")
            .arg(update),
        2);
    QCOMPARE(NKTestClient::kind(answers.first()).name(), QStringLiteral("EditRecords"));
    QCOMPARE(rowsOf(answers.first()), QStringList{QStringLiteral("%1|101.00").arg(item)});
    // The same update, now under a lock on a table that is closed to clients. The whole request is
    // refused, so the balance stays at 101 and does not become 102.
    answers = m_admin->request(
        QStringLiteral("<?xml version=\"1.0\"?><LockRequest Tables=\"sysCredential\" Aliases=\"T0\" Modes=\"WRITE\">%1"
                       "</LockRequest>")
            .arg(update),
        1);
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("0"));
    QCOMPARE(scalar(QStringLiteral("SELECT fldBalance FROM tstItem WHERE pkyItem = %1").arg(item)).toDouble(), 101.0);
}

void tst_NKStandinServer::aFailureInTheMiddleOfASaveWritesNothing()
{
    // Other cases leave notes and lines behind, so the counts are compared with those taken now
    // and not with fixed numbers.
    const int notes = scalar(QStringLiteral("SELECT COUNT(*) FROM tstNote")).toInt();
    const int lines = scalar(QStringLiteral("SELECT COUNT(*) FROM tstNoteLine")).toInt();
    // The first note and line are valid and 'mucho' is no quantity, so the failure comes after
    // records have already been written within the save. The select between them has to fail with
    // it, since it would report a note that is then undone.
    const QVector<NKXmlElement> answers = admin(
        {insertSection(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"),
                       QStringLiteral("pkyNote,fldNumber,fldDate,fldTotal,sysEnabled,sysEditable,sysAuthorized,sysVisible,"
                                      "sysContext,sysAuthorizationGroup"),
                       {QStringLiteral("NULL|'N-2'|'2024-03-02'|'5.00'|1|1|1|1|0|0")}, true),
         selectSection(QStringLiteral("FormTestNote"), QStringLiteral("SELInside"), QStringLiteral("COUNT(*)"),
                       QStringLiteral("tstNote")),
         insertSection(QStringLiteral("FormTestNoteLine"), QStringLiteral("tstNoteLine"),
                       QStringLiteral("pkyNoteLine,codNote,codItem,fldQuantity,fldAmount,sysEnabled,sysEditable,"
                                      "sysAuthorized,sysVisible,sysContext,sysAuthorizationGroup"),
                       {QStringLiteral("NULL|LID - tstNote - 0|1|'1'|'5.00'|1|1|1|1|0|0"),
                        QStringLiteral("NULL|LID - tstNote - 0|1|'mucho'|'5.00'|1|1|1|1|0|0")})},
        2);
    QCOMPARE(answers.size(), 2);
    QCOMPARE(NKTestClient::kind(answers.at(0)).name(), QStringLiteral("CustomSelect"));
    QCOMPARE(NKTestClient::text(answers.at(0), QStringLiteral("Status")), QStringLiteral("0"));
    QCOMPARE(NKTestClient::kind(answers.at(1)).name(), QStringLiteral("LogMessage"));
    // No AppendRecords is sent for the note or the first line. The client learns of one failure,
    // addressed to the main form, with the offending value and the field's label in the message.
    QCOMPARE(answers.at(1).attribute(QStringLiteral("ObjectName")), QStringLiteral("FormTestNote"));
    QCOMPARE(NKTestClient::text(answers.at(1), QStringLiteral("Status")), QStringLiteral("0"));
    const QString message = NKTestClient::text(answers.at(1), QStringLiteral("Message"));
    QVERIFY2(message.contains(QStringLiteral("mucho")) && message.contains(QStringLiteral("Cantidad")), qPrintable(message));
    // Waits a while for answers that must not come, such as one for a record that was undone.
    QVERIFY(m_admin->staysQuiet());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstNote")).toInt(), notes);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstNoteLine")).toInt(), lines);

    // A local id that names nothing fails the save the same way.
    const QVector<NKXmlElement> unknown = admin(
        {insertSection(QStringLiteral("FormTestNoteLine"), QStringLiteral("tstNoteLine"),
                       QStringLiteral("pkyNoteLine,codNote,codItem,fldQuantity,fldAmount"),
                       {QStringLiteral("NULL|LID - tstNote - 5|1|1|1")})},
        1);
    QCOMPARE(NKTestClient::text(unknown.first(), QStringLiteral("Status")), QStringLiteral("0"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstNoteLine")).toInt(), lines);
}

void tst_NKStandinServer::modifiersChangeAndDeletesKeepWhatIsUsed()
{
    // The note of a line of C10 saved first when this case runs alone.
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM tstNoteLine WHERE codItem = %1").arg(itemKey(QStringLiteral("C10"))))
            .toInt()
        == 0)
        aMasterAndItsLinesAreSavedLinkedByLocalIds();
    // The six modifiers stand in the order enabled, editable, authorized, visible, context and
    // authorization group, and -1 leaves one as it is. C30 had enabled 1, editable 2 and visible
    // 2; the request sets the first to 0 and the last to 1, so the concatenated text reads 021.
    const qint64 item = itemKey(QStringLiteral("C30"));
    QVector<NKXmlElement> answers =
        admin({QStringLiteral("<RuradaDBChangeModifiers ObjectName=\"FormTestItem\" ObjectType=\"Component\">"
                              "<Table>tstItem</Table><Key>%1</Key><Log>1</Log><Modifiers>0,-1,-1,1,-1,-1</Modifiers>"
                              "</RuradaDBChangeModifiers>")
                   .arg(item)},
              1);
    QCOMPARE(NKTestClient::kind(answers.first()).name(), QStringLiteral("ChangeModifiers"));
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Key")), QString::number(item));
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Modifiers")), QStringLiteral("0,-1,-1,1,-1,-1"));
    // A change of modifiers is answered by one element and not followed by a LogMessage, unlike
    // inserts and updates.
    QVERIFY(m_admin->staysQuiet());
    QCOMPARE(scalar(QStringLiteral("SELECT sysEnabled || sysEditable || sysVisible FROM tstItem WHERE pkyItem = %1").arg(item))
                 .toString(),
             QStringLiteral("021"));

    // An item used by a note line is not deleted; deleting the note takes its lines.
    const qint64 used = itemKey(QStringLiteral("C10"));
    // The values are the key followed by the six modifiers. The section is kept in a variable
    // because it is sent twice: it is refused while a line uses the item and accepted once the
    // line is gone.
    const QString deleteItem = NKTestClient::section(QStringLiteral("RuradaDBDelete"), QStringLiteral("FormTestItem"),
                                                     {{QStringLiteral("Table"), QStringLiteral("tstItem")},
                                                      {QStringLiteral("Log"), QStringLiteral("1")},
                                                      {QStringLiteral("Values"), QStringLiteral("%1,1,1,1,1,0,0").arg(used)},
                                                      {QStringLiteral("DetailTables"), QString()}});
    answers = admin({deleteItem}, 1);
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("0"));
    QVERIFY(NKTestClient::text(answers.first(), QStringLiteral("Message")).contains(QStringLiteral("Líneas de Nota")));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstItem WHERE pkyItem = %1").arg(used)).toInt(), 1);

    const QString note = scalar(QStringLiteral("SELECT codNote FROM tstNoteLine WHERE codItem = %1").arg(used)).toString();
    // The note is deleted first with the lines of its detail form, and this frees the item for the
    // second delete of the same request. The other order would fail as before. Two deletes and the
    // LogMessage make three answers.
    answers = admin({NKTestClient::section(QStringLiteral("RuradaDBDelete"), QStringLiteral("FormTestNote"),
                                           {{QStringLiteral("Table"), QStringLiteral("tstNote")},
                                            {QStringLiteral("Log"), QStringLiteral("1")},
                                            {QStringLiteral("Values"), note + QStringLiteral(",1,1,1,1,0,0")},
                                            {QStringLiteral("DetailTables"), QStringLiteral("FormTestNoteLine")}}),
                     deleteItem},
                    3);
    QCOMPARE(NKTestClient::kind(answers.at(0)).name(), QStringLiteral("DeleteRecords"));
    QCOMPARE(NKTestClient::texts(answers.at(0), QStringLiteral("RecordKey")), QStringList{note});
    QCOMPARE(NKTestClient::texts(answers.at(1), QStringLiteral("RecordKey")), QStringList{QString::number(used)});
    QCOMPARE(NKTestClient::text(answers.at(2), QStringLiteral("Status")), QStringLiteral("1"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstNoteLine WHERE codNote = %1").arg(note)).toInt(), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstItem WHERE pkyItem = %1").arg(used)).toInt(), 0);
}

void tst_NKStandinServer::rightsAreEnforcedByTheServer()
{
    // None of the refused requests may add an item and none of the accepted ones adds one, so this
    // number has to be the same at the end.
    const int items = scalar(QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt();
    const auto operatorRequest = [this](const QStringList& sections, int count) {
        return m_operator->request(NKTestClient::actionRequest(sections), count);
    };
    // A refusal is exactly one LogMessage with Status 0. The size is tested as well, so a refusal
    // that came along with a record would not pass.
    const auto refused = [](const QVector<NKXmlElement>& answers) {
        return answers.size() == 1 && NKTestClient::kind(answers.first()).name() == QLatin1String("LogMessage")
            && NKTestClient::text(answers.first(), QStringLiteral("Status")) == QLatin1String("0");
    };

    // No right on the form at all.
    QVERIFY(refused(operatorRequest({insertSection(QStringLiteral("FormTestCategory"), QStringLiteral("tstCategory"),
                                                   QStringLiteral("pkyCategory,fldName"), {QStringLiteral("NULL|'Otra'")})},
                                    1)));
    // A form the user may write, sending another form's table.
    QVERIFY(refused(operatorRequest({insertSection(QStringLiteral("FormTestNote"), QStringLiteral("accUser"),
                                                   QStringLiteral("pkyUser,fldLogin,codType"), {QStringLiteral("NULL|'intruso'|1")})},
                                    1)));
    // Annulling needs the disable right, hiding a lower user type.
    const qint64 item = itemKey(QStringLiteral("C40"));
    // The first text sets enabled to 0, the second sets visible to 1. The operator was given no
    // disable right, and level 1 would hide the record from his own type.
    for (const QString& modifiers : {QStringLiteral("0,-1,-1,-1,-1,-1"), QStringLiteral("-1,-1,-1,1,-1,-1")}) {
        QVERIFY(refused(operatorRequest({QStringLiteral("<RuradaDBChangeModifiers ObjectName=\"FormTestItem\" "
                                                        "ObjectType=\"Component\"><Table>tstItem</Table><Key>%1</Key>"
                                                        "<Log>1</Log><Modifiers>%2</Modifiers></RuradaDBChangeModifiers>")
                                             .arg(item)
                                             .arg(modifiers)},
                                        1)));
    }
    // A field the user may only read keeps its value; the others change.
    QVERIFY(refused(operatorRequest({updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                                                   QStringLiteral("pkyItem,fldName,fldPrice"),
                                                   {QStringLiteral("%1|'Nuevo'|'9.99'").arg(item)})},
                                    1)));
    // The price sent here, 1.50, is what the item already holds, while the request before had 9.99
    // and was refused whole, its new name included. A read-only field may thus be sent along as
    // long as it does not differ.
    QVector<NKXmlElement> answers = operatorRequest({updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                                                                   QStringLiteral("pkyItem,fldName,fldPrice"),
                                                                   {QStringLiteral("%1|'Nuevo'|'1.50'").arg(item)})},
                                                    2);
    QCOMPARE(NKTestClient::text(answers.last(), QStringLiteral("Status")), QStringLiteral("1"));
    // A record the user's type may not edit.
    QVERIFY(refused(operatorRequest({updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                                                   QStringLiteral("pkyItem,fldName"),
                                                   {QStringLiteral("%1|'Nuevo'").arg(itemKey(QStringLiteral("C7")))})},
                                    1)));
    // A record read-only to the user's type stays so: changing its other
    // modifiers writes it, whatever marks he gives.
    const qint64 readOnly = itemKey(QStringLiteral("C41"));
    // Sets editable to 1, which is below what a user of type 3 needs. The operator then tries
    // three modifiers in turn: editable itself, authorized and context.
    admin({modifiersSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QString::number(readOnly),
                            QStringLiteral("-1,1,-1,-1,-1,-1"))},
          1);
    for (const QString& modifiers : {QStringLiteral("-1,2,-1,-1,-1,-1"), QStringLiteral("-1,-1,2,-1,-1,-1"),
                                     QStringLiteral("-1,-1,-1,-1,3,-1")}) {
        QVERIFY(refused(operatorRequest({modifiersSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                                                          QString::number(readOnly), modifiers)},
                                        1)));
    }
    // Editable 1, authorized 1 and context 0 are the values from before his attempts, so all three
    // were refused without a trace.
    QCOMPARE(scalar(QStringLiteral("SELECT sysEditable || sysAuthorized || sysContext FROM tstItem WHERE pkyItem = %1")
                        .arg(readOnly))
                 .toString(),
             QStringLiteral("110"));
    // The detail form shares its master's write right.
    answers = operatorRequest({insertSection(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"),
                                             QStringLiteral("pkyNote,fldNumber,fldDate,fldTotal"),
                                             {QStringLiteral("NULL|'N-9'|'2024-04-01'|0")}, true),
                               insertSection(QStringLiteral("FormTestNoteLine"), QStringLiteral("tstNoteLine"),
                                             QStringLiteral("pkyNoteLine,codNote,codItem,fldQuantity,fldAmount"),
                                             {QStringLiteral("NULL|LID - tstNote - 0|%1|1|1").arg(item)})},
                              3);
    QCOMPARE(NKTestClient::text(answers.last(), QStringLiteral("Status")), QStringLiteral("1"));
    // The session token goes only into the user's own record, hashed.
    answers = operatorRequest({updateSection(QStringLiteral("FormUser"), QStringLiteral("accUser"),
                                             QStringLiteral("pkyUser,fldAlternativeKey"),
                                             {QStringLiteral("%1|'18446744073709551615'").arg(m_operatorKey)})},
                              2);
    // The operator has no right on the form of the users; this field of his own record is the
    // exception. The answer has nothing after the bar, so the token is not sent back, and the
    // database holds its SHA-256 in hexadecimal.
    QCOMPARE(NKTestClient::kind(answers.first()).name(), QStringLiteral("EditRecords"));
    QCOMPARE(rowsOf(answers.first()), QStringList{QStringLiteral("%1|").arg(m_operatorKey)});
    QCOMPARE(scalar(QStringLiteral("SELECT fldAlternativeKey FROM accUser WHERE pkyUser = %1").arg(m_operatorKey)).toString(),
             QString::fromLatin1(QCryptographicHash::hash("18446744073709551615", QCryptographicHash::Sha256).toHex()));
    // Key 1 is the administrator's record. The exception does not reach it, though the field is
    // the same.
    QVERIFY(refused(operatorRequest({updateSection(QStringLiteral("FormUser"), QStringLiteral("accUser"),
                                                   QStringLiteral("pkyUser,fldAlternativeKey"), {QStringLiteral("1|'123'")})},
                                    1)));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), items);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstCategory")).toInt(), 2);
}

void tst_NKStandinServer::documentsWriteWhatTheyGenerate_data()
{
    QTest::addColumn<QStringList>("sections");
    // Empty when the save lands, else what the refusal says.
    QTest::addColumn<QString>("refusal");

    // The note is the main record and the stock move and the salary are what might go with it. The
    // operator may write notes but has no right on the forms of the other two, which lets the rows
    // test what a note may bring along.
    const QString note = insertSection(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"),
                                       QStringLiteral("pkyNote,fldNumber,fldDate,fldTotal"),
                                       {QStringLiteral("NULL|'G-1'|'2024-04-02'|5")}, true);
    const QString move = insertSection(QStringLiteral("FormTestStockMove"), QStringLiteral("tstStockMove"),
                                       QStringLiteral("pkyStockMove,codNote,fldQuantity"),
                                       {QStringLiteral("NULL|LID - tstNote - 0|2")});
    const QString salary = insertSection(QStringLiteral("FormTestSalary"), QStringLiteral("tstSalary"),
                                         QStringLiteral("pkySalary,fldName,fldAmount"), {QStringLiteral("NULL|'Eva'|1")});

    // The move names the note by its local id and the note's form generates such moves, so both
    // are written with the right on the note alone.
    QTest::newRow("a note with the stock move it generates") << QStringList{note, move} << QString();
    QTest::newRow("a stock move through its own form")
        << QStringList{insertSection(QStringLiteral("FormTestStockMove"), QStringLiteral("tstStockMove"),
                                     QStringLiteral("pkyStockMove,codNote,fldQuantity"), {QStringLiteral("NULL|1|2")},
                                     true)}
        << QStringLiteral("no tiene permiso de escritura en 'FormTestStockMove'");
    // The section claims the note's form but has the move's table, and no note is saved with it.
    // The name of a form is not enough to reach the table.
    QTest::newRow("a stock move named as the note's, without a note")
        << QStringList{insertSection(QStringLiteral("FormTestNote"), QStringLiteral("tstStockMove"),
                                     QStringLiteral("pkyStockMove,codNote,fldQuantity"), {QStringLiteral("NULL|1|2")},
                                     true)}
        << QStringLiteral("no tiene permiso de escritura en la tabla 'tstStockMove'");
    QTest::newRow("a note with a salary") << QStringList{note, salary}
                                          << QStringLiteral("'FormTestNote' no graba registros de la tabla 'tstSalary'");
    // The item could be saved by itself. Since an item does not generate stock moves, the request
    // fails as a whole and the item keeps its name; the body checks this on the item with key 1.
    QTest::newRow("an item with a stock move")
        << QStringList{updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                                     QStringLiteral("pkyItem,fldName"), {QStringLiteral("1|'Otro'")}),
                       insertSection(QStringLiteral("FormTestStockMove"), QStringLiteral("tstStockMove"),
                                     QStringLiteral("pkyStockMove,codNote,fldQuantity"), {QStringLiteral("NULL|1|2")})}
        << QStringLiteral("'FormTestItem' no graba registros de la tabla 'tstStockMove'");
}

// A user who may write a note writes the records it generates within the
// note's own save, and nothing else: not those records through their own
// forms, nor tables the note does not generate. A refusal names what he
// saved, and nothing of the request is written.
void tst_NKStandinServer::documentsWriteWhatTheyGenerate()
{
    QFETCH(QStringList, sections);
    QFETCH(QString, refusal);
    // One text joins the three counts and the name of the first item, so a single comparison tells
    // whether a refused request has changed anything.
    const QString counts = QStringLiteral("SELECT (SELECT COUNT(*) FROM tstNote) || '|' || "
                                          "(SELECT COUNT(*) FROM tstStockMove) || '|' || (SELECT COUNT(*) FROM tstSalary) "
                                          "|| '|' || (SELECT group_concat(fldName) FROM tstItem WHERE pkyItem = 1)");
    const QString before = scalar(counts).toString();
    // A save that lands has an answer for each section and the LogMessage.
    const QVector<NKXmlElement> answers = m_operator->request(NKTestClient::actionRequest(sections),
                                                              refusal.isEmpty() ? sections.size() + 1 : 1);
    const NKXmlElement& last = answers.last();
    QCOMPARE(NKTestClient::kind(last).name(), QStringLiteral("LogMessage"));
    if (!refusal.isEmpty()) {
        QCOMPARE(NKTestClient::text(last, QStringLiteral("Status")), QStringLiteral("0"));
        QVERIFY2(NKTestClient::text(last, QStringLiteral("Message")).contains(refusal),
                 qPrintable(NKTestClient::text(last, QStringLiteral("Message"))));
        QCOMPARE(scalar(counts).toString(), before);
        return;
    }
    QCOMPARE(NKTestClient::text(last, QStringLiteral("Status")), QStringLiteral("1"));
    // Joins the newest note to its move, so the quantity 2 is found only when the local id was
    // turned into that note's real key.
    QCOMPARE(scalar(QStringLiteral("SELECT M.fldQuantity FROM tstStockMove AS M JOIN tstNote AS N "
                                   "ON N.pkyNote = M.codNote WHERE N.pkyNote = (SELECT MAX(pkyNote) FROM tstNote)"))
                 .toInt(),
             2);
}

// A generated record the user may write but not read changes relative to
// what it holds (a quantity plus what the save adds); reading it stays
// refused.
void tst_NKStandinServer::generatedRecordsChangeByWhatTheyHold()
{
    // The administrator stores a move of 5 that belongs to no note. The operator's own save then
    // adds to a record that somebody else created.
    admin({insertSection(QStringLiteral("FormTestStockMove"), QStringLiteral("tstStockMove"),
                         QStringLiteral("pkyStockMove,codNote,fldQuantity"), {QStringLiteral("NULL|0|5")})},
          2);
    const QString move = scalar(QStringLiteral("SELECT MAX(pkyStockMove) FROM tstStockMove")).toString();
    // The note opens the way to the move's table, as in the case before, but this time for an
    // update by expression. The server has to read the old quantity to compute 5 + 2 = 7, although
    // the operator may not.
    const QVector<NKXmlElement> answers = m_operator->request(
        NKTestClient::actionRequest(
            {insertSection(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"),
                           QStringLiteral("pkyNote,fldNumber,fldDate,fldTotal"),
                           {QStringLiteral("NULL|'G-2'|'2024-04-03'|1")}, true),
             updateSection(QStringLiteral("FormTestStockMove"), QStringLiteral("tstStockMove"),
                           QStringLiteral("pkyStockMove,fldQuantity"), {QStringLiteral("%1|fldQuantity + 2").arg(move)})}),
        3);
    QCOMPARE(NKTestClient::text(answers.last(), QStringLiteral("Status")), QStringLiteral("1"));
    QCOMPARE(scalar(QStringLiteral("SELECT fldQuantity FROM tstStockMove WHERE pkyStockMove = %1").arg(move)).toInt(), 7);
    // The same operator and the same form are now used for a plain read of that quantity. It is
    // refused, so the right to change the value does not show it.
    const QVector<NKXmlElement> read = m_operator->request(
        NKTestClient::actionRequest({selectSection(QStringLiteral("FormTestNote"), QStringLiteral("SELMoves"),
                                                   QStringLiteral("fldQuantity"), QStringLiteral("tstStockMove"))}),
        1);
    QCOMPARE(NKTestClient::text(read.value(0), QStringLiteral("Status")), QStringLiteral("0"));
}

void tst_NKStandinServer::rowFiltersHideOtherUsersRecords()
{
    // Both records are editable and visible at level 2, so the operator's type would allow him to
    // use either. What separates them is codUser alone.
    admin({insertSection(QStringLiteral("FormTestPrivate"), QStringLiteral("tstPrivate"),
                         QStringLiteral("pkyPrivate,codUser,fldText,sysEditable,sysVisible"),
                         {QStringLiteral("NULL|1|'del administrador'|2|2"),
                          QStringLiteral("NULL|%1|'del operador'|2|2").arg(m_operatorKey)})},
          2);
    QVector<NKXmlElement> answers = m_operator->request(
        NKTestClient::actionRequest({selectSection(QStringLiteral("FormTestPrivate"), QStringLiteral("SELMine"),
                                                   QStringLiteral("fldText"), QStringLiteral("tstPrivate"))}),
        1);
    QCOMPARE(rowsOf(answers.first()), QStringList{QStringLiteral("del operador")});
    // The schema prefix names the same table in SQLite. It must be refused, as a name written this
    // way would get past a filter that looks for the bare table name.
    answers = m_operator->request(
        NKTestClient::actionRequest({selectSection(QStringLiteral("FormTestPrivate"), QStringLiteral("SELTheirs"),
                                                   QStringLiteral("fldText"), QStringLiteral("main.tstPrivate"))}),
        1);
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("0"));
    // The condition fits every record, but one row comes back: the filter is added to the
    // condition and applies to writing as well as to reading.
    answers = m_operator->request(
        NKTestClient::actionRequest({updateSection(QStringLiteral("FormTestPrivate"), QStringLiteral("tstPrivate"),
                                                   QStringLiteral("pkyPrivate,fldText"), {QStringLiteral("0|'mío'")},
                                                   QStringLiteral("1 = 1"))}),
        2);
    QCOMPARE(rowsOf(answers.first()).size(), 1);
    QCOMPARE(scalar(QStringLiteral("SELECT fldText FROM tstPrivate WHERE codUser = 1")).toString(),
             QStringLiteral("del administrador"));
    // A record for user 1 would be hidden from the operator as soon as it was written, and so he
    // may not insert it.
    answers = m_operator->request(
        NKTestClient::actionRequest({insertSection(QStringLiteral("FormTestPrivate"), QStringLiteral("tstPrivate"),
                                                   QStringLiteral("pkyPrivate,codUser,fldText"),
                                                   {QStringLiteral("NULL|1|'para otro'")})}),
        1);
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("0"));
    // The administrator sees both records, and the count of 2 also shows that the refused insert
    // left none.
    answers = admin({selectSection(QStringLiteral("FormTestPrivate"), QStringLiteral("SELAll"), QStringLiteral("COUNT(*)"),
                                   QStringLiteral("tstPrivate"))},
                    1);
    QCOMPARE(rowsOf(answers.first()), QStringList{QStringLiteral("2")});
}

void tst_NKStandinServer::readsNeedTheReadRight_data()
{
    // Each row holds a ready section, the kind of answer it gives when it is allowed, and whether
    // it is. The rows come in pairs where possible, one allowed and one refused, that differ in
    // the form or the table.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("answered");

    const auto metadata = [](const QString& form, const QString& table) {
        return NKTestClient::section(QStringLiteral("RuradaDBMetadata"), form, {{QStringLiteral("Table"), table}});
    };
    const QString FillSetModel = QStringLiteral("FillSetModel");
    const QString UpdateMetadata = QStringLiteral("UpdateMetadata");
    const QString CustomSelect = QStringLiteral("CustomSelect");
    const QString RowData = QStringLiteral("RowData");
    const QString item = QStringLiteral("FormTestItem");

    QTest::newRow("browse of the form's own table")
        << browseSection(item, QStringLiteral("tstItem"), QStringLiteral("0,5"), QStringLiteral("-1,0,0")) << FillSetModel << true;
    QTest::newRow("browse of the users through a readable form")
        << browseSection(item, QStringLiteral("accUser"), QString(), QStringLiteral("-1,0,0")) << FillSetModel << false;
    QTest::newRow("browse of the users, whose keys a readable form looks up")
        << browseSection(QStringLiteral("FormUser"), QStringLiteral("accUser"), QString(), QStringLiteral("-1,0,0"))
        << FillSetModel << true;
    // The operator has no right on this form, like that of the users in the row above, but no form
    // he may read refers to its records, and so the browse is refused.
    QTest::newRow("browse of a form without right that no readable form looks up")
        << browseSection(QStringLiteral("FormMessage"), QStringLiteral("comMessage"), QString(), QStringLiteral("-1,0,0"))
        << FillSetModel << false;
    QTest::newRow("browse of a detail table through its master")
        << browseSection(QStringLiteral("FormTestNote"), QStringLiteral("tstNoteLine"), QString(), QStringLiteral("-1,0,0"))
        << FillSetModel << true;
    QTest::newRow("metadata of the form's own table") << metadata(item, QStringLiteral("tstItem")) << UpdateMetadata << true;
    QTest::newRow("metadata of a detail form's table")
        << metadata(QStringLiteral("FormTestNoteLine"), QStringLiteral("tstNoteLine")) << UpdateMetadata << true;
    QTest::newRow("metadata of the users through a readable form")
        << metadata(item, QStringLiteral("accUser")) << UpdateMetadata << false;
    // The body looks for the words "without its counts" in this row's name to know that the number
    // of records must be given as 0. Renaming the row changes what is checked.
    QTest::newRow("metadata of a form without right, without its counts")
        << metadata(QStringLiteral("FormMessage"), QStringLiteral("comMessage")) << UpdateMetadata << true;
    QTest::newRow("metadata of a form whose keys a readable form looks up")
        << metadata(QStringLiteral("FormTestCategory"), QStringLiteral("tstCategory")) << UpdateMetadata << true;
    QTest::newRow("metadata of the server's configuration, which every login reads")
        << metadata(QStringLiteral("FormServerConfig"), QStringLiteral("srvServerConfig")) << UpdateMetadata << true;
    QTest::newRow("select of a readable form")
        << selectSection(item, QStringLiteral("SELCount"), QStringLiteral("COUNT(*)"), QStringLiteral("tstItem"))
        << CustomSelect << true;
    QTest::newRow("select of a form without right")
        << selectSection(QStringLiteral("FormUser"), QStringLiteral("SELUsers"), QStringLiteral("fldLogin"),
                         QStringLiteral("accUser"))
        << CustomSelect << false;
    QTest::newRow("lookup of a readable form's record")
        << searchSection(QStringLiteral("FormTestNote"), QStringLiteral("tstItem"), QStringLiteral("1"), QStringLiteral("Label"),
                         QStringLiteral("codItem"))
        << RowData << true;
    QTest::newRow("lookup of a user")
        << searchSection(item, QStringLiteral("accUser"), QStringLiteral("1"), QStringLiteral("Complete"), QStringLiteral("x"))
        << RowData << false;
    // The category's table is described to him and its names show in the items he browses, but a
    // direct lookup of one of its records is refused.
    QTest::newRow("lookup of a category, whose form the user cannot open")
        << searchSection(item, QStringLiteral("tstCategory"), QStringLiteral("1"), QStringLiteral("Label"),
                         QStringLiteral("codCategory"))
        << RowData << false;

    // The rates a note reads to do its work: through the note, its own form
    // and by a typed code; not through a form that does not read them.
    const QString note = QStringLiteral("FormTestNote");
    const QString rates = QStringLiteral("tstRate");
    QTest::newRow("browse of the rates a readable form reads")
        << browseSection(note, rates, QString(), QStringLiteral("-1,0,0")) << FillSetModel << true;
    QTest::newRow("metadata of the rates a readable form reads") << metadata(note, rates) << UpdateMetadata << true;
    QTest::newRow("browse of the rates through a form that does not read them")
        << browseSection(item, rates, QString(), QStringLiteral("-1,0,0")) << FillSetModel << false;
    QTest::newRow("select of the rates through a readable form that reads them")
        << selectSection(note, QStringLiteral("SELRate"), QStringLiteral("fldRate"), rates,
                         QStringLiteral("fldCurrency = 'USD'"))
        << CustomSelect << true;
    QTest::newRow("select of the rates' own form, its table read by a readable form")
        << selectSection(QStringLiteral("FormTestRate"), QStringLiteral("SELRate"), QStringLiteral("fldRate"), rates)
        << CustomSelect << true;
    // The rate is found by its currency code and not by its key, and the right comes from the
    // note's form, which reads the table.
    QTest::newRow("lookup of a rate by its code")
        << searchSection(note, rates, QStringLiteral("USD"), QStringLiteral("Complete"), QStringLiteral("codRate"))
        << RowData << true;
    // What no form of the user reads stays closed whatever form he names.
    const QString salaries = QStringLiteral("tstSalary");
    QTest::newRow("browse of salaries through a form that reads rates")
        << browseSection(note, salaries, QString(), QStringLiteral("-1,0,0")) << FillSetModel << false;
    QTest::newRow("browse of salaries through their own form")
        << browseSection(QStringLiteral("FormTestSalary"), salaries, QString(), QStringLiteral("-1,0,0"))
        << FillSetModel << false;
    QTest::newRow("select of salaries through a form that reads rates")
        << selectSection(note, QStringLiteral("SELSalary"), QStringLiteral("fldAmount"), salaries) << CustomSelect
        << false;
    // The rates alone could be read through this form. Joined with the salaries the query is
    // refused, so every table in it is judged and not just the first.
    QTest::newRow("select of salaries joined to the rates")
        << selectSection(note, QStringLiteral("SELSalary"), QStringLiteral("S.fldAmount"),
                         QStringLiteral("tstRate AS R, tstSalary AS S"))
        << CustomSelect << false;
    QTest::newRow("select of salaries through their own form")
        << selectSection(QStringLiteral("FormTestSalary"), QStringLiteral("SELSalary"), QStringLiteral("fldAmount"),
                         salaries)
        << CustomSelect << false;
    QTest::newRow("lookup of a salary")
        << searchSection(note, salaries, QStringLiteral("1"), QStringLiteral("Complete"), QStringLiteral("codSalary"))
        << RowData << false;
}

// A user with rights on some forms reads those forms' tables, their details
// and the configuration every login reads; nothing else.
void tst_NKStandinServer::readsNeedTheReadRight()
{
    // A note line on record, so that a count of the lines tells what it
    // counted: saved first when this case runs alone.
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM tstNoteLine")).toInt() == 0)
        aMasterAndItsLinesAreSavedLinkedByLocalIds();
    QFETCH(QString, section);
    QFETCH(QString, answer);
    QFETCH(bool, answered);
    const QVector<NKXmlElement> answers = m_operator->request(NKTestClient::actionRequest({section}), 1);
    QCOMPARE(answers.size(), 1);
    const NKXmlElement& kind = NKTestClient::kind(answers.first());
    // A refused select or lookup keeps its own kind with Status 0, so that the client can match it
    // to what it asked. A refused browse or metadata request becomes a LogMessage.
    if (answer == QLatin1String("RowData") || answer == QLatin1String("CustomSelect")) {
        QCOMPARE(kind.name(), answer);
        QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")),
                 answered ? QStringLiteral("1") : QStringLiteral("0"));
        // A select answered gives values, not NULL in place of what it read.
        if (!answered || answer == QLatin1String("CustomSelect"))
            QCOMPARE(rowsOf(answers.first()).join(QString()).isEmpty(), !answered);
        return;
    }
    QCOMPARE(kind.name(), answered ? answer : QStringLiteral("LogMessage"));
    // A form the user may not read is described, its records not counted.
    if (answer == QLatin1String("UpdateMetadata"))
        QCOMPARE(kind.childText(QStringLiteral("TotalRecords")) == QLatin1String("0"),
                 QByteArray(QTest::currentDataTag()).contains("without its counts"));
    if (!answered) {
        QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("0"));
        // The refusal must not carry data of the users, for which the administrator's login is a
        // telling sign.
        QVERIFY(!answers.first().toDocument().contains(QStringLiteral("admin")));
    }
}

// The detail tables of a delete come from the client: only those of the
// form's own detail forms are taken, with the write right, and a line still
// in use stops the delete.
void tst_NKStandinServer::detailDeletesTakeOnlyTheFormsOwnDetails()
{
    const qint64 item = itemKey(QStringLiteral("C60"));
    // The administrator saves a note with one line on item C60; the operator then tries to delete
    // them. Three counts are taken afterwards, so that what he removes can be told table by table.
    QVector<NKXmlElement> answers = admin({insertSection(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"),
                                                         QStringLiteral("pkyNote,fldNumber,fldDate,fldTotal"),
                                                         {QStringLiteral("NULL|'N-DT'|'2024-05-01'|0")}, true),
                                           insertSection(QStringLiteral("FormTestNoteLine"), QStringLiteral("tstNoteLine"),
                                                         QStringLiteral("pkyNoteLine,codNote,codItem,fldQuantity,fldAmount"),
                                                         {QStringLiteral("NULL|LID - tstNote - 0|%1|1|1").arg(item)})},
                                          3);
    QCOMPARE(NKTestClient::text(answers.last(), QStringLiteral("Status")), QStringLiteral("1"));
    const QString note = rowsOf(answers.first()).value(0).section(QLatin1Char('|'), 0, 0);
    const int notes = scalar(QStringLiteral("SELECT COUNT(*) FROM tstNote")).toInt();
    const int lines = scalar(QStringLiteral("SELECT COUNT(*) FROM tstNoteLine")).toInt();
    const int items = scalar(QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt();
    // Writes a delete for a given form, table, key and list of details. The details may be names
    // of tables or of forms, and several are separated by a comma.
    const auto deleteWith = [&](const QString& form, const QString& table, const QString& key, const QString& details) {
        return NKTestClient::section(QStringLiteral("RuradaDBDelete"), form,
                                     {{QStringLiteral("Table"), table},
                                      {QStringLiteral("Log"), QStringLiteral("0")},
                                      {QStringLiteral("Values"), key + QStringLiteral(",1,1,1,1,0,0")},
                                      {QStringLiteral("DetailTables"), details}});
    };

    // An item (the line's) named as a "detail" of the note, the users, a
    // table of another module's form: refused, nothing deleted.
    for (const QString& details : {QStringLiteral("tstItem"), QStringLiteral("FormTestNoteLine,accUser"),
                                   QStringLiteral("FormTestItem")}) {
        // The second text has a valid detail form followed by another table. It must be refused as
        // a whole, not carried out for the valid part.
        answers = m_operator->request(NKTestClient::actionRequest(
                                          {deleteWith(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"), note, details)}),
                                      1);
        QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("0"));
    }
    // An item deleted "with" the notes that use it takes none of them.
    answers = m_operator->request(NKTestClient::actionRequest({deleteWith(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                                                                          QString::number(item), QStringLiteral("tstNoteLine"))}),
                                  1);
    // The line that uses the item is no detail of the item's form, so it is neither deleted with
    // it nor ignored: it still counts as a use and stops the delete.
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("0"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstNote")).toInt(), notes);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstNoteLine")).toInt(), lines);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), items);

    // The note with its own lines, by detail form and by table.
    answers = m_operator->request(NKTestClient::actionRequest({deleteWith(QStringLiteral("FormTestNote"), QStringLiteral("tstNote"),
                                                                          note, QStringLiteral("tstNoteLine"))}),
                                  2);
    QCOMPARE(NKTestClient::kind(answers.first()).name(), QStringLiteral("DeleteRecords"));
    QCOMPARE(NKTestClient::text(answers.last(), QStringLiteral("Status")), QStringLiteral("1"));
    // One note and its one line are gone, and the item the line referred to stays. The detail is
    // named by its table here; the case on modifiers names it by its form.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstNote")).toInt(), notes - 1);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstNoteLine")).toInt(), lines - 1);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), items);
}

// The session token's hash is in the users' table: no expression of a
// client's fragment reads it, and the files that hold secrets are the
// server owner's alone.
void tst_NKStandinServer::secretsStayOutOfFragmentsAndFiles()
{
    // The operator's session token stored, hashed, first when this case
    // runs alone.
    if (scalar(QStringLiteral("SELECT fldAlternativeKey FROM accUser WHERE pkyUser = %1").arg(m_operatorKey))
            .toString()
            .isEmpty())
        rightsAreEnforcedByTheServer();
    const QString hash = scalar(QStringLiteral("SELECT fldAlternativeKey FROM accUser WHERE pkyUser = %1").arg(m_operatorKey))
                             .toString();
    QVERIFY(!hash.isEmpty());
    const QString user = QStringLiteral("pkyUser = %1").arg(m_operatorKey);
    // The first three probes would show the hash itself, changed in case or through a function.
    // The last two only count records that fit a condition on it: the count would be 1 if the
    // condition saw the stored text, since it asks for its real first character and for a length
    // above 0.
    const struct
    {
        QString fields;
        QString where;
    } probes[] = {{QStringLiteral("fldAlternativeKey || ''"), user},
                  {QStringLiteral("UPPER(fldAlternativeKey)"), user},
                  {QStringLiteral("(SELECT MAX(fldAlternativeKey) FROM accUser)"), user},
                  {QStringLiteral("COUNT(*)"), user + QStringLiteral(" AND SUBSTR(fldAlternativeKey, 1, 1) = '%1'").arg(hash.left(1))},
                  {QStringLiteral("COUNT(*)"), user + QStringLiteral(" AND LENGTH(fldAlternativeKey) > 0")}};
    for (const auto& probe : probes) {
        const QVector<NKXmlElement> answers =
            admin({selectSection(QStringLiteral("FormUser"), QStringLiteral("SELToken"), probe.fields,
                                 QStringLiteral("accUser"), probe.where)},
                  1);
        const QStringList rows = rowsOf(answers.first());
        QVERIFY2(!rows.join(QString()).contains(hash, Qt::CaseInsensitive), qPrintable(probe.fields));
        // The field has to look empty to every expression: the values come back as an empty text
        // and the counts as 0. The case-insensitive search before it covers the probe in capitals.
        QVERIFY2(rows == QStringList{QString()} || rows == QStringList{QStringLiteral("0")}, qPrintable(rows.join(',')));
    }

    // The bits for the group and for others. Those of the owner are left out of the mask, so the
    // test does not care which of them are set.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(m_settings.databasePath) & others, QFile::Permissions());
    // SQLite keeps recent changes in this file beside the database until they are moved into it,
    // so it can hold the same secrets.
    QCOMPARE(QFile::permissions(m_settings.databasePath + QStringLiteral("-wal")) & others, QFile::Permissions());
    QCOMPARE(QFile::permissions(m_settings.recordFolder) & others, QFile::Permissions());
    const QFileInfoList recorded = QDir(m_settings.recordFolder).entryInfoList(QDir::Files);
    // Without at least one recorded file the loop below would check nothing and still pass.
    QVERIFY(!recorded.isEmpty());
    for (const QFileInfo& file : recorded)
        QCOMPARE(file.permissions() & others, QFile::Permissions());
}

// The fragments of one request share its time limit (one second here), and
// no value a fragment makes outgrows the length limit, however few steps
// it takes.
void tst_NKStandinServer::oneRequestHasOneTimeBudget()
{
    // Each of these selects alone runs into the limit, as 250 items in four copies give thousands
    // of millions of combinations.
    const QString slow = QStringLiteral("tstItem a, tstItem b, tstItem c, tstItem d");
    QElapsedTimer timer;
    timer.start();
    QVector<NKXmlElement> answers = admin({selectSection(QStringLiteral("FormTestItem"), QStringLiteral("SELOne"),
                                                         QStringLiteral("COUNT(*)"), slow),
                                           selectSection(QStringLiteral("FormTestItem"), QStringLiteral("SELTwo"),
                                                         QStringLiteral("COUNT(*)"), slow),
                                           selectSection(QStringLiteral("FormTestItem"), QStringLiteral("SELThree"),
                                                         QStringLiteral("COUNT(*)"), slow)},
                                          3);
    // Three selects with a limit each would need about three seconds. Less than two shows that
    // they share one, and the margin covers the time for sending and answering. All three are
    // still answered, each with Status 0.
    QVERIFY2(timer.elapsed() < 2 * m_settings.queryTimeLimitMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(answers.size(), 3);
    for (const NKXmlElement& answer : qAsConst(answers))
        QCOMPARE(NKTestClient::text(answer, QStringLiteral("Status")), QStringLiteral("0"));

    timer.restart();
    // Twenty million bytes written in hexadecimal make forty million characters, in so few steps
    // that a check between steps might not come in time. The size has to be refused, and well
    // within the limit.
    answers = admin({selectSection(QStringLiteral("FormTestItem"), QStringLiteral("SELHuge"),
                                   QStringLiteral("LENGTH(HEX(ZEROBLOB(20000000)))"), QStringLiteral("tstItem"))},
                    1);
    QVERIFY2(timer.elapsed() < m_settings.queryTimeLimitMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(NKTestClient::text(answers.first(), QStringLiteral("Status")), QStringLiteral("0"));

    // The next request has its own budget.
    answers = admin({selectSection(QStringLiteral("FormTestItem"), QStringLiteral("SELCount"), QStringLiteral("COUNT(*)"),
                                   QStringLiteral("tstItem"), QStringLiteral("fldCode = 'C1'"))},
                    1);
    QCOMPARE(rowsOf(answers.first()), QStringList{QStringLiteral("1")});
}

void tst_NKStandinServer::restrictedUsersInsertNothingHiddenFromThem_data()
{
    QTest::addColumn<QString>("editable");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<bool>("stored");
    // The rows vary the marks for editable and visible, at which the operator needs 2. The body
    // uses both in the item's code, which keeps the codes of the rows apart.
    QTest::newRow("hidden") << QStringLiteral("2") << QStringLiteral("0") << false;
    QTest::newRow("read-only to every user") << QStringLiteral("0") << QStringLiteral("2") << false;
    QTest::newRow("read-only to users") << QStringLiteral("1") << QStringLiteral("2") << false;
    QTest::newRow("as the forms write it") << QStringLiteral("2") << QStringLiteral("2") << true;
}

void tst_NKStandinServer::restrictedUsersInsertNothingHiddenFromThem()
{
    QFETCH(QString, editable);
    QFETCH(QString, visible);
    QFETCH(bool, stored);
    const QString code = QStringLiteral("H-%1-%2").arg(editable, visible);
    // The row is put together here because itemValues() fixes the editable mark at 2. The order is
    // still that of ItemFields, and the notes are an encoded pair of quotes, an empty text.
    const QString row = QStringList{QStringLiteral("NULL"), QStringLiteral("'Oculto'"), QStringLiteral("1"),
                                    QStringLiteral("1.5"), QStringLiteral("1"), QStringLiteral("'2024-01-05'"),
                                    base64(QStringLiteral("''")), QStringLiteral("'%1'").arg(code), QStringLiteral("1"),
                                    editable, QStringLiteral("1"), visible, QStringLiteral("0"), QStringLiteral("0")}
                            .join(QLatin1Char('|'));
    const QVector<NKXmlElement> answers = m_operator->request(
        NKTestClient::actionRequest({insertSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), ItemFields, {row})}),
        stored ? 2 : 1);
    QCOMPARE(NKTestClient::text(answers.last(), QStringLiteral("Status")), stored ? QStringLiteral("1") : QStringLiteral("0"));
    // An item that was not stored has no key, so the comparison covers both outcomes.
    QCOMPARE(itemKey(code) != 0, stored);
    // An administrator may.
    if (!stored) {
        // The very same row is accepted from the administrator, which shows that the marks and not
        // the rest of the row caused the refusal. The item stays in the table, so later cases have
        // to count the items anew.
        const QVector<NKXmlElement> allowed = admin(
            {insertSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), ItemFields, {row})}, 2);
        QCOMPARE(NKTestClient::text(allowed.last(), QStringLiteral("Status")), QStringLiteral("1"));
        QVERIFY(itemKey(code) != 0);
    }
}

void tst_NKStandinServer::injectedTextChangesNothing_data()
{
    // An empty storedName means that the request must be refused. Otherwise it is the exact name
    // to be found in the database. "KEY|" stands for the item's key, which the body puts in.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("storedName");

    const QString item = QStringLiteral("(SELECT pkyItem FROM tstItem WHERE fldCode = 'C50')");
    // Builds an update of the name. Without a condition the row's key picks the item; the rows
    // that test the where text send 0 and the name 'hecho', whose absence is checked at the end.
    const auto nameUpdate = [](const QString& value, const QString& where = QString()) {
        return updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QStringLiteral("pkyItem,fldName"),
                             {value}, where);
    };
    QTest::newRow("quote in a value") << nameUpdate(QStringLiteral("KEY|'it''s'")) << QStringLiteral("it's");
    // The doubled quote at the start belongs to the value, so the whole text, including what looks
    // like a statement, is an ordinary name and has to be stored as it is.
    QTest::newRow("drop table in a value")
        << nameUpdate(QStringLiteral("KEY|'''; DROP TABLE tstItem; --'")) << QStringLiteral("'; DROP TABLE tstItem; --");
    // Here the quoted value ends after x and a statement follows outside the quotes, so the text
    // is not one expression and is refused.
    QTest::newRow("drop table as an expression")
        << nameUpdate(QStringLiteral("KEY|'x'; DROP TABLE tstItem; --")) << QString();
    QTest::newRow("statement after the where")
        << nameUpdate(QStringLiteral("0|'hecho'"), QStringLiteral("pkyItem = %1; DROP TABLE tstItem").arg(item))
        << QString();
    QTest::newRow("comment in the where")
        << nameUpdate(QStringLiteral("0|'hecho'"), QStringLiteral("pkyItem = %1 --").arg(item)) << QString();
    // Set between parentheses, this condition would close them and open new ones, and the result
    // would fit every record. It has to be read as a complete condition by itself, which it is
    // not.
    QTest::newRow("escaping the where")
        << nameUpdate(QStringLiteral("0|'hecho'"), QStringLiteral("pkyItem = %1) OR (1 = 1").arg(item)) << QString();
    QTest::newRow("write inside an expression")
        << nameUpdate(QStringLiteral("KEY|(SELECT load_extension('x'))")) << QString();
    QTest::newRow("secret read inside an expression")
        << nameUpdate(QStringLiteral("KEY|(SELECT fldPasswordHash FROM sysCredential LIMIT 1)")) << QString();
    // The quote in the table's name, and in the field's name in the next row, would end the quoted
    // name within a statement. Names have to be known ones, not just quoted.
    QTest::newRow("bad table name") << updateSection(QStringLiteral("FormTestItem"),
                                                     QStringLiteral("tstItem\" SET fldName = 'x' --"),
                                                     QStringLiteral("pkyItem,fldName"), {QStringLiteral("KEY|'x'")})
                                    << QString();
    QTest::newRow("bad field name") << updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                                                     QStringLiteral("pkyItem,fldName\" = 'x', \"fldCode"),
                                                     {QStringLiteral("KEY|'x'")})
                                    << QString();
}

void tst_NKStandinServer::injectedTextChangesNothing()
{
    QFETCH(QString, section);
    QFETCH(QString, storedName);

    const qint64 item = itemKey(QStringLiteral("C50"));
    // Each row begins with the same name, since an earlier one may have stored another. A refused
    // request can then be recognized by the name being unchanged.
    admin({updateSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"), QStringLiteral("pkyItem,fldName"),
                         {QStringLiteral("%1|'Artículo 50'").arg(item)})},
          2);
    const int items = scalar(QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt();
    // The section is this run's own copy, so replace() may change it. The rows that choose the
    // item by a condition have no "KEY|" in them and are sent as they are.
    const QVector<NKXmlElement> answers = admin({section.replace(QStringLiteral("KEY|"), QString::number(item) + QLatin1Char('|'))},
                                                storedName.isEmpty() ? 1 : 2);
    const QString status = NKTestClient::text(answers.last(), QStringLiteral("Status"));
    QCOMPARE(status, storedName.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(scalar(QStringLiteral("SELECT fldName FROM tstItem WHERE pkyItem = %1").arg(item)).toString(),
             storedName.isEmpty() ? QStringLiteral("Artículo 50") : storedName);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstItem")).toInt(), items);
    // No item may carry this name: it would have been written by one of the requests whose
    // condition must be refused.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tstItem WHERE fldName = 'hecho'")).toInt(), 0);
}

void tst_NKStandinServer::malformedInputClosesOnlyItsConnection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("logged");

    QByteArray negativeCount;
    // A frame is a signed 64-bit count, a 32-bit length and the payload, in big-endian order, as
    // QDataStream writes them. The count covers the length field and the payload, so it is the
    // length plus 4.
    QDataStream(&negativeCount, QIODevice::WriteOnly) << qint64(-5) << quint32(0);
    QByteArray oversized;
    // Two mebibytes against a limit of one. Both numbers agree, so the size alone is at fault, and
    // no payload follows: the server must decide by the header without waiting for the rest.
    QDataStream(&oversized, QIODevice::WriteOnly) << qint64(2 * 1024 * 1024) << quint32(2 * 1024 * 1024 - 4);
    QByteArray lengthMismatch;
    // The count of 12 leaves 8 bytes of payload, while the length says 4.
    QDataStream(&lengthMismatch, QIODevice::WriteOnly) << qint64(12) << quint32(4) << quint64(0);
    QByteArray notCompressed;
    // The frame itself is in order: QDataStream writes the length 8 before the eight bytes, and 4
    // + 8 is 12. The size is passed along because the bytes contain zeros, at which a plain C
    // string would end.
    QDataStream(&notCompressed, QIODevice::WriteOnly) << qint64(12) << QByteArray("\x00\x00\x00\x20zzzz", 8);

    // A well-formed document of 64 MiB in a frame of some 64 KB that
    // announces 1 KB: read as the frame says, it never grows past 1 KB.
    const QByteArray expanding = "<KeepAlive>" + QByteArray(64 * 1024 * 1024, ' ') + "</KeepAlive>";
    // qCompress() puts the uncompressed size in front of the data, in four big-endian bytes.
    // Overwriting them with 1024 leaves the compressed data valid and makes only the announcement
    // wrong.
    QByteArray bomb = qCompress(expanding, 9);
    qToBigEndian(quint32(1024), bomb.data());
    // The opposite case: a document of twelve bytes that is announced with 4096.
    QByteArray shortOne = qCompress("<KeepAlive/>", 9);
    qToBigEndian(quint32(4096), shortOne.data());
    // Wraps a payload in a frame whose lengths are right, so that the server gets as far as
    // decompressing it. The stream adds the 32-bit length, for which 4 is added to the count.
    const auto frameOf = [](const QByteArray& payload) {
        QByteArray frame;
        QDataStream(&frame, QIODevice::WriteOnly) << qint64(payload.size() + 4) << payload;
        return frame;
    };

    QTest::newRow("negative count") << negativeCount << QString();
    QTest::newRow("frame larger than allowed") << oversized << QString();
    QTest::newRow("lengths that disagree") << lengthMismatch << QString();
    QTest::newRow("payload that does not decompress") << notCompressed << QString();
    QTest::newRow("malformed XML") << NKFrameCodec::encode("<ActionRequest><RuradaDBBrowse ObjectName=", 5) << QString();
    // Well-formed XML in a valid frame, twenty elements deep, so it is the depth that has to close
    // the connection.
    QTest::newRow("too deep") << NKFrameCodec::encode(QByteArray("<a>").repeated(20) + QByteArray("</a>").repeated(20), 5)
                              << QString();
    QTest::newRow("inflates beyond what it announces")
        << frameOf(bomb) << QStringLiteral("closing connection .*inflates beyond the 1024 bytes it announces");
    QTest::newRow("inflates short of what it announces")
        << frameOf(shortOne) << QStringLiteral("closing connection .*fewer than the 4096 it announces");
}

void tst_NKStandinServer::malformedInputClosesOnlyItsConnection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, logged);
    // The message must be announced before the bytes are sent. Qt Test then also demands that it
    // appears, so the test fails if the server closes for another reason.
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));

    // Connected before the bad bytes are sent, and negotiated but not logged in. It is used again
    // at the end to show that an existing connection is not affected.
    NKTestClient bystander(m_server->port());
    QCOMPARE(bystander.negotiate(Company, CompanyPassword).childText(QStringLiteral("Status")), QStringLiteral("1"));

    QTcpSocket attacker;
    attacker.connectToHost(QHostAddress::LocalHost, m_server->port());
    QVERIFY(attacker.waitForConnected(5000));
    attacker.write(bytes);
    // qWaitFor() keeps the event loop turning while it waits. The state tells that the server has
    // closed the connection, as this side does not do it.
    QVERIFY(QTest::qWaitFor([&] { return attacker.state() == QAbstractSocket::UnconnectedState; }, 10000));

    // New connections have to be served as before, and the one opened earlier must still be able
    // to log in.
    NKTestClient second(m_server->port());
    QCOMPARE(second.logIn(Company, CompanyPassword, QStringLiteral("admin"), AdminPassword).childText(QStringLiteral("Status")),
             QStringLiteral("1"));
    QCOMPARE(bystander.request(NKTestClient::document(QStringLiteral("Authenticate"),
                                                      {{QStringLiteral("Login"), QStringLiteral("admin")},
                                                       {QStringLiteral("Password"), AdminPassword}}),
                               1)
                 .value(0)
                 .childText(QStringLiteral("Status")),
             QStringLiteral("1"));
}

void tst_NKStandinServer::receivedDocumentsAreRecordedWithoutSecrets()
{
    // The spy is set up before the client connects, so that it sees the negotiation, the login and
    // the update: the three documents counted below.
    QSignalSpy received(m_server.get(), &NKStandinServer::documentReceived);
    NKTestClient client(m_server->port());
    client.logIn(Company, CompanyPassword, QStringLiteral("operador"), OperatorPassword);
    client.request(NKTestClient::actionRequest({updateSection(QStringLiteral("FormUser"), QStringLiteral("accUser"),
                                                              QStringLiteral("pkyUser,fldAlternativeKey"),
                                                              {QStringLiteral("%1|'777777777'").arg(m_operatorKey)})}),
                   2);
    QCOMPARE(received.size(), 3);
    QString everything;
    for (const QList<QVariant>& arguments : qAsConst(received))
        everything += arguments.first().toString();
    const QDir folder(m_settings.recordFolder);
    // Reads all recordings made so far, those of earlier cases included. Their logins and changes
    // of password are thus searched as well.
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        everything += QString::fromUtf8(file.readAll());
    }
    for (const QString& secret : {CompanyPassword, AdminPassword, OperatorPassword, QStringLiteral("nueva-clave-2"),
                                  QStringLiteral("777777777")})
        QVERIFY2(!everything.contains(secret), qPrintable(secret));
    // The masked forms have to be there. Otherwise an empty folder or recordings without these
    // elements would also pass the search for secrets.
    QVERIFY(everything.contains(QStringLiteral("<Password>***</Password>")));
    QVERIFY(everything.contains(QStringLiteral("%1|***").arg(m_operatorKey)));
    QVERIFY(folder.entryList(QDir::Files).filter(QStringLiteral("Authenticate")).size() > 1);
}

// An authorization's control key is kept and sent back to the forms that
// compute control codes, but neither the trace nor the recordings hold it.
void tst_NKStandinServer::controlKeysAreRecordedMaskedAndSentBack()
{
    // Both keys hold punctuation that has to survive quoting and XML, and neither holds a quote or
    // a bar. The first contains a percent sign, so nothing else may be filled in by arg() after
    // it.
    const QString firstKey = QStringLiteral("9rCB7Sv4X29d)5k7N%3ab89p");
    const QString secondKey = QStringLiteral("Zz8$kq!v-llave-nueva");
    const QDir folder(m_settings.recordFolder);
    // The names already in the folder, so that the three new files can be told apart and counted.
    const QStringList recordedBefore = folder.entryList(QDir::Files);
    QSignalSpy received(m_server.get(), &NKStandinServer::documentReceived);
    const QString fields = QStringLiteral("pkyAuthorizationControl,fldAuthorization,fldControlKey,sysEnabled,"
                                          "sysEditable,sysAuthorized,sysVisible,sysContext,sysAuthorizationGroup");
    admin({insertSection(QStringLiteral("FormAuthorizationControl"), QStringLiteral("txsAuthorizationControl"),
                         fields, {QStringLiteral("NULL|'7001'|'%1'|1|2|1|2|0|0").arg(firstKey)}, true)},
          2);
    const qint64 key =
        scalar(QStringLiteral("SELECT pkyAuthorizationControl FROM txsAuthorizationControl WHERE fldAuthorization = '7001'"))
            .toLongLong();
    QVERIFY(key > 0);
    admin({updateSection(QStringLiteral("FormAuthorizationControl"), QStringLiteral("txsAuthorizationControl"),
                         QStringLiteral("pkyAuthorizationControl,fldControlKey"),
                         {QStringLiteral("%1|'%2'").arg(key).arg(secondKey)})},
          2);
    // The stored key is the text as it was sent: the mask is for the trace and the recordings, not
    // for the data.
    QCOMPARE(scalar(QStringLiteral("SELECT fldControlKey FROM txsAuthorizationControl WHERE pkyAuthorizationControl = %1")
                        .arg(key))
                 .toString(),
             secondKey);
    // Read back like any column.
    const QVector<NKXmlElement> answers = admin({browseSection(QStringLiteral("FormAuthorizationControl"), QStringLiteral("txsAuthorizationControl"),
                                                               QStringLiteral("0,100"), QStringLiteral("-1,0,0"),
                                                               QStringLiteral("T0.pkyAuthorizationControl = %1").arg(key))},
                                                1);
    QCOMPARE(rowsOf(answers.first()).size(), 1);
    QVERIFY(rowsOf(answers.first()).first().contains(secondKey));

    // The insert, the update and the browse are three documents. The statements run by scalar() go
    // to the database directly and are not counted.
    QCOMPARE(received.size(), 3);
    QString everything;
    for (const QList<QVariant>& arguments : qAsConst(received))
        everything += arguments.first().toString();
    const QStringList recorded = folder.entryList(QDir::Files);
    QCOMPARE(recorded.size(), recordedBefore.size() + 3);
    for (const QString& name : recorded) {
        if (recordedBefore.contains(name))
            continue;
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        everything += QString::fromUtf8(file.readAll());
    }
    QVERIFY2(!everything.contains(firstKey) && !everything.contains(secondKey), qPrintable(everything));
    // What else was sent stays for the reader of the recordings.
    QVERIFY(everything.contains(QStringLiteral("NULL|'7001'|***|1|2|1|2|0|0")));
    QVERIFY(everything.contains(QStringLiteral("%1|***").arg(key)));
}

void tst_NKStandinServer::updatesOfferTheFilesThatChanged()
{
    const QDir updates(m_settings.updatesFolder);
    // mkpath() also creates the updates folder above it, which need not exist before.
    QVERIFY(updates.mkpath(QStringLiteral("DolvanComponents")));
    const auto writeFile = [&updates](const QString& name, const QByteArray& contents) {
        QFile file(updates.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    };
    QVERIFY(writeFile(QStringLiteral("DolvanClientPanel"), "panel v2"));
    QVERIFY(writeFile(QStringLiteral("DolvanComponents/libFormTestItem.so"), "form v1"));
    // The SHA-1 in base64, as the client sends it. It is made from the same contents that were
    // just written, so this file counts as current.
    const QString held = QString::fromLatin1(QCryptographicHash::hash("form v1", QCryptographicHash::Sha1).toBase64());
    const QString request = QStringLiteral("<?xml version=\"1.0\"?><RequestUpdate>"
                                           "<File><Name>DolvanClientPanel</Name><Sha1>viejo</Sha1></File>"
                                           "<File><Name>libFormTestItem.so</Name><Sha1>%1</Sha1></File>"
                                           "</RequestUpdate>")
                                .arg(held);
    // The client negotiates but does not log in, and the update is answered all the same.
    NKTestClient client(m_server->port());
    client.negotiate(Company, CompanyPassword);
    const QVector<NKXmlElement> answers = client.request(request, 3);
    QCOMPARE(answers.size(), 3);
    QCOMPARE(answers.at(0).name(), QStringLiteral("UpdateFile"));
    QCOMPARE(answers.at(0).childText(QStringLiteral("Name")), QStringLiteral("DolvanClientPanel"));
    // The request names files without a folder, and the answer says where each belongs: "." for
    // the top folder. The first hash fits nothing, so the contents are sent.
    QCOMPARE(answers.at(0).childText(QStringLiteral("RelativePath")), QStringLiteral("."));
    QCOMPARE(QByteArray::fromBase64(answers.at(0).childText(QStringLiteral("Contents")).toLatin1()), QByteArray("panel v2"));
    QCOMPARE(answers.at(1).childText(QStringLiteral("RelativePath")), QStringLiteral("DolvanComponents"));
    QCOMPARE(answers.at(1).childText(QStringLiteral("Sha1")), held);
    // An unchanged file is still listed with its folder and hash, but without contents. The end
    // message then closes the list, which makes three answers for two files.
    QVERIFY(answers.at(1).childText(QStringLiteral("Contents")).isEmpty());
    QCOMPARE(answers.at(2).name(), QStringLiteral("UpdateEnd"));
    QCOMPARE(answers.at(2).childText(QStringLiteral("Status")), QStringLiteral("1"));
}

void tst_NKStandinServer::schedulesAreStoredForTheirSender()
{
    const auto schedule = [](qint64 sender) {
        return NKTestClient::document(QStringLiteral("Schedule"),
                                      {{QStringLiteral("DifferDateAndTime"), QStringLiteral("1")},
                                       {QStringLiteral("SourceUser"), QString::number(sender)},
                                       {QStringLiteral("TargetGroup"), QStringLiteral("4")},
                                       {QStringLiteral("TaskType"), QStringLiteral("3")},
                                       {QStringLiteral("Users"), QStringLiteral("1,2")},
                                       {QStringLiteral("Command"), QStringLiteral("NULL,1,4,Asunto,0")}});
    };
    const int stored = scalar(QStringLiteral("SELECT COUNT(*) FROM sysSchedule")).toInt();
    // The documents are written straight to the socket, because request() would wait for answers
    // and these have none. The connection belongs to user 1, so the schedule that names user 2 as
    // its sender must be dropped.
    m_admin->socket().writeData(schedule(1), 5);
    m_admin->socket().writeData(schedule(2), 5);
    m_admin->socket().writeData(NKTestClient::document(QStringLiteral("KeepAlive"), {}), 5);
    m_admin->socket().writeData(QStringLiteral("<ObjectStatus ObjectType=\"Component\" ObjectName=\"FormTestItem\" "
                                               "Active=\"1\"/>"),
                                5);
    // Besides showing that none of the four documents is answered, the wait gives the server time
    // to handle them before the table is counted.
    QVERIFY(m_admin->staysQuiet());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM sysSchedule")).toInt(), stored + 1);
    // The highest key is the schedule just stored, and its command is kept as it was sent.
    QCOMPARE(scalar(QStringLiteral("SELECT fldCommand FROM sysSchedule ORDER BY pkySchedule DESC")).toString(),
             QStringLiteral("NULL,1,4,Asunto,0"));
}

std::unique_ptr<NKStandinServer> tst_NKStandinServer::serverWithItems(const QString& name, int count)
{
    // Works on a copy with a database file of its own, named after the caller's text. The port
    // stays 0, so this server gets another free one and runs beside the shared one.
    NKServerSettings settings = m_settings;
    settings.databasePath = m_folder.filePath(name + QStringLiteral(".db"));
    settings.recordFolder.clear();
    // A fresh settings object gives the default limit. The one second of the shared settings is
    // meant for stopping queries, and a browse of a large set may need longer.
    settings.queryTimeLimitMs = NKServerSettings().queryTimeLimitMs;
    NKDatabaseSeed seed;
    seed.companyName = Company;
    seed.companyPassword = CompanyPassword;
    seed.administratorPassword = AdminPassword;
    QString error;
    if (!NKDatabaseCreator::create(settings, seed, &error)) {
        qWarning() << error;
        return nullptr;
    }
    {
        // This block ends the life of the connection object and its query before removeDatabase()
        // is called; Qt warns and leaves queries unusable if they are still alive then.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(settings.databasePath);
        QSqlQuery insert(database);
        // One recursive statement makes the items 1 to count, much faster than sending them
        // through the server. Number 2 gets category 1, price 0.5 and code M2. The names hold
        // markup characters, accents and a character that takes two units in UTF-16, to try the
        // escaping and the cutting of long texts.
        if (!database.open()
            || !insert.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                           "INSERT INTO tstItem (fldName, codCategory, fldPrice, fldBalance, fldNotes, "
                                           "fldCode) SELECT 'Masivo <' || i || '> & cía € 𝄞', i % 2 + 1, i * 0.25, 0, "
                                           "'nota ' || i, 'M' || i FROM n")
                                .arg(count))) {
            qWarning() << insert.lastError().text();
            return nullptr;
        }
    }
    QSqlDatabase::removeDatabase(name);
    // Started only when the file is filled, so the server finds the items at its start. Each
    // failure gives a null pointer after a warning, and the caller checks it.
    auto server = std::make_unique<NKStandinServer>(settings);
    if (!server->start(&error)) {
        qWarning() << error;
        return nullptr;
    }
    return server;
}

void tst_NKStandinServer::aLargeSetArrivesWhole()
{
    // 100,000 items browsed all at once.
    constexpr int count = 100000;
    const std::unique_ptr<NKStandinServer> large = serverWithItems(QStringLiteral("large"), count);
    QVERIFY(large);
    NKStandinServer& server = *large;
    NKTestClient client(server.port());
    QCOMPARE(client.logIn(Company, CompanyPassword, QStringLiteral("admin"), AdminPassword)
                 .childText(QStringLiteral("Status")),
             QStringLiteral("1"));

    // With an empty limit the 100,000 items come in a single answer, with a plain and a display
    // row for each.
    const QVector<NKXmlElement> answers = client.request(
        NKTestClient::actionRequest({browseSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                                                   QString(), QStringLiteral("-1,0,0"))}),
        1);
    const NKXmlElement& fill = NKTestClient::kind(answers.first());
    QCOMPARE(fill.childText(QStringLiteral("Status")), QStringLiteral("1"));
    QCOMPARE(fill.childText(QStringLiteral("Stats")).section(QLatin1Char(','), 4, 4), QString::number(count));
    const QStringList rows = NKTestClient::texts(answers.first(), QStringLiteral("Row"));
    const QStringList shown = NKTestClient::texts(answers.first(), QStringLiteral("RowDisp"));
    QCOMPARE(rows.size(), count);
    QCOMPARE(shown.size(), count);
    // The first two, the middle and the last stand for the rest. Rows are in key order, so item i
    // is at position i - 1.
    for (const int i : {1, 2, count / 2, count}) {
        const QStringList values = rows.at(i - 1).split(QLatin1Char('|'));
        const QStringList displays = shown.at(i - 1).split(QLatin1Char('|'));
        // Eight columns and six modifiers. The number would be higher if a bar had slipped in from
        // a value.
        QCOMPARE(values.size(), 8 + 6);
        QCOMPARE(values.at(1), QStringLiteral("Masivo <%1> & cía € 𝄞").arg(i));
        QCOMPARE(values.at(2), QString::number(i % 2 + 1));
        QCOMPARE(displays.at(2), i % 2 ? QStringLiteral("Comidas") : QStringLiteral("Bebidas"));
        // The price is i * 0.25 with two places: 0.25 for the first item and 25000.00 for the
        // last.
        QCOMPARE(values.at(3), QString::number(i * 0.25, 'f', 2));
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(values.at(6).toLatin1())), QStringLiteral("nota %1").arg(i));
        QCOMPARE(values.at(7), QStringLiteral("M%1").arg(i));
    }
}

void tst_NKStandinServer::largeAnswersKeepTheNegotiatedLevel_data()
{
    QTest::addColumn<int>("clientLevel");
    // The first column is what the client asks for, the second the zlib level that must result
    // from it. Zlib knows 0 to 9 and takes -1 for its default, which an impossible request such as
    // 42 falls back to.
    QTest::addColumn<int>("zlibLevel");
    QTest::newRow("asked 5") << 5 << 5;
    QTest::newRow("asked 9") << 9 << 9;
    QTest::newRow("asked 1") << 1 << 1;
    QTest::newRow("stored as asked") << 0 << 0;
    QTest::newRow("zlib's default") << 42 << -1;
}

void tst_NKStandinServer::largeAnswersKeepTheNegotiatedLevel()
{
    // An answer of several parts, compressed by several cores, at the level
    // the client negotiated: its zlib header is the one qCompress writes at
    // that level, and it inflates whole.
    QFETCH(int, clientLevel);
    QFETCH(int, zlibLevel);
    constexpr int count = 8000;
    // The level is part of the name, so each row gets its own database file and connection name
    // and cannot meet what an earlier row left.
    const std::unique_ptr<NKStandinServer> server =
        serverWithItems(QStringLiteral("level%1").arg(clientLevel), count);
    QVERIFY(server);
    // A plain socket is used instead of the test client, as the raw bytes of the frame are needed
    // for the checks at the end.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server->port());
    QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000));
    qint64 frameSize = 0;
    // Sends one document and returns the whole frame of the answer, or nothing after thirty
    // seconds. It handles one answer at a time, so a request must be one that is answered exactly
    // once.
    const auto exchange = [&](const QString& document, int level) {
        socket.write(NKFrameCodec::encode(document.toUtf8(), level));
        const bool whole = QTest::qWaitFor(
            [&] {
                if (socket.bytesAvailable() < NKFrameCodec::HeaderSize)
                    return false;
                char header[NKFrameCodec::HeaderSize];
                // peek() leaves the header in the buffer, so the function can be called again for
                // each new piece of data and the final read gets the frame from its first byte.
                // The count does not include the header itself, which is why its size is added.
                socket.peek(header, sizeof header);
                frameSize = NKFrameCodec::HeaderSize + qFromBigEndian<qint64>(header);
                return socket.bytesAvailable() >= frameSize;
            },
            30000);
        return whole ? socket.read(frameSize) : QByteArray();
    };
    const auto read = [](const QByteArray& frame) { return QString::fromUtf8(NKFrameReader::decode(frame)); };
    // The level 3 is only for this client's own frame. What the server has to use is the factor in
    // the document, and it applies from here on.
    exchange(NKTestClient::document(QStringLiteral("NegotiateConnection"),
                                    {{QStringLiteral("Company"), Company},
                                     {QStringLiteral("CompanyPassword"), CompanyPassword},
                                     {QStringLiteral("CompressionFactor"), QString::number(clientLevel)}}),
             3);
    QVERIFY(read(exchange(NKTestClient::document(QStringLiteral("Authenticate"),
                                                 {{QStringLiteral("Login"), QStringLiteral("admin")},
                                                  {QStringLiteral("Password"), AdminPassword}}),
                          clientLevel))
                .contains(QStringLiteral("<Status>1</Status>")));

    const QByteArray frame = exchange(
        NKTestClient::actionRequest({browseSection(QStringLiteral("FormTestItem"), QStringLiteral("tstItem"),
                                                   QString(), QStringLiteral("-1,0,0"))}),
        clientLevel);
    const QString answer = read(frame);
    // The closing bracket is part of the search, so the display rows, which begin with the same
    // letters, are not counted.
    QCOMPARE(answer.count(QStringLiteral("<Row>")), count);
    // Skips the count and the 32-bit length, to where the compressed payload begins. Four bytes
    // more, the size that qCompress() puts in front, lead to the two bytes of the zlib header
    // compared below.
    const int payload = int(NKFrameCodec::HeaderSize) + 4;
    // A smaller answer would be one part and would not test how the parts are put together, so the
    // case fails if the generated set ever becomes too small.
    QVERIFY2(answer.toUtf8().size() > 2 * NKFrameCodec::PartSize, "the answer is of several parts");
    QCOMPARE(frame.mid(payload + 4, 2), qCompress(QByteArray("x"), zlibLevel).mid(4, 2));
    // At level 0 the text is stored as it is and the headers make the frame larger than the text;
    // at the other levels this repetitive text has to shrink.
    QCOMPARE(frame.size() > answer.toUtf8().size(), zlibLevel == 0);
}

// Provides main() and runs the slots of the class. The class is declared in a source file and has
// Q_OBJECT, so the code that moc generates for it is included at the end, after the class is
// known.
QTEST_MAIN(tst_NKStandinServer)
#include "tst_nkstandinserver.moc"
