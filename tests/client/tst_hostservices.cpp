#include "FileTestSupport.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKFormWindow.h"
#include "NKPlanner.h"
#include "NKSearchPanel.h"
#include "NKViewBase.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QToolBox>
#include <QtTest>

#include <memory>

namespace {

// The longest a QTRY check polls. A check that holds ends at once, so a generous value costs time
// only when a test fails.
constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;
// These names are also compared with the ObjectName of the received messages. They must consist of
// plain letters, because the pattern in announcements() accepts nothing else.
const QString Person = QStringLiteral("FormStandinPerson");
const QString Country = QStringLiteral("FormStandinCountry");
const QString Phone = QStringLiteral("FormStandinPersonPhone");
const QString DatabaseConfig = QStringLiteral("FormDatabaseConfig");

} // namespace

// The services the host gives the forms, in a client logged in to the
// stand-in server: the activity of the forms and the ObjectStatus messages
// of the real-time ones, desk windows and dialogs, the search panel's
// rights, the planner's Schedule, report addresses and the maintenance
// service when it is not configured.
class tst_HostServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void realTimeFormAnnouncesItsFirstAndLastUse();
    void parameterFormIsNotAnnouncedAtZero();
    void formThatIsNotRealTimeIsNeverAnnounced();
    void negativeCountIsAnnounced();
    void openComponentMakesOneWindow();
    void showComponentShowsAModalDialog();
    void showComponentTakesAnOpenFormOffTheDesk();
    void showComponentOfAnUnknownFormIsLogged();
    void searchPanelRightsFollowTheForm_data();
    void searchPanelRightsFollowTheForm();
    void plannerSchedulesThroughTheServer();
    void reportAddressCarriesTheLoginToken();
    void maintenanceServiceNeedsItsSettings();

private:
    // The ObjectStatus messages the server received for that form, in order,
    // as their Active values.
    QStringList announcements(const QString& name) const;
    // The lines of the desk's log, the newest last, without the time in front.
    QStringList deskLog() const;

    std::unique_ptr<NKClientTestSession> _session;
    // Not owned: taken from the session once the login is done, and valid until cleanup().
    NKClientMainPanel* _panel = nullptr;
};

void tst_HostServices::initTestCase()
{
    // Sends QStandardPaths to its test locations, so that the run does not mix with the user's own
    // files. It has to be set before a client starts.
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->enterWorkingFolder(NKClientTestSession::databaseConfigurationForms()
                                              + NKClientTestSession::personForms(),
                                          &error),
             qPrintable(error));
    QVERIFY(_session->linkStageFolder(QStringLiteral("StandinReports"),
                                      QStringLiteral("DolvanReports")));
}

void tst_HostServices::cleanupTestCase()
{
    _session.reset();
}

// The order matters: the database can be changed only once the server has made it available, and
// both real-time flags must be set before the client logs in. _panel is taken last, so a test sees
// only a client that is logged in.
void tst_HostServices::init()
{
    QString error;
    QVERIFY2(_session->startServer({FileTestSupport::standinModulesFolder()}, &error),
             qPrintable(error));
    // People and countries are announced; telephones (details) are not.
    QVERIFY(_session->changeDatabase(QStringLiteral(
        "UPDATE dbaDatabaseConfig SET fldRegisterRealtime = 1, fldParameterRealtime = 1")));
    QVERIFY(_session->startClient(NKClientTestSession::adminPassword()));
    QVERIFY(_session->waitForLogin());
    _panel = _session->panel();
}

// The pointer is dropped first, since the panel must not be used once the session has finished.
void tst_HostServices::cleanup()
{
    _panel = nullptr;
    _session->finish();
}

QStringList tst_HostServices::announcements(const QString& name) const
{
    // The minus sign is optional because a count can fall below zero, see
    // negativeCountIsAnnounced(). A document that does not have exactly this form, with the
    // attributes in this order, is passed over and not reported.
    static const QRegularExpression status(QStringLiteral(
        "<ObjectStatus ObjectType=\"Component\" ObjectName=\"([A-Za-z]+)\" Active=\"(-?\\d+)\"/>"));
    QStringList active;
    const QStringList documents = _session->received(QStringLiteral("<ObjectStatus"));
    for (const QString& document : documents) {
        const QRegularExpressionMatch match = status.match(document);
        if (match.hasMatch() && match.captured(1) == name)
            active << match.captured(2);
    }
    return active;
}

QStringList tst_HostServices::deskLog() const
{
    QStringList texts;
    const QStandardItemModel* log = _panel->desk()->logModel();
    // Each line begins with a time such as "09:15:00 - ": eight characters for the time and three
    // for the separator, hence the 11 that are cut off.
    for (int row = 0; row < log->rowCount(); ++row)
        texts << log->item(row)->text().mid(11);
    return texts;
}

// The count of Person goes 1, 2, 1, 0. The step to 2 leaves no message of its own, while both
// steps to 1 are announced, so four calls give the three values 1, 1, 0.
void tst_HostServices::realTimeFormAnnouncesItsFirstAndLastUse()
{
    // The configuration form announced itself when it was built, once.
    QTRY_COMPARE_WITH_TIMEOUT(announcements(DatabaseConfig), QStringList{"1"}, ReplyTimeoutMs);

    _panel->updateComponentActivity(Person, 1);
    _panel->updateComponentActivity(Person, 1);
    _panel->updateComponentActivity(Person, -1);
    _panel->updateComponentActivity(Person, -1);
    QTRY_COMPARE_WITH_TIMEOUT(announcements(Person), (QStringList{"1", "1", "0"}),
                              ReplyTimeoutMs);
    QVERIFY(!_panel->isComponentActive(Person));
}

// One use begins and ends, but the server hears only of its beginning; the panel's own count still
// returns to zero.
void tst_HostServices::parameterFormIsNotAnnouncedAtZero()
{
    _panel->updateComponentActivity(Country, 1);
    QVERIFY(_panel->isComponentActive(Country));
    _panel->updateComponentActivity(Country, -1);
    // A later message shows that everything before it has arrived.
    _panel->updateComponentActivity(Person, 1);
    QTRY_COMPARE_WITH_TIMEOUT(announcements(Person), QStringList{"1"}, ReplyTimeoutMs);
    QCOMPARE(announcements(Country), QStringList{"1"});
    QVERIFY(!_panel->isComponentActive(Country));
}

// The count goes 1, 0, -1. Even the step below zero, which is announced for Person, sends nothing
// here, and a negative count does not make the form active. The message for Person at the end
// marks the point up to which everything has arrived.
void tst_HostServices::formThatIsNotRealTimeIsNeverAnnounced()
{
    _panel->updateComponentActivity(Phone, 1);
    QVERIFY(_panel->isComponentActive(Phone));
    _panel->updateComponentActivity(Phone, -1);
    _panel->updateComponentActivity(Phone, -1);
    QVERIFY(!_panel->isComponentActive(Phone));
    _panel->updateComponentActivity(Person, 1);
    QTRY_COMPARE_WITH_TIMEOUT(announcements(Person), QStringList{"1"}, ReplyTimeoutMs);
    QVERIFY(announcements(Phone).isEmpty());
}

// A use given back without having been taken is not cut off at zero: on a fresh client the count
// becomes -1 and is sent as such.
void tst_HostServices::negativeCountIsAnnounced()
{
    _panel->updateComponentActivity(Person, -1);
    QTRY_COMPARE_WITH_TIMEOUT(announcements(Person), QStringList{"-1"}, ReplyTimeoutMs);
}

void tst_HostServices::openComponentMakesOneWindow()
{
    QMdiArea* area = _panel->desk()->findChild<QMdiArea*>();
    QVERIFY(area);
    // Later counts are compared with this number and not with zero, so windows that are already on
    // the desk do not disturb the test.
    const int windows = area->subWindowList().size();
    _panel->openComponent(Person);
    QCOMPARE(area->subWindowList().size(), windows + 1);
    QVERIFY(_panel->hasComponentWindow(Person));
    QVERIFY(_panel->searchPanel()->isEnabled());
    QVERIFY(_panel->moduleToolBox()->isEnabled());
    QMdiSubWindow* window = area->activeSubWindow();
    QVERIFY(window);
    // The window must hold the very object the panel knows by that name, not a second copy of the
    // form.
    QCOMPARE(NKFormWindow::formIn(window), _panel->findComponent(Person));

    // Opening a form that is already open adds no window; the one it has stays active.
    _panel->openComponent(Person);
    QCOMPARE(area->subWindowList().size(), windows + 1);
    QCOMPARE(area->activeSubWindow(), window);
    QCOMPARE(_panel->allDetailComponents(Person), QStringList{Phone});

    // closeComponent() tells whether there was something to close, so the second call returns
    // false.
    QVERIFY(_panel->closeComponent(Person));
    QVERIFY(!_panel->hasComponentWindow(Person));
    QVERIFY(!_panel->closeComponent(Person));
}

void tst_HostServices::showComponentShowsAModalDialog()
{
    NKComponentBase* country = _panel->findComponent(Country);
    QVERIFY(country);
    QMdiArea* area = _panel->desk()->findChild<QMdiArea*>();
    const int windows = area->subWindowList().size();
    // The call must return while the dialog is open, or the checks below could not run. The
    // modality is a property of the window, not a wait inside showComponent().
    _panel->showComponent(Country);

    QVERIFY(country->isWindow());
    QVERIFY(country->isVisible());
    QCOMPARE(country->windowModality(), Qt::ApplicationModal);
    QCOMPARE(area->subWindowList().size(), windows);
    QVERIFY(_panel->hasComponentWindow(Country));
    QCOMPARE(_panel->componentActivity(Country), 1);
    // The dialog is centred: with 1920 x 1040 available and a form of 600 x 400, it stands at
    // (660, 320).
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(country->pos(), QPoint((screen.width() - country->width()) / 2,
                                    (screen.height() - country->height()) / 2));
    QTRY_COMPARE_WITH_TIMEOUT(announcements(Country), QStringList{"1"}, ReplyTimeoutMs);

    // Shown again while it is open: one use, one dialog.
    _panel->showComponent(Country);
    QCOMPARE(_panel->componentActivity(Country), 1);
    // Closing the dialog gives back its single use, although the form was shown twice.
    QVERIFY(country->close());
    QVERIFY(!_panel->hasComponentWindow(Country));
    QCOMPARE(_panel->componentActivity(Country), 0);
}

void tst_HostServices::showComponentTakesAnOpenFormOffTheDesk()
{
    NKComponentBase* person = _panel->findComponent(Person);
    QMdiArea* area = _panel->desk()->findChild<QMdiArea*>();
    const int windows = area->subWindowList().size();
    _panel->openComponent(Person);
    QCOMPARE(area->subWindowList().size(), windows + 1);
    // Read after opening and not assumed to be 1; the checks below rely only on the difference.
    const int opened = _panel->componentActivity(Person);

    _panel->showComponent(Person);
    // QTRY_COMPARE keeps the event loop running while it polls, so a sub-window whose deletion is
    // still pending can leave the list.
    QTRY_COMPARE(area->subWindowList().size(), windows);
    QVERIFY(person->isWindow());
    QVERIFY(person->isVisible());
    QVERIFY(_panel->hasComponentWindow(Person));
    // Its window gave its use back and the dialog took it again.
    QCOMPARE(_panel->componentActivity(Person), opened);
    QVERIFY(person->close());
    QCOMPARE(_panel->componentActivity(Person), opened - 1);
    QVERIFY(!_panel->hasComponentWindow(Person));
}

// An unknown name opens nothing and is reported as the newest line of the desk's log.
void tst_HostServices::showComponentOfAnUnknownFormIsLogged()
{
    _panel->showComponent(QStringLiteral("FormGhost"));
    QCOMPARE(deskLog().last(), QStringLiteral("Componente 'FormGhost' no se encontró en _componentMap"));
}

void tst_HostServices::searchPanelRightsFollowTheForm_data()
{
    // The six flags follow the order of the buttons list in the test function; change both
    // together. A configuration form allows only printing and exporting.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QList<bool>>("enabled");
    // Buttons 1 new, 3 copy, 4 print, 5 export, 6 disable, 7 delete.
    QTest::newRow("configuration") << DatabaseConfig
                                   << QList<bool>{false, false, true, true, false, false};
    QTest::newRow("register") << Person << QList<bool>{true, true, true, true, true, true};
}

void tst_HostServices::searchPanelRightsFollowTheForm()
{
    QFETCH(QString, form);
    QFETCH(QList<bool>, enabled);
    NKSearchPanel* panel = _panel->searchPanel();
    const QList<QAbstractButton*> buttons = {panel->tbtNew,     panel->tbtCopy,
                                             panel->tbtPrint,   panel->tbtExport,
                                             panel->tbtDisable, panel->tbtDelete};
    // Each button starts in the opposite of its expected state. One that setSearchPanelAccess()
    // left untouched would therefore fail the test instead of passing by chance.
    for (QAbstractButton* button : buttons)
        button->setEnabled(!enabled.at(buttons.indexOf(button)));
    _panel->setSearchPanelAccess(form);
    for (int button = 0; button < buttons.size(); ++button)
        QCOMPARE(buttons.at(button)->isEnabled(), enabled.at(button));
}

void tst_HostServices::plannerSchedulesThroughTheServer()
{
    _panel->showPlanner();
    NKPlanner* planner = _panel->planner();
    QVERIFY(planner->isVisible());
    // The subject carries quotes and a comma. The command is stored as comma-separated text, so a
    // comma kept here would split the subject in two; it arrives as "Personas 2", without either.
    _panel->setPlannerSubject(QStringLiteral("Crear un registro en el componente 'Personas, 2'"));
    planner->ledMessage->setPlainText(QStringLiteral("Revisar ñandú"));
    QTest::mouseClick(planner->pbtAccept, Qt::LeftButton);
    QVERIFY(!planner->isVisible());

    // Two waits, because the arrival of the message does not yet prove that its row is stored.
    QTRY_COMPARE_WITH_TIMEOUT(_session->received(QStringLiteral("<Schedule")).size(), 1,
                              ReplyTimeoutMs);
    QVERIFY(_session->received(QStringLiteral("<Schedule")).first().startsWith("<?xml"));
    QTRY_VERIFY_WITH_TIMEOUT(
        _session->databaseValue(QStringLiteral("SELECT COUNT(*) FROM sysSchedule")).toInt() == 1,
        ReplyTimeoutMs);
    const QStringList command =
        _session->databaseValue(QStringLiteral("SELECT fldCommand FROM sysSchedule"))
            .toString()
            .split(QLatin1Char(','));
    // split() keeps empty parts, so the 14 includes empty fields. A stray comma in a text would
    // raise the number and shift the positions read below.
    QCOMPARE(command.size(), 14);
    QCOMPARE(command.at(1), _panel->userKey());
    QCOMPARE(command.at(3), QStringLiteral("Crear un registro en el componente Personas 2"));
    // The message travels as Base64 of its UTF-8 bytes. That alphabet has no comma, so free text
    // cannot break the command apart.
    QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(command.at(7).toLatin1())),
             QStringLiteral("Revisar ñandú"));
    QCOMPARE(_session->databaseValue(QStringLiteral("SELECT codSourceUser FROM sysSchedule"))
                 .toString(),
             _panel->userKey());
}

void tst_HostServices::reportAddressCarriesTheLoginToken()
{
    NKViewBase* report = _panel->findReport(QStringLiteral("ReportStandinSales"));
    QVERIFY(report);
    const QString token = _panel->sessionToken();
    QVERIFY(!token.isEmpty());
    const QString page = QStringLiteral("http://127.0.0.1/Demo/sales/monthly/index.php");
    QCOMPARE(_panel->pageAddress(report), page + QStringLiteral("?token=") + token);
    // The report's parameters come first, joined by "&", and the token last; without parameters
    // the token directly follows the question mark.
    report->setParameters({QStringLiteral("desde=2024-01-01"), QStringLiteral("hasta=2024-01-31")});
    QCOMPARE(_panel->pageAddress(report),
             page + QStringLiteral("?desde=2024-01-01&hasta=2024-01-31&token=") + token);
    // The token goes into the address only. If it were added to the report's own list, that list
    // would now hold three entries.
    QCOMPARE(report->parameters().size(), 2);
}

// Without settings there is no maintenance client. Posting then returns false, and the log names
// the item by the first of its values, here A1.
void tst_HostServices::maintenanceServiceNeedsItsSettings()
{
    QVERIFY(!_panel->maintenanceClient());
    QVERIFY(!_panel->postMaintenanceItem(1, {QStringLiteral("A1"), QStringLiteral("Bomba")}));
    QCOMPARE(deskLog().last(),
             QStringLiteral("El servicio de mantenimiento no está configurado: el item 'A1' no "
                            "se envió a Fracttal"));
}

QTEST_MAIN(tst_HostServices)
#include "tst_hostservices.moc"
