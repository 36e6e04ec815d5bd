/*
 * Drives the task form in a client logged in to a test server and checks both ends: the form's
 * widgets and results, and the rows and messages that reached the server. One session object
 * serves the whole run; init logs in and adds users, rights and a group, and cleanup finishes that
 * login. A test then stores tasks by SQL or by a planner request, before it opens the form or
 * calls its delete directly. Replies come asynchronously, so checks that depend on them poll up to
 * a timeout, and what must not have happened is checked after something that proves the work ran.
 */
#include "DKForeignComboField.h"
#include "DKRegularField.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKPlanner.h"
#include "ScreenshotTestSupport.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QValidator>
#include <QtTest>

#include <memory>

namespace {

constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
// init sets it for the three users it adds, so ownerRule can log in as one of them.
const QString UserPassword = QStringLiteral("Usuario-Clave-1");
const QString Scheduler = QStringLiteral("FormTaskScheduler");

} // namespace

// The task scheduler form in a client logged in to the stand-in server: the
// planner's Schedule shown as a task, the number fields' ranges, the owner
// rule and the delete by task identifier.
class tst_FormTaskScheduler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void plannersScheduleOpensAsTheFirstTask();
    void emptyTaskListSavesNothing();
    void numberFieldsTakeTheirRanges_data();
    void numberFieldsTakeTheirRanges();
    void ownerRule_data();
    void ownerRule();
    void deleteByIdentifier();
    void deleteOfAnUnknownIdentifierSendsNothing();
    void deleteWithoutSendingGivesOneElement();

private:
    // A task of that owner and identifier, added as the server adds them.
    void addTask(const QString& owner, const QString& identifier);
    // Null when the form is not found or does not finish its initialisation, so callers check the
    // result before using it.
    NKComponentBase* openScheduler();
    // Matches the opening of the element without its closing bracket, so attributes make no
    // difference.
    int deletes() const { return _session->received(QStringLiteral("<RuradaDBDelete")).size(); }

    // Created in initTestCase and released in cleanupTestCase; in between, logIn and finish pair
    // up around a test.
    std::unique_ptr<NKClientTestSession> _session;
};

void tst_FormTaskScheduler::initTestCase()
{
    // Moves the standard paths to test locations, away from the user's own settings. It comes
    // before the session is built, so that nothing there looks up the real ones.
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    // A failure here makes Qt Test skip the test functions, none of which could work without the
    // forms.
    QVERIFY2(_session->enterWorkingFolder(NKClientTestSession::administrationForms(), &error),
             qPrintable(error));
}

void tst_FormTaskScheduler::cleanupTestCase()
{
    _session.reset();
}

void tst_FormTaskScheduler::init()
{
    QString error;
    // This login is user 1, "admin". The planner test expects that owner, and ownerRule starts
    // another client only for other logins.
    QVERIFY2(_session->logIn(QStringList(), &error), qPrintable(error));
    // Fixed keys let the tests name owners directly. Type 3 is a plain user and type 2 a
    // supervisor, the two kinds ownerRule tells apart.
    QVERIFY(_session->changeDatabase(QStringLiteral("INSERT INTO accUser (pkyUser, fldLogin, codType) "
                                                    "VALUES (5, 'ana', 3), (6, 'luis', 3), (7, 'sara', 2)")));
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO accGroup (pkyGroup, fldName, fldPrivate, fldDescription) VALUES (4, 'ventas', 0, '')")));
    // The select pairs users 5 and 6 with the form's component row, so its key need not be known
    // here: one such row gives two rights rows. User 7, the supervisor, gets none.
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "INSERT INTO accAccessComponent (codUser, codComponent, fldRead, fldWrite, fldDisable) "
        "SELECT pkyUser, pkyComponent, 1, 1, 1 FROM accUser, accComponent "
        "WHERE pkyUser IN (5, 6) AND accComponent.fldName = 'FormTaskScheduler'")));
    for (const QString& login : {QStringLiteral("ana"), QStringLiteral("luis"), QStringLiteral("sara")})
        QVERIFY(_session->setPassword(login, UserPassword));
}

void tst_FormTaskScheduler::cleanup()
{
    // Qt Test calls cleanup after a failed test too, so the next logIn does not meet a session
    // left open.
    _session->finish();
}

void tst_FormTaskScheduler::addTask(const QString& owner, const QString& identifier)
{
    // The two-argument arg fills both places in one pass, so a percent sign in the owner is not
    // taken for a place marker. A failed check leaves only this helper, not the calling test.
    QVERIFY(_session->changeDatabase(
        QStringLiteral("INSERT INTO srvTaskScheduler (codSourceUser, codTargetGroup, fldHour, fldID) "
                       "VALUES (%1, 4, 8, '%2')")
            .arg(owner, identifier)));
}

NKComponentBase* tst_FormTaskScheduler::openScheduler()
{
    NKClientMainPanel* panel = _session->panel();
    panel->openComponent(Scheduler);
    NKComponentBase* form = panel->findComponent(Scheduler);
    return form && form->waitComponentInit(form) ? form : nullptr;
}

void tst_FormTaskScheduler::plannersScheduleOpensAsTheFirstTask()
{
    NKClientMainPanel* panel = _session->panel();
    QStringList values;
    // Assigning by index needs the element to exist, so the list is filled to its full length
    // first. Values not set below stay empty.
    for (int value = 0; value < NKPlanner::ValueCount; ++value)
        values << QString();
    values[NKPlanner::GroupKey] = QStringLiteral("4");
    values[NKPlanner::Year] = QStringLiteral("0");
    values[NKPlanner::Month] = QStringLiteral("12");
    values[NKPlanner::Day] = QStringLiteral("31");
    // Hour 24 and minute 60 mean every hour and every minute, so they must come through unchanged
    // and not wrap to 0.
    values[NKPlanner::Hour] = QStringLiteral("24");
    values[NKPlanner::Minute] = QStringLiteral("60");
    values[NKPlanner::Weekday] = QStringLiteral("5");
    values[NKPlanner::Period] = QStringLiteral("30");
    values[NKPlanner::RequestDate] = QStringLiteral("2024-12-30");
    values[NKPlanner::Identifier] = QStringLiteral("T-1");
    values[NKPlanner::Subject] = QStringLiteral("Cierre");
    values[NKPlanner::MessageText] = QStringLiteral("Cerrar la caja");
    values[NKPlanner::GroupName] = QStringLiteral("ventas");
    panel->sendPlannerRequest(values);
    // The form must not open before the row is stored, or it would find no task. In "1/4/T-1" the
    // owner 1 is the logged-in user, which the values do not give; 4 and T-1 come from them.
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT codSourceUser || '/' || codTargetGroup || '/' || fldID "
                                               "FROM srvTaskScheduler"))
            .toString(),
        QStringLiteral("1/4/T-1"), ReplyTimeoutMs);

    NKComponentBase* form = openScheduler();
    QVERIFY(form);
    // It opens in editing on the task: the pattern, its owner and group.
    const auto field = [form](const char* name) {
        return form->findChild<DKRegularField*>(QString::fromLatin1(name))->text();
    };
    // Only the first field is waited for: once it shows the hour, the record is loaded and the
    // others can be compared at once.
    QTRY_COMPARE_WITH_TIMEOUT(field("xrfHour"), QStringLiteral("24"), ReplyTimeoutMs);
    QCOMPARE(field("xrfMonth"), QStringLiteral("12"));
    QCOMPARE(field("xrfDay"), QStringLiteral("31"));
    QCOMPARE(field("xrfMinute"), QStringLiteral("60"));
    QCOMPARE(field("xrfWeekDay"), QStringLiteral("5"));
    QCOMPARE(field("xrfPeriod"), QStringLiteral("30"));
    QCOMPARE(field("xrfID"), QStringLiteral("T-1"));
    QTRY_COMPARE_WITH_TIMEOUT(form->findChild<DKForeignComboField*>(QStringLiteral("xfcTargetGroup"))->currentText(),
                              QStringLiteral("ventas"), ReplyTimeoutMs);
    QCOMPARE(form->findChild<DKForeignComboField*>(QStringLiteral("xfcSourceUser"))->currentValue(),
             QStringLiteral("1"));
    // isHidden tells that the key field itself was hidden; isVisible would also be false because
    // of a hidden parent.
    QVERIFY(form->findChild<QWidget*>(QStringLiteral("xpkTaskScheduler"))->isHidden());

    QMdiSubWindow* window = panel->desk()->findChild<QMdiArea*>()->activeSubWindow();
    QVERIFY(window);
    // A fixed size keeps the screenshot comparable between runs.
    window->resize(600, 360);
    QVERIFY(ScreenshotTestSupport::save(window, QStringLiteral("FormTaskScheduler.png")));
}

void tst_FormTaskScheduler::emptyTaskListSavesNothing()
{
    // The user opens "Tareas" with no task stored and accepts.
    NKComponentBase* form = openScheduler();
    QVERIFY(form);
    QCOMPARE(form->componentSetModel()->rowCount(), 0);
    auto* accept = form->findChild<QAbstractButton*>(QStringLiteral("pbtAccept"));
    QVERIFY(accept);
    QVERIFY(!accept->isEnabled());
    // A disabled button ignores the click, so the save is then called by name, which goes past the
    // button.
    QTest::mouseClick(accept, Qt::LeftButton);
    // The save itself refuses an empty task, whoever asks for it.
    QVERIFY(QMetaObject::invokeMethod(form, "acceptForm"));
    // The logged message shows that the refusal has run; only then does finding no row and no
    // insert mean anything.
    QTRY_VERIFY(!_session->panel()->desk()->logModel()->findItems(QStringLiteral("se programan desde el planificador"),
                                                                  Qt::MatchContains).isEmpty());
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT COUNT(*) FROM srvTaskScheduler")).toInt(), 0);
    QVERIFY(_session->received(QStringLiteral("<RuradaDBInsert")).isEmpty());
}

void tst_FormTaskScheduler::numberFieldsTakeTheirRanges_data()
{
    // Names and types must match the QFETCH lines of the test function.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // The rows come mostly in pairs around an upper limit: 24 passes and 25 does not. For month
    // and day the lower end 0 is tried as well.
    QTest::newRow("hour 24, every hour") << "xrfHour" << "24" << true;
    QTest::newRow("hour 25") << "xrfHour" << "25" << false;
    QTest::newRow("minute 60, every minute") << "xrfMinute" << "60" << true;
    QTest::newRow("minute 61") << "xrfMinute" << "61" << false;
    QTest::newRow("month 0, every month") << "xrfMonth" << "0" << true;
    QTest::newRow("month 13") << "xrfMonth" << "13" << false;
    QTest::newRow("week day 7") << "xrfWeekDay" << "7" << true;
    QTest::newRow("week day 8") << "xrfWeekDay" << "8" << false;
    QTest::newRow("year 2999") << "xrfYear" << "2999" << true;
    QTest::newRow("year 3000") << "xrfYear" << "3000" << false;
    QTest::newRow("period 9999") << "xrfPeriod" << "9999" << true;
    QTest::newRow("period 10000") << "xrfPeriod" << "10000" << false;
    QTest::newRow("day 0, every day") << "xrfDay" << "0" << true;
    QTest::newRow("day 32") << "xrfDay" << "32" << false;
}

void tst_FormTaskScheduler::numberFieldsTakeTheirRanges()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    NKComponentBase* form = openScheduler();
    QVERIFY(form);
    const QValidator* validator = form->findChild<DKRegularField*>(field)->customValidator();
    QVERIFY(validator);
    // validate takes both arguments by reference and may change them, hence the variable and the
    // copy of the text.
    int position = 0;
    QString input = text;
    // Intermediate counts as refused, just like Invalid: for hour 25 either one passes the test.
    QCOMPARE(validator->validate(input, position) == QValidator::Acceptable, accepted);
}

void tst_FormTaskScheduler::ownerRule_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("allowed");
    // User 1 may edit any owner's task, a supervisor those of others but not user 1's, and a plain
    // user only his own.
    QTest::newRow("user 1, a task of his own") << "admin" << "1" << true;
    QTest::newRow("user 1, a task of a user") << "admin" << "5" << true;
    QTest::newRow("a supervisor, a task of user 1") << "sara" << "1" << false;
    QTest::newRow("a supervisor, a task of a user") << "sara" << "5" << true;
    QTest::newRow("a user, a task of his own") << "ana" << "5" << true;
    QTest::newRow("a user, a task of another user") << "ana" << "6" << false;
}

void tst_FormTaskScheduler::ownerRule()
{
    QFETCH(QString, login);
    QFETCH(QString, owner);
    QFETCH(bool, allowed);
    // Stored before another client starts, so the form finds it when it opens. Owner 5 gives the
    // identifier T-5.
    addTask(owner, QStringLiteral("T-") + owner);
    if (login != QLatin1String("admin")) {
        QVERIFY(_session->startClient(UserPassword, QStringLiteral("1"), login));
        QVERIFY(_session->waitForLogin());
    }
    NKComponentBase* form = openScheduler();
    QVERIFY(form);
    // The form opens on the task, whose owner the rule reads.
    auto* source = form->findChild<DKForeignComboField*>(QStringLiteral("xfcSourceUser"));
    // Without the wait, editCondition could run while the owner is still empty and give an answer
    // about no task.
    QTRY_COMPARE_WITH_TIMEOUT(source->currentValue(), owner, ReplyTimeoutMs);
    QCOMPARE(form->editCondition(), allowed);
}

void tst_FormTaskScheduler::deleteByIdentifier()
{
    addTask(QStringLiteral("1"), QStringLiteral("A-1"));
    addTask(QStringLiteral("1"), QStringLiteral("A-2"));
    // The form is used without opening its window; the delete needs only the component.
    NKComponentBase* form = _session->panel()->findComponent(Scheduler);
    // Two identifiers: the task of the first goes, the other stays.
    const QString sent = form->deleteRecord({QStringLiteral("A-1"), QStringLiteral("A-2")}, true);
    QVERIFY2(sent.contains(QStringLiteral("<ActionRequest")), qPrintable(sent));
    // group_concat joins the identifiers with commas, "A-1,A-2" before the delete, so one
    // comparison shows that the first went and the second stayed.
    QTRY_COMPARE_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT group_concat(fldID) FROM srvTaskScheduler")).toString(),
        QStringLiteral("A-2"), ReplyTimeoutMs);
    // The identifier travels as a literal.
    QTRY_VERIFY_WITH_TIMEOUT(!_session->received(QStringLiteral("fldID = 'A-1'")).isEmpty(), ReplyTimeoutMs);
}

void tst_FormTaskScheduler::deleteOfAnUnknownIdentifierSendsNothing()
{
    addTask(QStringLiteral("1"), QStringLiteral("A-1"));
    NKComponentBase* form = _session->panel()->findComponent(Scheduler);
    // Set up before the calls, so it counts the requests the form emits from here on.
    QSignalSpy requests(form, &NKComponentBase::actionRequest);
    // The second identifier contains single quotes, which must stay part of the value. Read as
    // SQL, its condition would hold for every row and find the stored task.
    for (const QString& unknown : {QStringLiteral("B-9"), QStringLiteral("x' OR '1' = '1")}) {
        QCOMPARE(form->deleteRecord({unknown}, true), QString());
        // An empty list asks the server nothing, so the four calls of the two rounds make two
        // requests.
        QVERIFY(form->deleteRecord({}, true).isEmpty());
    }
    // Only the two queries of the task keys went out; no delete, no task lost.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(deletes(), 0);
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT COUNT(*) FROM srvTaskScheduler")).toInt(), 1);
}

void tst_FormTaskScheduler::deleteWithoutSendingGivesOneElement()
{
    addTask(QStringLiteral("1"), QStringLiteral("A-1"));
    // The database draws this key, so it is read back to know what the element must carry.
    const QString task = _session->databaseValue(QStringLiteral("SELECT pkyTaskScheduler FROM srvTaskScheduler")).toString();
    NKComponentBase* form = _session->panel()->findComponent(Scheduler);
    QSignalSpy requests(form, &NKComponentBase::actionRequest);
    // With false the element is returned instead of sent. It already holds the task's key, so the
    // key query is answered before the call returns.
    const QString element = form->deleteRecord({QStringLiteral("A-1")}, false);
    QVERIFY2(element.trimmed().startsWith(QStringLiteral("<RuradaDBDelete")), qPrintable(element));
    QCOMPARE(element.count(QStringLiteral("<RuradaDBDelete")), 1);
    // The wrapper belongs to a request that is sent; the caller gets the bare element.
    QVERIFY(!element.contains(QStringLiteral("ActionRequest")));
    QVERIFY2(element.contains(QStringLiteral("<Table>srvTaskScheduler</Table>")), qPrintable(element));
    // The comma closes the key: for task 1, "<Values>1," does not match a list that starts with
    // 12.
    QVERIFY2(element.contains(QStringLiteral("<Values>") + task + QLatin1Char(',')), qPrintable(element));
    // Only the query of the key went out.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(deletes(), 0);
}

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_FormTaskScheduler)
#include "tst_formtaskscheduler.moc"
