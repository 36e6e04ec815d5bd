/*
 * Runs a server on a new database and talks to it over its socket as several users, then checks
 * both what it answers and what it has stored. initTestCase() makes the users, groups, rights and
 * one message that the tests share. Requests go through send(), refusal() and select(), which use
 * one logged-in client per login, kept by client(). scalar() and addTask() go round the server and
 * open the database file on a connection of their own, so a refusal can be checked against the
 * rows themselves. The tests add to the same database, so their order matters.
 */
#include "NKDatabaseCreator.h"
#include "NKPasswordHasher.h"
#include "NKStandinServer.h"
#include "NKTestDatabase.h"
#include "NKTestClient.h"
#include "NKTestSections.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString Company = QStringLiteral("Prueba");
const QString CompanyPassword = QStringLiteral("empresa-123");
const QString AdminPassword = QStringLiteral("clave-admin-1");
// addUser() gives this password to each user it makes, and client() logs in with it for every
// login but "admin".
const QString UserPassword = QStringLiteral("clave-usuario-1");

// The names stand in the order of the values in a row: here nine values of the user, then the six
// sys fields that Modifiers fills. A field added here needs its value at the same place in each
// row written with this list.
const QString UserFields = QStringLiteral("pkyUser,fldAlternativeKey,fldLogin,codType,codWarehouse,codSalesPlace,"
                                          "codPriceList,codSeller,codPettyCash,sysEnabled,sysEditable,sysAuthorized,"
                                          "sysVisible,sysContext,sysAuthorizationGroup");
const QString AccessFields = QStringLiteral("pkyAccessComponent,codUser,codComponent,fldRead,fldWrite,fldDisable,"
                                            "fldReadOnlyFields,sysEnabled,sysEditable,sysAuthorized,sysVisible,"
                                            "sysContext,sysAuthorizationGroup");
// Eight values of the message come before the six modifiers; messageSave() writes them in this
// order.
const QString MessageFields = QStringLiteral("pkyMessage,codFromUser,codToGroup,fldSubject,fldRead,fldDate,fldTime,"
                                             "txtContents,sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,"
                                             "sysAuthorizationGroup");
const QString RecipientFields = QStringLiteral("pkyMessageUser,codMessage,codUser,fldRead,sysEnabled,sysEditable,"
                                               "sysAuthorized,sysVisible,sysContext,sysAuthorizationGroup");
const QString TaskFields = QStringLiteral("pkyTaskScheduler,fldHour");
// Begins with a bar so that it can be added straight to the end of a row's own values. Its six
// values match the six sys fields that close the field lists.
const QString Modifiers = QStringLiteral("|1|2|1|2|0|0");

// Gives a subquery to stand as a value inside a row, so the tests need not know the components'
// keys. The form's name is put between quotes as it is, so it must hold no quote itself.
QString componentKey(const QString& form)
{
    return QStringLiteral("(SELECT pkyComponent FROM accComponent WHERE fldName = '%1')").arg(form);
}

// A message from the user of that key to the group of that key, with its
// recipients, as the message form saves it.
QString messageSave(qint64 from, qint64 group, const QString& subject, const QList<qint64>& recipients)
{
    // The message has no key yet when this text is built, so each recipient's row names it by
    // table and line number: 0 is the number insertSection() gives the message's single row.
    QStringList rows;
    for (qint64 recipient : recipients)
        rows.append(QStringLiteral("NULL|LID - comMessage - 0|%1|0").arg(recipient) + Modifiers);
    // The contents travel as base64 of the text with its SQL quotes, which is why %4 has no quotes
    // around it while the subject has. Subject and contents are filled in by one arg() call, so a
    // percent sign with a digit in the subject is not taken for a place to fill.
    QStringList sections{insertSection(
        QStringLiteral("FormMessage"), QStringLiteral("comMessage"), MessageFields,
        {QStringLiteral("NULL|%1|%2|'%3'|0|'2024-03-01'|'10:30:00'|%4")
             .arg(from)
             .arg(group)
             .arg(subject, QString::fromLatin1(QByteArray("'Hola'").toBase64()))
         + Modifiers},
        true)};
    // Without recipients the request holds the message's section alone. With them the server sends
    // three answers: one for each insert, then the one that carries the Status.
    if (!rows.isEmpty())
        sections.append(insertSection(QStringLiteral("FormMessageUser"), QStringLiteral("comMessageUser"),
                                      RecipientFields, rows));
    return NKTestClient::actionRequest(sections);
}

} // namespace

// The rules of the administration module that the server keeps whatever a
// client sends: who reads which messages and in whose name they go out,
// who changes users' types and rights, and who changes scheduled tasks.
// Each user sends his requests by hand, as a client that skips the forms'
// own checks would.
class tst_AdministrationModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test runs the tests in the order declared here, and they rely on it. Luis must still have
    // no message in the first two; the third sends him "Cierre" and expects it to be the one
    // message he reads; the fourth then sends another to his group.
    void messagesAreReadByTheirSenderAndTheirGroupsAlone_data();
    void messagesAreReadByTheirSenderAndTheirGroupsAlone();
    void theLoginCountsTheUsersUnreadMessages();
    void aMessageGoesOutInItsSendersNameAndStaysAsSent();
    void recipientsMarkOnlyTheirOwnCopyRead();
    void usersOfType3ReadOnlyTheirOwnRights();
    void rightsAndTypesAreChangedByAdministratorsAndSupervisors();
    void tasksAreChangedByTheirOwners_data();
    void tasksAreChangedByTheirOwners();
    void aScheduleIsListedAmongTheTasksOfItsSender();
    void aUserBelongsToAGroupOnce();

private:
    NKTestClient& client(const QString& login);
    QVector<NKXmlElement> send(const QString& login, const QString& document, int answers);
    // The reason the server gave for rolling a request back; empty when it
    // did not.
    QString refusal(const QString& login, const QString& document);
    QStringList select(const QString& login, const QString& fields, const QString& from,
                       const QString& where = QString());
    qint64 addUser(const QString& login, int type);
    qint64 addGroup(const QString& name, bool isPrivate);
    void grant(qint64 user, const QString& form);
    qint64 addTask(qint64 owner);
    QVariant scalar(const QString& sql);

    // Declared before the server, so it is destroyed after it and the folder with the database
    // outlives whatever has the file open.
    QTemporaryDir m_folder;
    NKServerSettings m_settings;
    std::unique_ptr<NKStandinServer> m_server;
    // One logged-in client per login, made by client() at first use. The pointers are shared ones
    // because QMap needs values it can copy, and a QObject cannot be copied.
    QMap<QString, std::shared_ptr<NKTestClient>> m_clients;
    // Keys of the users by login, as the server gave them; the key of "admin" is entered by hand.
    QMap<QString, qint64> m_users;
    QMap<QString, qint64> m_groups;
    // Key of the administrator's message to the sales group, which the search in the first test
    // asks for.
    qint64 m_message = 0;
};

// Builds what the tests share. A failed check leaves this function at once, and Qt Test then skips
// the tests, so none of them runs on half a set of users.
void tst_AdministrationModule::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QString error;
    QVERIFY2(NKTestDatabase::create(&m_settings, m_folder.filePath(QStringLiteral("server.db")), Company,
                                    CompanyPassword, AdminPassword, &error),
             qPrintable(error));
    // Must come after create(), which fills m_settings. The port there is 0, so clients ask the
    // server for the one it got.
    m_server = std::make_unique<NKStandinServer>(m_settings);
    QVERIFY2(m_server->start(&error), qPrintable(error));
    // The administrator comes with the new database and is taken to have key 1, the key that
    // messageSave(1, ...) writes as the sender.
    m_users.insert(QStringLiteral("admin"), 1);

    // Ana sells and writes messages; Luis works apart; Sara supervises; the
    // boss administers too.
    m_users.insert(QStringLiteral("ana"), addUser(QStringLiteral("ana"), 3));
    m_users.insert(QStringLiteral("jefe"), addUser(QStringLiteral("jefe"), 1));
    m_users.insert(QStringLiteral("luis"), addUser(QStringLiteral("luis"), 3));
    m_users.insert(QStringLiteral("sara"), addUser(QStringLiteral("sara"), 2));
    // Ana and Luis each get a private group with their own login as its name; a message to a
    // single user is addressed to that group.
    for (const QString& login : {QStringLiteral("ana"), QStringLiteral("luis")})
        m_groups.insert(login, addGroup(login, true));
    m_groups.insert(QStringLiteral("ventas"), addGroup(QStringLiteral("ventas"), false));
    // Ana is the one user put into the sales group, which is what lets her and not Luis read the
    // message sent to it below. Two answers are expected: the insert's and the closing one.
    QCOMPARE(send(QStringLiteral("admin"),
                  NKTestClient::actionRequest({insertSection(
                      QStringLiteral("FormUserGroup"), QStringLiteral("accUserGroup"),
                      QStringLiteral("pkyUserGroup,codUser,codGroup,sysEnabled,sysEditable,sysAuthorized,sysVisible,"
                                     "sysContext,sysAuthorizationGroup"),
                      {QStringLiteral("NULL|%1|%2").arg(m_users.value(QStringLiteral("ana"))).arg(m_groups.value(QStringLiteral("ventas")))
                       + Modifiers})}),
                  2)
                 .size(),
             2);
    // Ana and Luis get the rights on these forms so that a later refusal comes from the rule under
    // test and not from a form they may not use. Sara and the boss get no rows, and the test of
    // the rights counts on that.
    for (const QString& form : {QStringLiteral("FormMessage"), QStringLiteral("FormUser"),
                                QStringLiteral("FormTaskScheduler")}) {
        grant(m_users.value(QStringLiteral("ana")), form);
        grant(m_users.value(QStringLiteral("luis")), form);
    }

    // The administrator writes to the sales group.
    const QVector<NKXmlElement> answers =
        send(QStringLiteral("admin"),
             messageSave(1, m_groups.value(QStringLiteral("ventas")), QStringLiteral("Precios nuevos"),
                         {m_users.value(QStringLiteral("ana"))}),
             3);
    // The first answer belongs to the comMessage insert, and its Row begins with the new key: the
    // part before the first bar is taken. A missing row gives an empty text and so 0, which the
    // next check catches.
    m_message = rowsOf(answers.first()).value(0).section(QLatin1Char('|'), 0, 0).toLongLong();
    QVERIFY(m_message > 0);
}

void tst_AdministrationModule::cleanupTestCase()
{
    // The clients go while the server still runs, then the server, then the connection beside it.
    // removeDatabase() wants no query or database object of that connection still alive, which
    // holds because scalar() and addTask() keep theirs in local variables.
    m_clients.clear();
    m_server.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("verify"));
}

NKTestClient& tst_AdministrationModule::client(const QString& login)
{
    // A reference into the map: the index operator adds an empty pointer for a new login, and the
    // assignment below fills that same entry.
    std::shared_ptr<NKTestClient>& found = m_clients[login];
    if (!found) {
        found = std::make_shared<NKTestClient>(m_server->port());
        const QString password = login == QLatin1String("admin") ? AdminPassword : UserPassword;
        const NKXmlElement answer = found->logIn(Company, CompanyPassword, login, password);
        // A failed login is reported but does not stop anything here, since this function has to
        // return a client. The client stays in the map, so later requests use it too and the tests
        // fail on their answers.
        if (answer.childText(QStringLiteral("Status")) != QLatin1String("1"))
            qWarning() << login << "could not log in:" << answer.childText(QStringLiteral("Message"));
    }
    return *found;
}

// The number of answers must fit the request: one for a lone select, two for a single insert,
// three for a message with recipients.
QVector<NKXmlElement> tst_AdministrationModule::send(const QString& login, const QString& document, int answers)
{
    return client(login).request(document, answers);
}

QString tst_AdministrationModule::refusal(const QString& login, const QString& document)
{
    return client(login).refusal(document);
}

// Sends the query from FormMessage whatever table it reads, a form that Ana and Luis were given
// rights on.
QStringList tst_AdministrationModule::select(const QString& login, const QString& fields, const QString& from,
                                             const QString& where)
{
    const QVector<NKXmlElement> answers = send(
        login,
        NKTestClient::actionRequest({selectSection(QStringLiteral("FormMessage"), QStringLiteral("SELByHand"), fields,
                                                   from, where)}),
        1);
    // Silence gets a text of its own, because an empty list already has a meaning: the server
    // answered without any row. The check on "main.comMessage" expects that empty list, so a
    // server that stopped answering would not pass it.
    return answers.isEmpty() ? QStringList{QStringLiteral("no answer")} : rowsOf(answers.first());
}

// Makes a user in two steps: the row goes through the server, then the password is written
// straight into the database, as the user's fields hold none. Both must be done before client() is
// first asked for this login. The type is 1 for an administrator, 2 for a supervisor and 3 for
// other users. Gives the new key, or 0 when no answer or no row came.
qint64 tst_AdministrationModule::addUser(const QString& login, int type)
{
    const QVector<NKXmlElement> answers =
        send(QStringLiteral("admin"),
             NKTestClient::actionRequest({insertSection(
                 QStringLiteral("FormUser"), QStringLiteral("accUser"), UserFields,
                 {QStringLiteral("NULL|''|'%1'|%2|0|0|0|0|0").arg(login).arg(type) + Modifiers}, true)}),
             2);
    QString error;
    if (!NKDatabaseCreator::setPassword(m_settings.databasePath, login, UserPassword,
                                        NKPasswordHasher::MinimumIterations, &error))
        qWarning() << "no password for" << login << error;
    return answers.isEmpty() ? 0 : rowsOf(answers.first()).value(0).section(QLatin1Char('|'), 0, 0).toLongLong();
}

// Gives the new group's key, or 0 as addUser() does. The description is sent like a message's
// contents, as base64 of the quoted text.
qint64 tst_AdministrationModule::addGroup(const QString& name, bool isPrivate)
{
    const QVector<NKXmlElement> answers = send(
        QStringLiteral("admin"),
        NKTestClient::actionRequest({insertSection(
            QStringLiteral("FormGroup"), QStringLiteral("accGroup"),
            QStringLiteral("pkyGroup,fldName,fldPrivate,fldDescription,sysEnabled,sysEditable,sysAuthorized,"
                           "sysVisible,sysContext,sysAuthorizationGroup"),
            {QStringLiteral("NULL|'%1'|%2|%3").arg(name).arg(isPrivate ? 1 : 0).arg(
                 QString::fromLatin1(QByteArray("'Autogenerado'").toBase64()))
             + Modifiers},
            true)}),
        2);
    return answers.isEmpty() ? 0 : rowsOf(answers.first()).value(0).section(QLatin1Char('|'), 0, 0).toLongLong();
}

// The answers are waited for but not looked at; waiting keeps them from being taken for answers to
// the next request on the administrator's client.
void tst_AdministrationModule::grant(qint64 user, const QString& form)
{
    send(QStringLiteral("admin"),
         NKTestClient::actionRequest({insertSection(
             QStringLiteral("FormAccessComponent"), QStringLiteral("accAccessComponent"), AccessFields,
             {QStringLiteral("NULL|%1|%2|1|1|1|''").arg(user).arg(componentKey(form)) + Modifiers})}),
         2);
}

// Puts the task straight into the table, so that any user can be made its owner without the
// server's rules having a say. Gives the task's key, or 0 when the insert fails.
qint64 tst_AdministrationModule::addTask(qint64 owner)
{
    // The connection beside the server is made by the first read.
    scalar(QStringLiteral("SELECT 1"));
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("verify")));
    // The hour starts at 8 so that the test can tell a change to 9 that was stored from one that
    // was not.
    query.prepare(QStringLiteral("INSERT INTO srvTaskScheduler (codSourceUser, fldHour) VALUES (?, 8)"));
    query.addBindValue(owner);
    return query.exec() ? query.lastInsertId().toLongLong() : 0;
}

// Reads and writes the database beside the server, as the server's own work.
QVariant tst_AdministrationModule::scalar(const QString& sql)
{
    // The connection has a name of its own, so it does not take the place of Qt's default one. An
    // existing one is looked up, because adding the same name again would replace it.
    QSqlDatabase database = QSqlDatabase::contains(QStringLiteral("verify"))
        ? QSqlDatabase::database(QStringLiteral("verify"))
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verify"));
    // Opened at the first call, when initTestCase() has already set the path.
    if (!database.isOpen()) {
        database.setDatabaseName(m_settings.databasePath);
        database.open();
    }
    QSqlQuery query(database);
    // Gives the first column of the first row. A query that fails and one without rows both give
    // an invalid QVariant, which reads as 0 or as an empty text.
    return query.exec(sql) && query.next() ? query.value(0) : QVariant();
}

// Each row names who asks and how many messages and recipients' rows he may see. At this point the
// database holds the one message from initTestCase() with Ana as its one recipient, so the numbers
// are 1 or 0.
void tst_AdministrationModule::messagesAreReadByTheirSenderAndTheirGroupsAlone_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("recipients");

    QTest::newRow("the sender") << QStringLiteral("admin") << 1 << 1;
    QTest::newRow("a member of the group") << QStringLiteral("ana") << 1 << 1;
    QTest::newRow("a user outside the group") << QStringLiteral("luis") << 0 << 0;
    // A supervisor's type gives her no reading of other people's messages.
    QTest::newRow("a supervisor outside the group") << QStringLiteral("sara") << 0 << 0;
}

void tst_AdministrationModule::messagesAreReadByTheirSenderAndTheirGroupsAlone()
{
    QFETCH(QString, login);
    QFETCH(int, messages);
    QFETCH(int, recipients);

    // The rule shows in the count itself: the query is accepted for each user, and the rows he may
    // not read are left out of it.
    QCOMPARE(select(login, QStringLiteral("COUNT(*)"), QStringLiteral("comMessage")),
             QStringList{QString::number(messages)});
    QCOMPARE(select(login, QStringLiteral("COUNT(*)"), QStringLiteral("comMessageUser")),
             QStringList{QString::number(recipients)});
    // Naming the table of the database does not get round the rule.
    QCOMPARE(select(login, QStringLiteral("COUNT(*)"), QStringLiteral("main.comMessage")), QStringList());
    // The search is a third way to the same message, by its key. Its section is written out by
    // hand, as the builders have none for it.
    const QVector<NKXmlElement> search = send(
        login,
        NKTestClient::actionRequest({QStringLiteral("<RuradaDBSearch ObjectName=\"FormMessage\" ObjectType=\"Component\">"
                                                    "<SenderWidget/><Table>comMessage</Table><Key>%1</Key>"
                                                    "<Role>Complete</Role></RuradaDBSearch>")
                                         .arg(m_message)}),
        1);
    // The search's Status is 1 when the record is found and 0 when not. With a single message in
    // the database, that is the same number as the count expected above.
    QCOMPARE(NKTestClient::text(search.value(0), QStringLiteral("Status")), QString::number(messages));
}

void tst_AdministrationModule::theLoginCountsTheUsersUnreadMessages()
{
    // New clients are used in place of client(), because the number of unread messages comes in
    // the answer to the login, and client() does not hand that answer on.
    NKTestClient ana(m_server->port());
    QCOMPARE(ana.logIn(Company, CompanyPassword, QStringLiteral("ana"), UserPassword)
                 .childText(QStringLiteral("UnreadMessages")),
             QStringLiteral("1"));
    NKTestClient luis(m_server->port());
    QCOMPARE(luis.logIn(Company, CompanyPassword, QStringLiteral("luis"), UserPassword)
                 .childText(QStringLiteral("UnreadMessages")),
             QStringLiteral("0"));
}

void tst_AdministrationModule::aMessageGoesOutInItsSendersNameAndStaysAsSent()
{
    const qint64 ana = m_users.value(QStringLiteral("ana"));
    const qint64 group = m_groups.value(QStringLiteral("luis"));
    // Ana names user 1 as the sender. The refusal must give its reason, and the count after it
    // shows that nothing of the message was kept.
    QVERIFY(refusal(QStringLiteral("ana"), messageSave(1, group, QStringLiteral("Falso"), {}))
                .contains(QStringLiteral("a su propio nombre")));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM comMessage WHERE fldSubject = 'Falso'")).toInt(), 0);

    // The same kind of message in her own name passes: the last answer carries Status 1, and the
    // first the key of the new message.
    const QVector<NKXmlElement> sent =
        send(QStringLiteral("ana"), messageSave(ana, group, QStringLiteral("Cierre"), {m_users.value(QStringLiteral("luis"))}), 3);
    QCOMPARE(NKTestClient::text(sent.last(), QStringLiteral("Status")), QStringLiteral("1"));
    const qint64 message = rowsOf(sent.first()).value(0).section(QLatin1Char('|'), 0, 0).toLongLong();
    // Luis reads it through his own group.
    QCOMPARE(select(QStringLiteral("luis"), QStringLiteral("fldSubject"), QStringLiteral("comMessage")),
             QStringList{QStringLiteral("Cierre")});

    // Even the sender cannot alter the subject once the message is sent. The update has no
    // condition, so the first field picks the message.
    QVERIFY(refusal(QStringLiteral("ana"),
                    NKTestClient::actionRequest({updateSection(QStringLiteral("FormMessage"), QStringLiteral("comMessage"),
                                                               QStringLiteral("pkyMessage,fldSubject"),
                                                               {QStringLiteral("%1|'Otro'").arg(message)})}))
                .contains(QStringLiteral("no se modifica")));
    // Marking it read by the whole group is allowed.
    QCOMPARE(refusal(QStringLiteral("luis"),
                     NKTestClient::actionRequest({updateSection(QStringLiteral("FormMessage"), QStringLiteral("comMessage"),
                                                                QStringLiteral("pkyMessage,fldRead"),
                                                                {QStringLiteral("%1|1").arg(message)})})),
             QString());
    // Subject and read mark are joined into one text: "Cierre" with "1" after it shows both that
    // the refused subject was not stored and that the allowed mark was.
    QCOMPARE(scalar(QStringLiteral("SELECT fldSubject || fldRead FROM comMessage WHERE pkyMessage = %1").arg(message))
                 .toString(),
             QStringLiteral("Cierre1"));
}

void tst_AdministrationModule::recipientsMarkOnlyTheirOwnCopyRead()
{
    const qint64 sara = m_users.value(QStringLiteral("sara"));
    const qint64 luis = m_users.value(QStringLiteral("luis"));
    const QVector<NKXmlElement> sent =
        send(QStringLiteral("admin"), messageSave(1, m_groups.value(QStringLiteral("luis")), QStringLiteral("Copias"), {luis, sara}), 3);
    // The second answer is the one to the recipients' insert. Its rows come in the order sent,
    // Luis first and Sara second, which is how their copies are told apart below.
    const QStringList rows = rowsOf(sent.at(1));
    QCOMPARE(rows.size(), 2);
    const QString luisRow = rows.at(0).section(QLatin1Char('|'), 0, 0);
    const QString saraRow = rows.at(1).section(QLatin1Char('|'), 0, 0);
    // Both attempts are built alike and differ in the key alone, so the different outcome comes
    // from whose copy it is.
    const auto markRead = [](const QString& row) {
        return NKTestClient::actionRequest({updateSection(QStringLiteral("FormMessageUser"), QStringLiteral("comMessageUser"),
                                                          QStringLiteral("pkyMessageUser,fldRead"),
                                                          {row + QStringLiteral("|1")})});
    };
    QVERIFY(refusal(QStringLiteral("luis"), markRead(saraRow)).contains(QStringLiteral("sus propios mensajes")));
    QCOMPARE(refusal(QStringLiteral("luis"), markRead(luisRow)), QString());
    // The inner query sorts by key before the values are joined, which puts Luis's copy first:
    // "1,0" means his is marked read and Sara's is not.
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(fldRead, ',') FROM (SELECT fldRead FROM comMessageUser "
                                   "WHERE pkyMessageUser IN (%1, %2) ORDER BY pkyMessageUser)")
                        .arg(luisRow, saraRow))
                 .toString(),
             QStringLiteral("1,0"));
}

void tst_AdministrationModule::usersOfType3ReadOnlyTheirOwnRights()
{
    const qint64 ana = m_users.value(QStringLiteral("ana"));
    // Ana asks without any condition and still gets a single user, herself.
    QCOMPARE(select(QStringLiteral("ana"), QStringLiteral("DISTINCT codUser"), QStringLiteral("accAccessComponent")),
             QStringList{QString::number(ana)});
    // Sara sees the rights of others. The two users are Ana and Luis, the ones given rights in
    // initTestCase(); Sara has no rows of her own to add to the number.
    QCOMPARE(select(QStringLiteral("sara"), QStringLiteral("COUNT(DISTINCT codUser)"), QStringLiteral("accAccessComponent")),
             QStringList{QStringLiteral("2")});
}

void tst_AdministrationModule::rightsAndTypesAreChangedByAdministratorsAndSupervisors()
{
    const qint64 ana = m_users.value(QStringLiteral("ana"));
    const qint64 sara = m_users.value(QStringLiteral("sara"));
    // Counted before any attempt, to be compared after Ana's attempts and before Sara's grant,
    // which does add a row.
    const int rights = scalar(QStringLiteral("SELECT COUNT(*) FROM accAccessComponent")).toInt();

    // Ana may write users, yet she gives herself no new form, ...
    const QString grantItself = NKTestClient::actionRequest({insertSection(
        QStringLiteral("FormAccessComponent"), QStringLiteral("accAccessComponent"), AccessFields,
        {QStringLiteral("NULL|%1|%2|1|1|1|''").arg(ana).arg(componentKey(QStringLiteral("FormComponent"))) + Modifiers})});
    // The same document is sent again by Sara further down and accepted, so what decides is the
    // sender and not the contents.
    QVERIFY(refusal(QStringLiteral("ana"), grantItself).contains(QStringLiteral("cambia los accesos")));
    // This update names her rows through its condition and gives 0 as the key, so the rule is also
    // tried on changes that do not name a record by its key.
    QVERIFY(refusal(QStringLiteral("ana"),
                    NKTestClient::actionRequest({updateSection(
                        QStringLiteral("FormAccessComponent"), QStringLiteral("accAccessComponent"),
                        QStringLiteral("pkyAccessComponent,fldDisable"), {QStringLiteral("0|1")},
                        QStringLiteral("codUser = %1").arg(ana))}))
                .contains(QStringLiteral("cambia los accesos")));
    // ... no new type, and no new user.
    QVERIFY(!refusal(QStringLiteral("ana"),
                     NKTestClient::actionRequest({updateSection(QStringLiteral("FormUser"), QStringLiteral("accUser"),
                                                                QStringLiteral("pkyUser,codType"),
                                                                {QStringLiteral("%1|1").arg(ana)})}))
                 .isEmpty());
    // Here and for the type above any reason will do, as the test looks at no wording.
    QVERIFY(!refusal(QStringLiteral("ana"),
                     NKTestClient::actionRequest({insertSection(QStringLiteral("FormUser"), QStringLiteral("accUser"),
                                                                UserFields,
                                                                {QStringLiteral("NULL|''|'intruso'|3|0|0|0|0|0") + Modifiers})}))
                 .isEmpty());
    // refusal() also gives a text when no answer came at all, so it is the stored rows that prove
    // the attempts changed nothing: the old type, no new user and the same number of rights.
    QCOMPARE(scalar(QStringLiteral("SELECT codType FROM accUser WHERE pkyUser = %1").arg(ana)).toInt(), 3);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM accUser WHERE fldLogin = 'intruso'")).toInt(), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM accAccessComponent")).toInt(), rights);
    // Her own session token she still writes.
    QCOMPARE(refusal(QStringLiteral("ana"),
                     NKTestClient::actionRequest({updateSection(QStringLiteral("FormUser"), QStringLiteral("accUser"),
                                                                QStringLiteral("pkyUser,fldAlternativeKey"),
                                                                {QStringLiteral("%1|'123456'").arg(ana)})})),
             QString());

    // The supervisor grants rights, but makes nobody an administrator.
    QCOMPARE(refusal(QStringLiteral("sara"), grantItself), QString());
    // Sara tries to raise herself to type 1, the one step that would get her past the limits of a
    // supervisor.
    QVERIFY(refusal(QStringLiteral("sara"),
                    NKTestClient::actionRequest({updateSection(QStringLiteral("FormUser"), QStringLiteral("accUser"),
                                                               QStringLiteral("pkyUser,codType"),
                                                               {QStringLiteral("%1|1").arg(sara)})}))
                .contains(QStringLiteral("tipo")));
    // Deleting an administrator is closed to her as well; the boss is used, since he is one
    // besides user 1.
    QVERIFY(refusal(QStringLiteral("sara"),
                    NKTestClient::actionRequest({deleteSection(
                        QStringLiteral("FormUser"), QStringLiteral("accUser"),
                        {QString::number(m_users.value(QStringLiteral("jefe")))})}))
                .contains(QStringLiteral("borrar")));
    // The two are "admin" and the boss. Had Sara's change of type gone through there would be
    // three, and had the deletion, one.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM accUser WHERE codType = 1")).toInt(), 2);
}

// The login sends the requests, the owner holds the task, and the last column says whether both
// the change and the deletion must pass. A supervisor may touch the tasks of a user of type 3 but
// not those of user 1; a user of type 3 may touch his own.
void tst_AdministrationModule::tasksAreChangedByTheirOwners_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("user 1, a task of his own") << QStringLiteral("admin") << QStringLiteral("admin") << true;
    QTest::newRow("user 1, a task of a supervisor") << QStringLiteral("admin") << QStringLiteral("sara") << true;
    QTest::newRow("a supervisor, a task of user 1") << QStringLiteral("sara") << QStringLiteral("admin") << false;
    QTest::newRow("a supervisor, a task of a user") << QStringLiteral("sara") << QStringLiteral("ana") << true;
    QTest::newRow("a user, a task of his own") << QStringLiteral("ana") << QStringLiteral("ana") << true;
    QTest::newRow("a user, a task of another user") << QStringLiteral("ana") << QStringLiteral("luis") << false;
    QTest::newRow("a user, a task of a supervisor") << QStringLiteral("ana") << QStringLiteral("sara") << false;
}

void tst_AdministrationModule::tasksAreChangedByTheirOwners()
{
    QFETCH(QString, login);
    QFETCH(QString, owner);
    QFETCH(bool, allowed);

    // Each row of data works on a task of its own, so a deletion in one does not affect the next.
    const qint64 task = addTask(m_users.value(owner));
    QVERIFY(task > 0);
    const QString change = refusal(
        login, NKTestClient::actionRequest({updateSection(QStringLiteral("FormTaskScheduler"),
                                                          QStringLiteral("srvTaskScheduler"), TaskFields,
                                                          {QStringLiteral("%1|9").arg(task)})}));
    QCOMPARE(change.isEmpty(), allowed);
    // The stored hour must agree with the answer: 9 after an accepted change, still 8 after a
    // refused one.
    QCOMPARE(scalar(QStringLiteral("SELECT fldHour FROM srvTaskScheduler WHERE pkyTaskScheduler = %1").arg(task)).toInt(),
             allowed ? 9 : 8);
    // Giving a task to another owner is refused in each row, also where the sender may change the
    // task's hour, and even for user 1.
    QVERIFY(refusal(login, NKTestClient::actionRequest({updateSection(
                               QStringLiteral("FormTaskScheduler"), QStringLiteral("srvTaskScheduler"),
                               QStringLiteral("pkyTaskScheduler,codSourceUser"),
                               {QStringLiteral("%1|%2").arg(task).arg(m_users.value(QStringLiteral("luis")))})}))
                .contains(QStringLiteral("otro usuario")));

    // The deletion comes last because the steps before need the task. It must follow the same rule
    // as the change of the hour.
    const QString removal = refusal(login, NKTestClient::actionRequest({deleteSection(
                                               QStringLiteral("FormTaskScheduler"), QStringLiteral("srvTaskScheduler"),
                                               {QString::number(task)})}));
    QCOMPARE(removal.isEmpty(), allowed);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM srvTaskScheduler WHERE pkyTaskScheduler = %1").arg(task)).toInt(),
             allowed ? 0 : 1);
}

void tst_AdministrationModule::aScheduleIsListedAmongTheTasksOfItsSender()
{
    const qint64 ana = m_users.value(QStringLiteral("ana"));
    // A schedule is a document of its own, not a section of an ActionRequest, so it is written to
    // the socket directly and not through send(), which would wait for answers.
    const QString schedule = NKTestClient::document(
        QStringLiteral("Schedule"),
        {{QStringLiteral("DifferDateAndTime"), QStringLiteral("1")},
         {QStringLiteral("SourceUser"), QString::number(ana)},
         {QStringLiteral("TargetGroup"), QString::number(m_groups.value(QStringLiteral("ventas")))},
         {QStringLiteral("TaskType"), QStringLiteral("3")},
         {QStringLiteral("Year"), QStringLiteral("0")},
         {QStringLiteral("Month"), QStringLiteral("0")},
         {QStringLiteral("Day"), QStringLiteral("1")},
         {QStringLiteral("Weekday"), QStringLiteral("0")},
         {QStringLiteral("Hour"), QStringLiteral("24")},
         {QStringLiteral("Minute"), QStringLiteral("60")},
         {QStringLiteral("Period"), QStringLiteral("7")},
         {QStringLiteral("RequestDate"), QStringLiteral("2024-03-01")},
         {QStringLiteral("ID"), QStringLiteral("cierre-mensual")},
         {QStringLiteral("Users"), QString::number(ana)},
         {QStringLiteral("Command"), QStringLiteral("NULL,%1,2,Cierre,0,2024-03-01,10:00:00,,1,2,1,2,0,0").arg(ana)}});
    client(QStringLiteral("ana")).socket().writeData(schedule, 3);
    // With no answer to wait for, the test asks the database again and again until the row appears
    // or the time runs out. Eleven columns are joined into one text, so a single comparison covers
    // them; a NULL in any of them would make the whole text NULL. The hour 24 and the minute 60
    // are stored as they were sent.
    QTRY_COMPARE(scalar(QStringLiteral("SELECT codSourceUser || '|' || codTargetGroup || '|' || fldYear || '|' || fldMonth "
                                       "|| '|' || fldDay || '|' || fldWeekDay || '|' || fldHour || '|' || fldMinute || '|' "
                                       "|| fldPeriod || '|' || fldID || '|' || fldRequestDate FROM srvTaskScheduler "
                                       "WHERE fldID = 'cierre-mensual'"))
                     .toString(),
                 QStringLiteral("%1|%2|0|0|1|0|24|60|7|cierre-mensual|2024-03-01")
                     .arg(ana)
                     .arg(m_groups.value(QStringLiteral("ventas"))));
    // One in the name of somebody else is refused, and listed nowhere.
    client(QStringLiteral("ana")).socket().writeData(QString(schedule).replace(
        QStringLiteral("<SourceUser>%1</SourceUser>").arg(ana), QStringLiteral("<SourceUser>1</SourceUser>")), 3);
    // The quiet wait also gives the server time to deal with the second schedule before the rows
    // are counted. That schedule has the same ID as the first, so if it were listed the count
    // would be 2.
    QVERIFY(client(QStringLiteral("ana")).staysQuiet());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM srvTaskScheduler WHERE fldID = 'cierre-mensual'")).toInt(), 1);
}

// A second membership of the same user in the same group, added or made by
// changing another one, is refused with the reason; other memberships are
// not.
void tst_AdministrationModule::aUserBelongsToAGroupOnce()
{
    const qint64 ana = m_users.value(QStringLiteral("ana"));
    const qint64 luis = m_users.value(QStringLiteral("luis"));
    const qint64 sales = m_groups.value(QStringLiteral("ventas"));
    const QString fields = QStringLiteral("pkyUserGroup,codUser,codGroup");
    // Lists the group's users in the order of their keys, so that two lists can be compared as
    // texts. A user who belonged twice would appear twice.
    const auto members = [this, sales] {
        return scalar(QStringLiteral("SELECT GROUP_CONCAT(codUser) FROM (SELECT codUser FROM accUserGroup "
                                     "WHERE codGroup = %1 ORDER BY codUser)").arg(sales)).toString();
    };
    const QString before = members();
    // Ana has been in the sales group since initTestCase(), so this insert would make her second
    // membership.
    const QString twice = refusal(QStringLiteral("admin"),
                                  NKTestClient::actionRequest({insertSection(QStringLiteral("FormUserGroup"),
                                      QStringLiteral("accUserGroup"), fields,
                                      {QStringLiteral("NULL|%1|%2").arg(ana).arg(sales)})}));
    QVERIFY2(twice.contains(QStringLiteral("ese usuario ya pertenece a ese grupo")), qPrintable(twice));
    // The list is compared with the one taken before, so a refusal that still left a row behind
    // would show.
    QCOMPARE(members(), before);

    // Luis joins the group once; his membership then changed into Ana's is
    // refused too.
    QCOMPARE(refusal(QStringLiteral("admin"),
                     NKTestClient::actionRequest({insertSection(QStringLiteral("FormUserGroup"),
                         QStringLiteral("accUserGroup"), fields, {QStringLiteral("NULL|%1|%2").arg(luis).arg(sales)})})),
             QString());
    // refusal() hands back the reason alone and not the new key, so the key of Luis's membership
    // is read from the database.
    const QString luisMember = scalar(QStringLiteral("SELECT pkyUserGroup FROM accUserGroup WHERE codUser = %1 "
                                                     "AND codGroup = %2").arg(luis).arg(sales)).toString();
    QVERIFY(!luisMember.isEmpty());
    // The duplicate would arise here from an update and not from an insert: the row keeps its
    // group, and its user changes from Luis to Ana, who is already there.
    const QString changed = refusal(QStringLiteral("admin"),
                                    NKTestClient::actionRequest({updateSection(QStringLiteral("FormUserGroup"),
                                        QStringLiteral("accUserGroup"), QStringLiteral("pkyUserGroup,codUser"),
                                        {QStringLiteral("%1|%2").arg(luisMember).arg(ana)})}));
    QVERIFY2(changed.contains(QStringLiteral("ese usuario ya pertenece a ese grupo")), qPrintable(changed));
    // members() sorts by key, so the smaller key is put first here as well: keys 2 and 4 would
    // give "2,4". Had the change been stored, Ana's key would stand there twice.
    QCOMPARE(members(), QStringLiteral("%1,%2").arg(qMin(ana, luis)).arg(qMax(ana, luis)));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_AdministrationModule)
#include "tst_administrationmodule.moc"
