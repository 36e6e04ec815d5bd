#include "NKCAuthcomBase.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKClientTestSession.h"
#include "NKComponentBase.h"
#include "NKNavigationItems.h"
#include "NKSearchPanel.h"
#include "NKStandinServerRunner.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

const QString AdminPassword = NKClientTestSession::adminPassword();
const QString CompanyPassword = NKClientTestSession::companyPassword();
constexpr int ReplyTimeoutMs = NKClientTestSession::ReplyTimeoutMs;

} // namespace

// The whole client against the stand-in server over TCP: start-up, the
// negotiation, logging in with the right and a wrong password, the access
// list and navigation, the login token, keep-alive, a lost connection and
// the shutdown.
class tst_ClientSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void negotiationFillsTheUserList();
    void rightPasswordLogsIn();
    void wrongPasswordShowsTheLoginFormAgain();
    void keepAliveFollowsTheInterval();
    void lostConnectionShowsTheLoginFormAgain();
    void loggingInAgainClosesTheWindowsOfTheDroppedForms();
    void shutdownClearsTheToken();

private:
    // Writes the configuration and starts the client as its main does.
    void startClient(const QString& password, const QString& autoLogin = QStringLiteral("1"));
    bool waitForLogin() { return _session->waitForLogin(); }
    QString storedToken();
    QStringList received(const QString& text) const { return _session->received(text); }

    std::unique_ptr<NKClientTestSession> _session;
    NKStandinServerRunner* _server = nullptr;
    NKClientMainPanel* _panel = nullptr;
};

void tst_ClientSession::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    _session = std::make_unique<NKClientTestSession>();
    QString error;
    QVERIFY2(_session->enterWorkingFolder({}, &error), qPrintable(error));
}

void tst_ClientSession::cleanupTestCase()
{
    _session.reset();
}

void tst_ClientSession::init()
{
    QString error;
    QVERIFY2(_session->startServer(QStringList(), &error), qPrintable(error));
    _server = _session->server();
}

void tst_ClientSession::cleanup()
{
    _panel = nullptr;
    _server = nullptr;
    _session->finish();
}

void tst_ClientSession::startClient(const QString& password, const QString& autoLogin)
{
    QVERIFY(_session->startClient(password, autoLogin));
    _panel = _session->panel();
}

// The token as the server stores it: its SHA-256 digest, empty when cleared.
QString tst_ClientSession::storedToken()
{
    return _session
        ->databaseValue(QStringLiteral("SELECT fldAlternativeKey FROM accUser WHERE fldLogin = 'admin'"))
        .toString();
}

void tst_ClientSession::negotiationFillsTheUserList()
{
    startClient(AdminPassword, QString());
    NKCAuthcomBase* login = _panel->loginObject();
    QTRY_VERIFY_WITH_TIMEOUT(login->dataModel() && login->dataModel()->rowCount() > 0,
                             ReplyTimeoutMs);
    const QStandardItem* admin = login->dataModel()->item(0);
    QCOMPARE(admin->text(), QStringLiteral("admin"));
    QVERIFY(!admin->data(NKNavigationItems::GroupRole).toString().isEmpty());
    QVERIFY(login->isVisible());
    QVERIFY(!_panel->isVisible());
    QCOMPARE(login->progress(), 3);
    QCOMPARE(login->state(), 1);

    // The connection that came up is written back, the password protected.
    QSettings file(NKClientMainPanel::configurationFileName(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("ServerConnection/Port")).toString(),
             QString::number(_server->port()));
    QVERIFY(file.value(QStringLiteral("ServerConnection/CompanyPassword")).toString()
                != CompanyPassword);
}

void tst_ClientSession::rightPasswordLogsIn()
{
    startClient(AdminPassword);
    QVERIFY(waitForLogin());
    QVERIFY(!_panel->loginObject()->isVisible());
    QVERIFY(_panel->windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(_panel->userLogin(), QStringLiteral("admin"));
    QVERIFY(_panel->isServerConnected());

    // The administrator's access list: every form of the module, with rights.
    QVERIFY(_panel->moduleComponents(QStringLiteral("ModuleAdministration"))
                .contains(QStringLiteral("FormUser")));
    QVERIFY(_panel->hasReadAccess(QStringLiteral("FormUser")));
    QVERIFY(_panel->hasEditAccess(QStringLiteral("FormUser")));

    // The navigation: the system area's page with the module and its form.
    QStandardItemModel* area = _panel->areaModel(QStringLiteral("AreaSystem"));
    QVERIFY(area);
    // Other modules of the installation stand beside it.
    const QList<QStandardItem*> modules = area->findItems(QStringLiteral("Administración"));
    QCOMPARE(modules.size(), 1);
    QStandardItem* module = modules.first();
    QCOMPARE(module->rowCount(), 1);
    QCOMPARE(module->child(0)->text(), QStringLiteral("Usuario"));
    QCOMPARE(module->child(0)->data(NKNavigationItems::NameRole).toString(),
             QStringLiteral("FormUser"));
    // The server's configuration arrived before the main window showed.
    NKComponentBase* serverConfiguration = _panel->findComponent(QStringLiteral("FormServerConfig"));
    QVERIFY(serverConfiguration);
    QVERIFY(serverConfiguration->initComplete());
    QCOMPARE(serverConfiguration->componentSetModel()->rowCount(), 1);

    NKComponentBase* users = _panel->findComponent(QStringLiteral("FormUser"));
    QVERIFY(users);
    QVERIFY(!users->key().isEmpty());

    // The login token: drawn once, sent once and stored by the server.
    const QString token = _panel->sessionToken();
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{1,20}$")).match(token).hasMatch());
    QTRY_COMPARE_WITH_TIMEOUT(received(QStringLiteral("fldAlternativeKey")).size(), 1,
                              ReplyTimeoutMs);
    QVERIFY(received(QStringLiteral("fldAlternativeKey")).first().contains(
        QStringLiteral("pkyUser,fldAlternativeKey")));
    QTRY_COMPARE_WITH_TIMEOUT(
        storedToken(),
        QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256)
                                .toHex()),
        ReplyTimeoutMs);

    // The log starts anew, with the greeting of the user.
    const QStandardItemModel* log = _panel->desk()->logModel();
    QVERIFY(!log->findItems(QStringLiteral("admin !"), Qt::MatchContains).isEmpty());
}

void tst_ClientSession::wrongPasswordShowsTheLoginFormAgain()
{
    startClient(QStringLiteral("no-es-la-clave"));
    QTRY_VERIFY_WITH_TIMEOUT(received(QStringLiteral("<Authenticate")).size() == 1,
                             ReplyTimeoutMs);
    // The refusal has come back once the login form shows the server's message.
    QTRY_COMPARE_WITH_TIMEOUT(_panel->loginObject()->message(),
                              QStringLiteral("El usuario o la contraseña no son correctos"),
                              ReplyTimeoutMs);
    QVERIFY(!_panel->isLoggedIn());
    QVERIFY(_panel->loginObject()->isVisible());
    QVERIFY(!_panel->isVisible());
    QVERIFY(_panel->sessionToken().isEmpty());
    QCOMPARE(received(QStringLiteral("fldAlternativeKey")).size(), 0);
}

void tst_ClientSession::keepAliveFollowsTheInterval()
{
    startClient(AdminPassword);
    QVERIFY(waitForLogin());
    QCOMPARE(received(QStringLiteral("<KeepAlive")).size(), 0);
    _panel->setKeepAliveInterval(100);
    QTRY_VERIFY_WITH_TIMEOUT(received(QStringLiteral("<KeepAlive")).size() >= 2, ReplyTimeoutMs);
}

void tst_ClientSession::lostConnectionShowsTheLoginFormAgain()
{
    startClient(AdminPassword);
    QVERIFY(waitForLogin());
    _server->stop();
    QTRY_VERIFY_WITH_TIMEOUT(!_panel->isVisible() && _panel->loginObject()->isVisible(),
                             ReplyTimeoutMs);
    QVERIFY(!_panel->isServerConnected());
    QVERIFY(!_panel->isLoggedIn());
    QCOMPARE(_panel->loginObject()->state(), 0);
}

void tst_ClientSession::loggingInAgainClosesTheWindowsOfTheDroppedForms()
{
    startClient(AdminPassword);
    QVERIFY(waitForLogin());
    // The user's form is open on the desk, its records in the search panel.
    _panel->openComponent(QStringLiteral("FormUser"));
    QMdiArea* desk = _panel->desk()->findChild<QMdiArea*>();
    QVERIFY(desk);
    QCOMPARE(desk->subWindowList().size(), 1);
    auto* total = _panel->searchPanel()->findChild<QLabel*>(QStringLiteral("lblTotalReg"));
    QVERIFY(total);
    QTRY_COMPARE_WITH_TIMEOUT(total->text(), QStringLiteral("1"), ReplyTimeoutMs);

    // The server stops and starts again; the user reconnects from the login
    // form, which logs in by itself.
    _server->stop();
    QTRY_VERIFY_WITH_TIMEOUT(_panel->loginObject()->isVisible(), ReplyTimeoutMs);
    QString error;
    QVERIFY2(_server->start(&error), qPrintable(error));
    QObject* login = _panel->loginObject();
    auto* port = login->findChild<QLineEdit*>(QStringLiteral("ledPort"));
    auto* reconnect = login->findChild<QAbstractButton*>(QStringLiteral("tbtReconnect"));
    QVERIFY(port && reconnect);
    port->setText(QString::number(_server->port()));
    reconnect->click();
    QVERIFY(waitForLogin());

    // The new login's desk holds no window of the forms it dropped, and the
    // search panel no counters of their records.
    QVERIFY(desk->subWindowList().isEmpty());
    QVERIFY(!_panel->hasComponentWindow(QStringLiteral("FormUser")));
    QCOMPARE(total->text(), QString());
    QCOMPARE(_panel->searchPanel()->findChild<QTreeView*>(QStringLiteral("tvwBrowse"))->model(), nullptr);
    // The form opens again in a window of its own.
    _panel->openComponent(QStringLiteral("FormUser"));
    QCOMPARE(desk->subWindowList().size(), 1);
    QVERIFY(desk->subWindowList().first()->widget());
}

void tst_ClientSession::shutdownClearsTheToken()
{
    startClient(AdminPassword);
    QVERIFY(waitForLogin());
    QTRY_VERIFY_WITH_TIMEOUT(!storedToken().isEmpty(), ReplyTimeoutMs);
    // The server's answers to the token's update are not news of a save
    // (they arrive before those of the form opened afterwards).
    _panel->openComponent(QStringLiteral("FormUser"));
    NKComponentBase* users = _panel->findComponent(QStringLiteral("FormUser"));
    QVERIFY(users && users->waitComponentInit(users));
    QVERIFY(_panel->desk()->logModel()->findItems(QStringLiteral("Se grabaron los cambios"), Qt::MatchContains).isEmpty());
    QVERIFY(_panel->desk()->logModel()->findItems(QStringLiteral("Se modificó"), Qt::MatchContains).isEmpty());
    QVERIFY(_panel->close());
    QVERIFY(!_panel->loginObject());
    QTRY_COMPARE_WITH_TIMEOUT(received(QStringLiteral("fldAlternativeKey")).size(), 2,
                              ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(storedToken(), QString(), ReplyTimeoutMs);
}

QTEST_MAIN(tst_ClientSession)
#include "tst_clientsession.moc"
