#include "NKCAuthcomBase.h"
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKComponentBase.h"
#include "NKDatabaseCreator.h"
#include "NKNavigationItems.h"
#include "NKPasswordHasher.h"
#include "NKStandinServerRunner.h"
#include "NKVersion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString Company = QStringLiteral("Demo");
const QString CompanyPassword = QStringLiteral("Empresa-Clave-1");
const QString AdminPassword = QStringLiteral("Admin-Clave-1");
// Every wait ends on its answer; this only bounds a broken exchange.
constexpr int ReplyTimeoutMs = 15000;

QString stageFolder(const QString& name)
{
    return qEnvironmentVariable("DOLVAN_STAGE_DIR") + QLatin1Char('/') + name;
}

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
    void shutdownClearsTheToken();

private:
    // Writes the configuration and starts the client as its main does.
    void startClient(const QString& password, const QString& autoLogin = QStringLiteral("1"));
    bool waitForLogin();
    QString storedToken();
    QStringList received(const QString& text) const;
    void copyPlugin(const QString& fromFolder, const QString& objectName);

    QString _previousFolder;
    QTemporaryDir _folder;
    QString _databasePath;
    int _databases = 0;
    std::unique_ptr<NKStandinServerRunner> _server;
    std::unique_ptr<NKClientMainPanel> _panel;
    QStringList _documents;
};

void tst_ClientSession::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(_folder.isValid());
    _previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(_folder.path()));
    // The client's plug-in folders: the stage's login, modules and areas,
    // and the forms this test needs.
    for (const QString& name : {QStringLiteral("DolvanAuthenticate"), QStringLiteral("DolvanModules"),
                                QStringLiteral("DolvanAreas")})
        QVERIFY(QFile::link(stageFolder(name), name));
    QVERIFY(QDir().mkdir(QStringLiteral("DolvanComponents")));
    copyPlugin(QStringLiteral("StandinClientComponents"), QStringLiteral("FormUser"));
    copyPlugin(QStringLiteral("DolvanComponents"), QStringLiteral("FormServerConfig"));
}

void tst_ClientSession::copyPlugin(const QString& fromFolder, const QString& objectName)
{
    const QString fileName = QDir(stageFolder(fromFolder))
                                 .entryList({NKVersion::pluginObject2File(objectName, 0)})
                                 .value(0);
    QVERIFY2(!fileName.isEmpty(), qPrintable(objectName));
    QVERIFY(QFile::copy(stageFolder(fromFolder) + QLatin1Char('/') + fileName,
                        QStringLiteral("DolvanComponents/") + fileName));
}

void tst_ClientSession::cleanupTestCase()
{
    QDir::setCurrent(_previousFolder);
}

void tst_ClientSession::init()
{
    NKServerSettings settings;
    _databasePath = _folder.filePath(QStringLiteral("server-%1.db").arg(++_databases));
    settings.databasePath = _databasePath;
    settings.port = 0;
    settings.hashIterations = NKPasswordHasher::MinimumIterations;
    NKDatabaseSeed seed;
    seed.companyName = Company;
    seed.companyPassword = CompanyPassword;
    seed.administratorPassword = AdminPassword;
    QString error;
    QVERIFY2(NKDatabaseCreator::create(settings, seed, &error), qPrintable(error));
    _server = std::make_unique<NKStandinServerRunner>(settings);
    connect(_server.get(), &NKStandinServerRunner::documentReceived, this,
            [this](const QString& document) { _documents.append(document); });
    QVERIFY2(_server->start(&error), qPrintable(error));
    _documents.clear();
}

void tst_ClientSession::cleanup()
{
    _panel.reset();
    _server.reset();
    QFile::remove(NKClientMainPanel::configurationFileName());
}

void tst_ClientSession::startClient(const QString& password, const QString& autoLogin)
{
    {
        QSettings file(NKClientMainPanel::configurationFileName(), QSettings::IniFormat);
        file.setValue(QStringLiteral("ServerConnection/Host"), QStringLiteral("127.0.0.1"));
        file.setValue(QStringLiteral("ServerConnection/Port"), QString::number(_server->port()));
        file.setValue(QStringLiteral("ServerConnection/Company"), Company);
        file.setValue(QStringLiteral("ServerConnection/CompanyPassword"), CompanyPassword);
        file.setValue(QStringLiteral("ServerConnection/DefaultUser"), QStringLiteral("admin"));
        file.setValue(QStringLiteral("ServerConnection/DefaultPassword"), password);
        file.setValue(QStringLiteral("ServerConnection/AutoLogin"), autoLogin);
    }
    _panel = std::make_unique<NKClientMainPanel>();
    _panel->loadConfiguration(NKClientMainPanel::configurationFileName());
    _panel->loadAuthenticationPlugin(QStringLiteral("DolvanAuthenticate"), QString());
    QVERIFY(_panel->loginObject());
}

bool tst_ClientSession::waitForLogin()
{
    return QTest::qWaitFor([this] { return _panel->isLoggedIn() && _panel->isVisible(); },
                           ReplyTimeoutMs);
}

QStringList tst_ClientSession::received(const QString& text) const
{
    QStringList found;
    for (const QString& document : _documents) {
        if (document.contains(text))
            found.append(document);
    }
    return found;
}

// The token as the server stores it: its SHA-256 digest, empty when cleared.
QString tst_ClientSession::storedToken()
{
    QString stored;
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        database.setDatabaseName(_databasePath);
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral(
                    "SELECT fldAlternativeKey FROM accUser WHERE fldLogin = 'admin'"))
                && query.next())
                stored = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return stored;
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
    QCOMPARE(area->rowCount(), 1);
    QStandardItem* module = area->item(0);
    QCOMPARE(module->text(), QStringLiteral("Administración"));
    QCOMPARE(module->rowCount(), 1);
    QCOMPARE(module->child(0)->text(), QStringLiteral("Usuarios"));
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
    QTest::qWait(200);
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

void tst_ClientSession::shutdownClearsTheToken()
{
    startClient(AdminPassword);
    QVERIFY(waitForLogin());
    QTRY_VERIFY_WITH_TIMEOUT(!storedToken().isEmpty(), ReplyTimeoutMs);
    QVERIFY(_panel->close());
    QVERIFY(!_panel->loginObject());
    QTRY_COMPARE_WITH_TIMEOUT(received(QStringLiteral("fldAlternativeKey")).size(), 2,
                              ReplyTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(storedToken(), QString(), ReplyTimeoutMs);
}

QTEST_MAIN(tst_ClientSession)
#include "tst_clientsession.moc"
