#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKRegularField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKStandinServerRunner.h"
#include "NKTestButtons.h"
#include "ScreenshotTestSupport.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
// Shared by ana and luis: addUsersAndGroups stores it for both, and logInAs types it, so the two
// places have to use the same constant.
const QString UserPassword = QStringLiteral("Usuario-Clave-1");
// The recipient's column in the model of FormMessageUser: its text is the login, its ValueRole the
// user's key. Column 3 beside it holds the read mark, and columns 0 and 1 are hidden in the grid.
constexpr int RecipientColumn = 2;

} // namespace

// The message form and its recipients in clients logged in to the stand-in
// server: a message written to a group, its recipients, the unread count of
// a member on the desk, reading it, the messages a user may see, and the
// recipients of a group whose query fails.
class tst_FormMessage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void messageToAGroupReachesItsMembersDesk();
    void preselectedGroupGetsEachMemberOnce();
    void crossedAnswersAboutMembers_data();
    void crossedAnswersAboutMembers();
    void readerMarksHisOwnCopyRead_data();
    void readerMarksHisOwnCopyRead();
    void recipientsOfAGroup_data();
    void recipientsOfAGroup();
    void failedRecipientsQueryLeavesNoEarlierUsers();
    void browseOfOthersMessagesIsRefusedByTheServer_data();
    void browseOfOthersMessagesIsRefusedByTheServer();

private:
    // Users ana and luis, of type 3 with the messages granted; the group
    // ventas with ana, and ana's private group.
    void addUsersAndGroups();
    // The rowid of the first row that meets the condition, as text, or an empty string when there
    // is none. The tests use it as the value of the pky columns, for example pkyMessage = rowid.
    QString key(const QString& table, const QString& where) const;
    // The administrator writes a message to the group of that name.
    void sendMessage(const QString& group, const QString& subject);
    // Another client, logged in as that user.
    void logInAs(const QString& login);
    // Puts a request straight to FormMessageUser in the current client, with no form operated. A
    // missing component gives an invalid QVariant, which converts to an empty list or map.
    QVariant askRecipients(const QString& request, const QVariant& argument);
    // The logins a group reaches, in order: its members, or the user a
    // private group is named after.
    QString groupLogins(const QString& groupKey) const;

    // Created once in initTestCase and kept for the run; what changes between tests is the login
    // that init opens and cleanup finishes.
    std::unique_ptr<NKClientTestSession> _session;
};

void tst_FormMessage::initTestCase()
{
    // Must come before the session is built, so that a path asked of QStandardPaths from here on
    // is a test location and not the user's own settings or data.
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->enterWorkingFolder(NKClientTestSession::administrationForms(), &error),
             qPrintable(error));
}

void tst_FormMessage::cleanupTestCase()
{
    _session.reset();
}

void tst_FormMessage::init()
{
    QString error;
    // This login is the administrator: messages sent from it carry the sender's key 1 and the
    // login admin, which the tests compare literally.
    QVERIFY2(_session->logIn(QStringList(), &error), qPrintable(error));
    addUsersAndGroups();
}

void tst_FormMessage::cleanup()
{
    _session->finish();
}

void tst_FormMessage::addUsersAndGroups()
{
    // Users and groups go in before the memberships and grants, because those are written with
    // INSERT ... SELECT by name: a name not yet there would insert no row and raise no error.
    QVERIFY(_session->changeDatabase(
        QStringLiteral("INSERT INTO accUser (fldLogin, codType) VALUES ('ana', 3), ('luis', 3)")));
    // The private group has the name of its user and gets no membership row. The tie between the
    // two is the name alone, which is what groupLogins follows.
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO accGroup (fldName, fldPrivate, fldDescription) VALUES ('ventas', 0, ''), ('ana', 1, '')")));
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO accUserGroup (codUser, codGroup) SELECT pkyUser, pkyGroup FROM accUser, accGroup "
        "WHERE fldLogin = 'ana' AND accGroup.fldName = 'ventas'")));
    // Both users start with read and write access to FormMessage. Tests that need a weaker reader
    // take a right away afterwards, before that user's client logs in.
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO accAccessComponent (codUser, codComponent, fldRead, fldWrite, fldDisable) "
        "SELECT pkyUser, pkyComponent, 1, 1, 0 FROM accUser, accComponent "
        "WHERE fldLogin IN ('ana', 'luis') AND accComponent.fldName = 'FormMessage'")));
    for (const QString& login : {QStringLiteral("ana"), QStringLiteral("luis")})
        QVERIFY(_session->setPassword(login, UserPassword));
}

QString tst_FormMessage::key(const QString& table, const QString& where) const
{
    return _session->databaseValue(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(table, where)).toString();
}

// Works the form as a user would and returns once the message is in the database, so that a caller
// can look up its key at once. The wait is by subject, so the subject has to be new in the
// database. Group and subject are placed in SQL literals as they are and must not contain a single
// quote.
void tst_FormMessage::sendMessage(const QString& group, const QString& subject)
{
    NKClientMainPanel* panel = _session->panel();
    panel->openComponent(QStringLiteral("FormMessage"));
    NKComponentBase* messages = panel->findComponent(QStringLiteral("FormMessage"));
    QVERIFY(messages);
    auto* toGroup = messages->findChild<DKForeignComboField*>(QStringLiteral("xfcToGroup"));
    // The groups come from the server after the form opens, and a value can be chosen when its
    // entry is there. Two are expected, ventas and ana's private group, so a test that adds a
    // group cannot use this helper unchanged.
    QTRY_COMPARE_WITH_TIMEOUT(toGroup->count(), 2, ReplyTimeoutMs);
    // The condition on fldPrivate keeps to a shared group when a private one has the same name.
    toGroup->setCurrentValue(key(QStringLiteral("accGroup"), QStringLiteral("fldName = '%1' AND fldPrivate = 0").arg(group)));
    QTest::keyClicks(messages->findChild<DKRegularField*>(QStringLiteral("xrfSubject")), subject);
    QMdiSubWindow* window = panel->desk()->findChild<QMdiArea*>()->activeSubWindow();
    QVERIFY(window);
    // A fixed size keeps the picture's dimensions the same from run to run, whatever size the desk
    // gave the window.
    window->resize(560, 420);
    QVERIFY(ScreenshotTestSupport::save(window, QStringLiteral("FormMessage.png")));
    QVERIFY(NKTestButtons::pressAccept(messages));
    // Accepting sends the record and does not wait for the write, so the database is polled until
    // a row with this subject has a key.
    QTRY_VERIFY_WITH_TIMEOUT(
        !key(QStringLiteral("comMessage"), QStringLiteral("fldSubject = '%1'").arg(subject)).isEmpty(),
        ReplyTimeoutMs);
}

// After this call the session's panel is that of the new client. Panels, desks and components
// fetched earlier belong to the former one and have to be fetched again.
void tst_FormMessage::logInAs(const QString& login)
{
    QVERIFY(_session->startClient(UserPassword, QStringLiteral("1"), login));
    QVERIFY(_session->waitForLogin());
    QCOMPARE(_session->panel()->userLogin(), login);
}

QVariant tst_FormMessage::askRecipients(const QString& request, const QVariant& argument)
{
    NKComponentBase* recipients = _session->panel()->findComponent(QStringLiteral("FormMessageUser"));
    return recipients ? recipients->processRequestExec(request, argument) : QVariant();
}

// The expected value for the recipient tests, worked out apart from the client. With ana and luis
// in ventas it gives "ana,luis" through the memberships; for ana's private group the memberships
// give nothing and the name gives "ana". The check on fldPrivate stops a shared group that happens
// to be named like a user from matching. The inner ORDER BY sets the order in which the logins are
// joined.
QString tst_FormMessage::groupLogins(const QString& groupKey) const
{
    return _session
        ->databaseValue(QStringLiteral(
                            "SELECT group_concat(fldLogin) FROM (SELECT fldLogin FROM accUser "
                            "WHERE pkyUser IN (SELECT codUser FROM accUserGroup WHERE codGroup = %1) "
                            "OR fldLogin = (SELECT fldName FROM accGroup WHERE pkyGroup = %1 AND fldPrivate = 1) "
                            "ORDER BY fldLogin)")
                            .arg(groupKey))
        .toString();
}

void tst_FormMessage::messageToAGroupReachesItsMembersDesk()
{
    sendMessage(QStringLiteral("ventas"), QStringLiteral("Precios nuevos"));
    const QString message = key(QStringLiteral("comMessage"), QStringLiteral("fldSubject = 'Precios nuevos'"));
    // Joining key and mark of the rows tests number, user and state in one comparison. If ana's
    // key were 2, the expected text is "2:0"; a second recipient would add another pair after a
    // comma.
    const QString ana = key(QStringLiteral("accUser"), QStringLiteral("fldLogin = 'ana'"));
    // One recipient row, ana's, unread; sent in the sender's name, stamped
    // with the client's date.
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT group_concat(codUser || ':' || fldRead) "
                                                    "FROM comMessageUser WHERE codMessage = %1").arg(message))
                 .toString(),
             ana + QStringLiteral(":0"));
    // No condition is needed, since this is the one message the test has written. The text joins
    // sender and date, so key 1 on 5 March 2024 would read "1 2024-03-05".
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT codFromUser || ' ' || fldDate FROM comMessage"))
                 .toString(),
             QStringLiteral("1 ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // The server's record of what it received may follow its write.
    QTRY_COMPARE_WITH_TIMEOUT(_session->received(QStringLiteral("<BroadcastUsers")).size(), 1, ReplyTimeoutMs);
    const QStringList saves = _session->received(QStringLiteral("<BroadcastUsers"));
    // The recipients come first and the sender last. preselectedGroupGetsEachMemberOnce relies on
    // the same order when it takes admin off the end.
    QVERIFY2(saves.first().contains(QStringLiteral("<BroadcastUsers Logins=\"ana,admin\"")), qPrintable(saves.first()));

    // Ana logs in: her desk counts the message and lists it.
    logInAs(QStringLiteral("ana"));
    // Fetched after logInAs, so this is ana's desk and not the administrator's.
    NKCentralWidget* desk = _session->panel()->desk();
    QCOMPARE(desk->newMessageCount(), 1);
    // The answer maps unread messages to lists of five texts. Positions 0, 1 and 2 are the
    // message's key, the sender's login and the subject; the list is read by position, so its
    // order is part of the contract.
    const QVariantMap unread = askRecipients(QStringLiteral("GetUnreadMessages"), QVariant()).toMap();
    QCOMPARE(unread.size(), 1);
    const QStringList entry = unread.first().toStringList();
    QCOMPARE(entry.size(), 5);
    QCOMPARE(entry.at(0), message);
    QCOMPARE(entry.at(1), QStringLiteral("admin"));
    QCOMPARE(entry.at(2), QStringLiteral("Precios nuevos"));

    // She opens it from the desk: her copy is read, and with it the group's.
    emit desk->loadMessageRequested(message);
    // Her copy, the desk's count and the message itself are waited for one by one, because nothing
    // here fixes the moment at which each follows the opening. Ana is the sole recipient, so her
    // mark is also the last one missing for the message.
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT fldRead FROM comMessageUser WHERE codUser = %1").arg(ana)).toInt(),
        1, ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(desk->newMessageCount(), 0, ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT fldRead FROM comMessage WHERE pkyMessage = %1").arg(message)).toInt(),
        1, ReplyTimeoutMs);
    QVERIFY(askRecipients(QStringLiteral("GetUnreadMessages"), QVariant()).toMap().isEmpty());
}

void tst_FormMessage::preselectedGroupGetsEachMemberOnce()
{
    // A second member makes ventas reach two users, so that a repeated or lost login shows up in
    // the joined lists.
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO accUserGroup (codUser, codGroup) SELECT pkyUser, pkyGroup FROM accUser, accGroup "
        "WHERE fldLogin = 'luis' AND accGroup.fldName = 'ventas'")));
    // The administrator opens a message, keeps the group it shows, types a
    // subject and accepts.
    NKClientMainPanel* panel = _session->panel();
    panel->openComponent(QStringLiteral("FormMessage"));
    NKComponentBase* messages = panel->findComponent(QStringLiteral("FormMessage"));
    NKComponentBase* recipients = panel->findComponent(QStringLiteral("FormMessageUser"));
    QVERIFY(messages && recipients);
    auto* toGroup = messages->findChild<DKForeignComboField*>(QStringLiteral("xfcToGroup"));
    // The combo is only waited for and then left alone: the case under test is the group the form
    // shows by itself, with no choice made by the user.
    QTRY_COMPARE_WITH_TIMEOUT(toGroup->count(), 2, ReplyTimeoutMs);
    // The members of the group shown arrive before the user is done typing.
    QTRY_COMPARE_WITH_TIMEOUT(recipients->componentObjectModel()->rowCount(),
                              groupLogins(toGroup->currentValue()).split(QLatin1Char(',')).size(), ReplyTimeoutMs);
    // Computed from the group actually shown, not from a fixed name, since the test does not
    // depend on which of the two groups the combo starts with.
    const QString expected = groupLogins(toGroup->currentValue());
    QVERIFY(!expected.isEmpty());
    QTest::keyClicks(messages->findChild<DKRegularField*>(QStringLiteral("xrfSubject")), QStringLiteral("Reunion"));
    QVERIFY(NKTestButtons::pressAccept(messages));
    QTRY_VERIFY_WITH_TIMEOUT(!key(QStringLiteral("comMessage"), QStringLiteral("fldSubject = 'Reunion'")).isEmpty(),
                             ReplyTimeoutMs);
    const QString message = key(QStringLiteral("comMessage"), QStringLiteral("fldSubject = 'Reunion'"));

    // Each member once in the recipients and in the logins the server is
    // told of, however the answers about the group's members crossed.
    QCOMPARE(_session
                 ->databaseValue(QStringLiteral("SELECT group_concat(fldLogin) FROM (SELECT fldLogin FROM "
                                                "comMessageUser JOIN accUser ON pkyUser = codUser "
                                                "WHERE codMessage = %1 ORDER BY fldLogin)")
                                     .arg(message))
                 .toString(),
             expected);
    QTRY_COMPARE_WITH_TIMEOUT(_session->received(QStringLiteral("<BroadcastUsers")).size(), 1, ReplyTimeoutMs);
    // Cuts the attribute's value out of the document: the text after Logins=" and then up to the
    // closing quote. From Logins="luis,ana,admin" this leaves luis, ana and admin; taking off the
    // sender and sorting gives "ana,luis", comparable with the ordered query.
    QStringList logins = _session->received(QStringLiteral("<BroadcastUsers"))
                             .first()
                             .section(QStringLiteral("Logins=\""), 1)
                             .section(QLatin1Char('"'), 0, 0)
                             .split(QLatin1Char(','));
    QCOMPARE(logins.takeLast(), QStringLiteral("admin"));
    logins.sort();
    QCOMPARE(logins.join(QLatin1Char(',')), expected);

    // A member counts one new message.
    logInAs(expected.section(QLatin1Char(','), 0, 0));
    // The reader is the first login of the expected list, ana for "ana,luis". It has to be one of
    // the users that addUsersAndGroups gave a password.
    QCOMPARE(_session->panel()->desk()->newMessageCount(), 1);
}

void tst_FormMessage::crossedAnswersAboutMembers_data()
{
    QTest::addColumn<QString>("laterGroup");
    QTest::newRow("the same group asked again meanwhile") << "ventas";
    QTest::newRow("another group chosen meanwhile") << "compras";
}

// Asks for the members of one group while the answer about another is still pending. Luis joins
// both shared groups, so ventas reaches ana and luis, and compras luis alone. The first data row
// therefore expects "ana,luis" and the second "luis", and a mixture of both answers matches
// neither.
void tst_FormMessage::crossedAnswersAboutMembers()
{
    QFETCH(QString, laterGroup);
    QVERIFY(_session->changeDatabase(
        QStringLiteral("INSERT INTO accGroup (fldName, fldPrivate, fldDescription) VALUES ('compras', 0, '')")));
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO accUserGroup (codUser, codGroup) SELECT pkyUser, pkyGroup FROM accUser, accGroup "
        "WHERE fldLogin = 'luis' AND accGroup.fldName IN ('ventas', 'compras')")));
    const QString ventas = key(QStringLiteral("accGroup"), QStringLiteral("fldName = 'ventas'"));
    const QString later = key(QStringLiteral("accGroup"), QStringLiteral("fldName = '%1'").arg(laterGroup));
    _session->panel()->openComponent(QStringLiteral("FormMessage"));
    NKComponentBase* messages = _session->panel()->findComponent(QStringLiteral("FormMessage"));
    QVERIFY(messages && messages->waitComponentInit(messages));
    auto* toGroup = messages->findChild<DKForeignComboField*>(QStringLiteral("xfcToGroup"));
    // Three groups here: the two of addUsersAndGroups and compras, inserted above.
    QTRY_COMPARE_WITH_TIMEOUT(toGroup->count(), 3, ReplyTimeoutMs);
    // The members of the group the form shows have arrived.
    NKComponentBase* members = _session->panel()->findComponent(QStringLiteral("FormMessageUser"));
    QVERIFY(members);
    // Lets the form's own question about members finish, so that it is not the one taken for the
    // crossed question below. The group shown needs at least one member for this count: an empty
    // text splits into one empty login, not into none.
    QTRY_COMPARE_WITH_TIMEOUT(members->componentObjectModel()->rowCount(),
                              groupLogins(toGroup->currentValue()).split(QLatin1Char(',')).size(), ReplyTimeoutMs);
    // While the members of ventas are on their way, the group is asked for
    // again (the group list filled, the combo changed).
    bool crossed = false;
    QStringList laterLogins;
    // The slot runs while the first AddUsers is still waiting for its answer, as soon as the
    // server reports the question. The second request is thus asked from inside the first, which
    // makes the crossing repeatable without depending on timing.
    const QMetaObject::Connection connection = connect(
        _session->server(), &NKStandinServerRunner::documentReceived, this, [&](const QString& document) {
            if (crossed || !document.contains(QStringLiteral("SELGroupUsers")))
                return;
            // Set before asking again: the nested request also sends SELGroupUsers and would
            // otherwise enter this slot a second time.
            crossed = true;
            laterLogins = askRecipients(QStringLiteral("AddUsers"), later).toStringList();
        });
    QStringList firstLogins = askRecipients(QStringLiteral("AddUsers"), ventas).toStringList();
    // The lambda refers to local variables, so it must not outlive them. Checking crossed
    // afterwards proves that the overlap took place; without it the test could pass on two
    // requests that never met.
    disconnect(connection);
    QVERIFY(crossed);

    // The recipients are the members of the group asked for last, each once.
    QStringList rows;
    QStandardItemModel* recipients = _session->panel()->findComponent(QStringLiteral("FormMessageUser"))->componentObjectModel();
    for (int row = 0; row < recipients->rowCount(); ++row) {
        // A cell without an item becomes an empty text, so that it shows up as a difference in the
        // comparison instead of a null pointer being used.
        const QStandardItem* recipient = recipients->item(row, RecipientColumn);
        rows << (recipient ? recipient->text() : QString());
    }
    // Sorting makes the order of arrival irrelevant but keeps repetitions: ana added twice would
    // give "ana,ana,luis" and fail.
    rows.sort();
    const QString expected = groupLogins(later);
    QCOMPARE(rows.join(QLatin1Char(',')), expected);
    laterLogins.sort();
    QCOMPARE(laterLogins.join(QLatin1Char(',')), expected);
    // The outer request, which asked for ventas, is also expected to answer with the later group.
    // In the compras row it returns luis alone, so its caller sees the same recipients as the
    // grid.
    firstLogins.sort();
    QCOMPARE(firstLogins.join(QLatin1Char(',')), expected);
}

void tst_FormMessage::readerMarksHisOwnCopyRead_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("a reader who may not write messages") << false;
    QTest::newRow("a mark the server refuses") << true;
}

// In both data rows ana has lost her write access to the form, so marking her copy may not depend
// on it. The refused row adds a trigger in the database, and the test then checks that desk, grid
// and database all still show the message as unread.
void tst_FormMessage::readerMarksHisOwnCopyRead()
{
    QFETCH(bool, refused);
    const QString ana = key(QStringLiteral("accUser"), QStringLiteral("fldLogin = 'ana'"));
    // Done before ana's client starts, so that her login already finds the reduced access. The
    // administrator, who sends the message, keeps his.
    QVERIFY(_session->changeDatabase(
        QStringLiteral("UPDATE accAccessComponent SET fldWrite = 0 WHERE codUser = %1").arg(ana)));
    sendMessage(QStringLiteral("ventas"), QStringLiteral("Inventario"));
    const QString message = key(QStringLiteral("comMessage"), QStringLiteral("fldSubject = 'Inventario'"));
    if (refused) {
        // RAISE(ABORT) undoes the update and gives it an error text, which is later looked for in
        // ana's log. The trigger covers updates of fldRead alone and applies when dolvan_user() is
        // not 0.
        QVERIFY(_session->changeDatabase(QStringLiteral(
            "CREATE TRIGGER comMessageUserClosed BEFORE UPDATE OF fldRead ON comMessageUser "
            "WHEN dolvan_user() <> 0 BEGIN SELECT RAISE(ABORT, 'mensajes cerrados'); END")));
    }

    // Ana, who may only read messages, opens it from her desk.
    logInAs(QStringLiteral("ana"));
    NKClientMainPanel* panel = _session->panel();
    QVERIFY(!panel->hasEditAccess(QStringLiteral("FormMessage")));
    NKCentralWidget* desk = panel->desk();
    QCOMPARE(desk->newMessageCount(), 1);
    emit desk->loadMessageRequested(message);
    // Names both user and message, so the query gives the mark of ana's copy and no other.
    const QString readMark =
        QStringLiteral("SELECT fldRead FROM comMessageUser WHERE codUser = %1 AND codMessage = %2").arg(ana, message);
    NKComponentBase* recipients = panel->findComponent(QStringLiteral("FormMessageUser"));
    if (refused) {
        // The log is the one thing that changes here: mark, count and grid are expected to stay as
        // they were, so they could not tell whether the refusal has already arrived. They are
        // compared after it.
        QTRY_VERIFY_WITH_TIMEOUT(!desk->logModel()->findItems(QStringLiteral("mensajes cerrados"), Qt::MatchContains)
                                      .isEmpty(),
                                 ReplyTimeoutMs);
        // Nothing the server refused shows as read.
        QCOMPARE(_session->databaseValue(readMark).toInt(), 0);
        QCOMPARE(desk->newMessageCount(), 1);
        QCOMPARE(recipients->componentObjectModel()->rowCount(), 1);
        // Column 3 is the read mark. Its ValueRole is compared as the text "0" here, and as "1"
        // when the mark is accepted.
        QCOMPARE(recipients->componentObjectModel()->item(0, 3)->data(NKItemRoles::ValueRole).toString(),
                 QStringLiteral("0"));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(_session->databaseValue(readMark).toInt(), 1, ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(desk->newMessageCount(), 0, ReplyTimeoutMs);
    // The last reader's mark makes the message read by the whole group.
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT fldRead FROM comMessage WHERE pkyMessage = %1").arg(message))
                 .toInt(),
             1);
    QCOMPARE(recipients->componentObjectModel()->item(0, 3)->data(NKItemRoles::ValueRole).toString(),
             QStringLiteral("1"));
    // One read mark went out for her opening.
    QCOMPARE(_session->received(QStringLiteral("RuradaDBUpdate")).filter(QStringLiteral("comMessageUser")).size(), 1);
    // Nothing of hers was refused, and the next login shows it read.
    QVERIFY(desk->logModel()->findItems(QStringLiteral("No se grabaron"), Qt::MatchContains).isEmpty());
    // Another client of the same user starts without the state of the first, so its count comes
    // from what was stored.
    logInAs(QStringLiteral("ana"));
    QCOMPARE(_session->panel()->desk()->newMessageCount(), 0);
}

void tst_FormMessage::recipientsOfAGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("logins");
    QTest::newRow("a group of members") << "ventas" << QStringList{"ana"};
    QTest::newRow("a private group: its user alone") << "ana" << QStringList{"ana"};
}

void tst_FormMessage::recipientsOfAGroup()
{
    QFETCH(QString, group);
    QFETCH(QStringList, logins);
    const QString groupKey = key(QStringLiteral("accGroup"), QStringLiteral("fldName = '%1'").arg(group));
    const QString ana = key(QStringLiteral("accUser"), QStringLiteral("fldLogin = 'ana'"));
    // UsersString takes the group's key and name and answers with user keys; AddUsers, further
    // down, takes the key alone, answers with logins and also fills the recipient rows. The check
    // for 0 rows below shows that UsersString leaves the grid as it was.
    QCOMPARE(askRecipients(QStringLiteral("UsersString"), QVariantList{groupKey, group}).toStringList(),
             QStringList{ana});
    NKComponentBase* recipients = _session->panel()->findComponent(QStringLiteral("FormMessageUser"));
    QCOMPARE(recipients->componentObjectModel()->rowCount(), 0);
    // The message form asks the private group's text of its combo.
    NKComponentBase* messages = _session->panel()->findComponent(QStringLiteral("FormMessage"));
    _session->panel()->openComponent(QStringLiteral("FormMessage"));
    auto* toGroup = messages->findChild<DKForeignComboField*>(QStringLiteral("xfcToGroup"));
    QTRY_COMPARE_WITH_TIMEOUT(toGroup->count(), 2, ReplyTimeoutMs);
    // AddUsers is given no name, so the group has to be the one chosen in the combo before it is
    // asked. For the private group that text, "ana", leads to the user.
    toGroup->setCurrentValue(groupKey);
    QCOMPARE(askRecipients(QStringLiteral("AddUsers"), groupKey).toStringList(), logins);
    QStandardItemModel* rows = recipients->componentObjectModel();
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(rows->item(0, RecipientColumn)->data(NKItemRoles::ValueRole).toString(), ana);
    QCOMPARE(rows->item(0, RecipientColumn)->text(), QStringLiteral("ana"));
    // With one recipient, whose mark has just been created, no copy has been read and the answer
    // is true.
    QVERIFY(askRecipients(QStringLiteral("AllNotRead"), QVariant()).toBool());
    // The grid shows the recipient and his mark, not the row's and the
    // message's keys.
    DKDetailView* grid = recipients->detailView();
    QVERIFY(grid);
    QVERIFY(grid->isColumnHidden(0));
    QVERIFY(grid->isColumnHidden(1));
    QVERIFY(!grid->isColumnHidden(RecipientColumn));
}

void tst_FormMessage::failedRecipientsQueryLeavesNoEarlierUsers()
{
    const QString ventas = key(QStringLiteral("accGroup"), QStringLiteral("fldName = 'ventas'"));
    QCOMPARE(askRecipients(QStringLiteral("AddUsers"), ventas).toStringList(), QStringList{"ana"});
    // Both requests succeed first, so there are earlier users that could be left behind when the
    // query fails below.
    QCOMPARE(askRecipients(QStringLiteral("UsersString"), QVariantList{ventas, "ventas"}).toStringList().size(), 1);
    // The memberships cannot be read any more: no earlier member stays,
    // neither as a recipient nor for the planner's task.
    QVERIFY(_session->changeDatabase(QStringLiteral("ALTER TABLE accUserGroup RENAME TO accUserGroupGone")));
    QVERIFY(askRecipients(QStringLiteral("AddUsers"), ventas).toStringList().isEmpty());
    QCOMPARE(_session->panel()->findComponent(QStringLiteral("FormMessageUser"))->componentObjectModel()->rowCount(), 0);
    // UsersString is checked separately because it answers with its own list and not with the rows
    // of the grid.
    QVERIFY(askRecipients(QStringLiteral("UsersString"), QVariantList{ventas, "ventas"}).toStringList().isEmpty());
    QVERIFY(!_session->panel()->desk()->logModel()->findItems(QStringLiteral("Error en query de grupos de usuarios"),
                                                              Qt::MatchContains).isEmpty());
}

void tst_FormMessage::browseOfOthersMessagesIsRefusedByTheServer_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("messages");
    QTest::newRow("a member of the group") << "ana" << 1;
    QTest::newRow("a user outside the group") << "luis" << 0;
}

void tst_FormMessage::browseOfOthersMessagesIsRefusedByTheServer()
{
    QFETCH(QString, login);
    QFETCH(int, messages);
    sendMessage(QStringLiteral("ventas"), QStringLiteral("Solo ventas"));
    logInAs(login);
    NKComponentBase* form = _session->panel()->findComponent(QStringLiteral("FormMessage"));
    // Loads the records with the form's own condition, and the next line waits for them. This
    // gives the count that the browse by hand must reproduce: 1 for ana, 0 for luis.
    form->activateInit();
    QVERIFY(form->waitComponentInit(form));
    QCOMPARE(form->componentSetModel()->rowCount(), messages);
    // A browse by hand, without the form's condition: the server still
    // answers only what the user may read.
    QSignalSpy arrived(form, &NKComponentBase::dataArrived);
    // The qualified name calls the base class version even if the form overrides it. The condition
    // 1 = 1 holds for every row, so a limit on what comes back has to be the server's.
    form->NKComponentBase::browseRecordsXML(form->dbTable(), 0, true, true, QStringLiteral("1 = 1"), true, false,
                                            true);
    // The signal is needed as proof of a new answer, because the row count is the same before and
    // after. The spy is created ahead of the browse so that the answer cannot slip by unnoticed.
    QVERIFY(arrived.wait(ReplyTimeoutMs));
    QCOMPARE(form->componentSetModel()->rowCount(), messages);
    // Shows that the condition reached the server as written, and not replaced by a narrower one
    // on the way.
    QTRY_COMPARE_WITH_TIMEOUT(_session->received(QStringLiteral("<Where>1 = 1</Where>")).size(), 1,
                              ReplyTimeoutMs);
}

QTEST_MAIN(tst_FormMessage)
#include "tst_formmessage.moc"
