#include "NKCAuthcomBase.h"
#include "NKDatabaseCreator.h"
#include "NKLoginFormWidget.h"
#include "NKLoginHostDriver.h"
#include "NKLoginService.h"
#include "NKStandinServerRunner.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMutex>
#include <QPluginLoader>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// init() seeds these three values into each database and settings() sends them back by default, so
// unchanged settings describe a login that must succeed.
const QString Company = QStringLiteral("Demo");
const QString CompanyPassword = QStringLiteral("Empresa-Clave-1");
const QString AdminPassword = QStringLiteral("Admin-Clave-1");
// Every wait ends on its answer; this only bounds a broken exchange.
constexpr int ReplyTimeoutMs = 10000;

// Messages written while a session runs, from the client and from the
// server's thread.
QMutex capturedMutex;
// Appending and the final search hold capturedMutex; noPasswordReachesTheLog clears the list
// before the handler is installed.
QStringList capturedMessages;

// Qt calls the handler on whichever thread logs, hence the lock. Category and text are joined, so
// "hello" in the category "default" is stored as "default: hello" and one search covers both.
// Nothing is passed on to the previous handler, so these messages are not printed.
void captureMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    QMutexLocker locker(&capturedMutex);
    capturedMessages.append(QString::fromLatin1(context.category) + QLatin1String(": ") + message);
}

} // namespace

// Logging in through the password login plug-in against the stand-in
// server over real TCP, with a driver in the shell's place.
class tst_PasswordLoginSession : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, and init() and cleanup() around each test function and again for
    // each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void rightPasswordLogsIn();
    void wrongPasswordIsRefusedAndAnotherTryIsPossible();
    void newPasswordReplacesTheOldOne_data();
    void newPasswordReplacesTheOldOne();
    void automaticLoginNeedsNoClick();
    void wrongCompanyPasswordOffersNoUsers();
    void failedConnectionOpensTheGroupAndReconnectRecovers();
    void noPasswordReachesTheLog();

private:
    NKLoginHostDriver::Settings settings(const QString& password = AdminPassword) const;
    // Starts the login as the shell does and waits for the negotiation.
    bool startAndNegotiate(const NKLoginHostDriver::Settings& settings);
    // Presses a button that sends Authenticate and waits for the reply.
    bool pressAndWaitForLogin(QAbstractButton* button);
    bool reconnect();
    void pickUser(const QString& login);

    // Looks the widget up again on each call. The name must match an object name in the plug-in's
    // form, and callers use the result without a null check.
    template<typename T>
    T* widget(const char* name) const
    {
        return loginFormWidget<T>(_login, name);
    }

    QString _pluginFile;
    // One folder serves the whole run and collects the databases server-1.db, server-2.db and so
    // on.
    QTemporaryDir _folder;
    // Not reset between tests, so a database name is not used twice in a run.
    int _databases = 0;
    std::unique_ptr<NKStandinServerRunner> _server;
    std::unique_ptr<QPluginLoader> _loader;
    // Root object of the plug-in. Destroying a QPluginLoader does not delete it, so cleanup()
    // does.
    NKCAuthcomBase* _login = nullptr;
    std::unique_ptr<NKLoginHostDriver> _driver;
};

void tst_PasswordLoginSession::initTestCase()
{
    QVERIFY(_folder.isValid());
    // If the variable is unset, this becomes "/DolvanAuthenticate", and the check below prints
    // that folder. A failure here makes Qt Test skip the test functions altogether.
    const QString folder = qEnvironmentVariable("DOLVAN_STAGE_DIR") + QStringLiteral("/DolvanAuthenticate");
    _pluginFile = NKLoginHostDriver::pluginFile(folder, QStringLiteral("PasswordLogin"));
    QVERIFY2(!_pluginFile.isEmpty(), qPrintable("No PasswordLogin in " + folder));
}

void tst_PasswordLoginSession::init()
{
    // A fresh database for every test: password changes stay in their test.
    NKServerSettings serverSettings;
    serverSettings.databasePath = _folder.filePath(QStringLiteral("server-%1.db").arg(++_databases));
    // Port 0 lets the system choose a free port; settings() asks the running server for the real
    // number.
    serverSettings.port = 0;
    // Seeding hashes passwords before each test, so the lowest permitted count keeps the run
    // short.
    serverSettings.hashIterations = NKPasswordHasher::MinimumIterations;
    NKDatabaseSeed seed;
    seed.companyName = Company;
    seed.companyPassword = CompanyPassword;
    seed.administratorPassword = AdminPassword;
    QString error;
    // The database must exist before the server starts, because both work from the same
    // serverSettings.
    QVERIFY2(NKDatabaseCreator::create(serverSettings, seed, &error), qPrintable(error));
    _server = std::make_unique<NKStandinServerRunner>(serverSettings);
    QVERIFY2(_server->start(&error), qPrintable(error));

    _loader = std::make_unique<QPluginLoader>(_pluginFile);
    // The cast gives null both when loading fails and when the root object is of another class.
    _login = qobject_cast<NKCAuthcomBase*>(_loader->instance());
    QVERIFY2(_login, qPrintable(_loader->errorString()));
    _driver = std::make_unique<NKLoginHostDriver>(_login);
}

// Takes things down in reverse order of use: the driver works on the plug-in object, so it goes
// first, and the server stays up until the client side is gone. Deleting the root object also
// makes the next loader's instance() create a new one, so no form contents carry over into the
// next test.
void tst_PasswordLoginSession::cleanup()
{
    _driver.reset();
    delete _login;
    _login = nullptr;
    _loader.reset();
    _server.reset();
}

// Needs a started server, since the port is read from it. Tests alter single fields of the result
// to describe a failing or incomplete login.
NKLoginHostDriver::Settings tst_PasswordLoginSession::settings(const QString& password) const
{
    NKLoginHostDriver::Settings result;
    result.port = QString::number(_server->port());
    result.company = Company;
    result.companyPassword = CompanyPassword;
    result.defaultUser = QStringLiteral("admin");
    result.defaultPassword = password;
    return result;
}

bool tst_PasswordLoginSession::startAndNegotiate(const NKLoginHostDriver::Settings& settings)
{
    // QSignalSpy::wait() counts only signals that arrive after it is called, so this relies on the
    // answer coming through the event loop and not from inside start().
    QSignalSpy negotiated(_driver.get(), &NKLoginHostDriver::negotiated);
    _driver->start(settings);
    return negotiated.wait(ReplyTimeoutMs);
}

// True means only that a reply came, accepted or refused; callers ask isLoggedIn() for the
// outcome. Clicking a disabled button does nothing, so that case ends as false after
// ReplyTimeoutMs.
bool tst_PasswordLoginSession::pressAndWaitForLogin(QAbstractButton* button)
{
    QSignalSpy authenticated(_driver.get(), &NKLoginHostDriver::authenticated);
    button->click();
    return authenticated.wait(ReplyTimeoutMs);
}

// Connects again with whatever the form's fields now hold, which is how tests apply a corrected
// port or company password.
bool tst_PasswordLoginSession::reconnect()
{
    QSignalSpy negotiated(_driver.get(), &NKLoginHostDriver::negotiated);
    widget<QToolButton>("tbtReconnect")->click();
    return negotiated.wait(ReplyTimeoutMs);
}

// A failed check returns from this helper only; the calling test is marked as failed but runs on.
void tst_PasswordLoginSession::pickUser(const QString& login)
{
    auto* users = widget<QTreeView>("tvwUser");
    // The search stops at the first hit, so a size of 1 proves that the user is listed, not that
    // the name is unique.
    const QModelIndexList found =
        users->model()->match(users->model()->index(0, 0), Qt::DisplayRole, login, 1, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // Item views take mouse events on their viewport, and visualRect() is given in viewport
    // coordinates.
    QTest::mouseClick(users->viewport(), Qt::LeftButton, Qt::NoModifier,
                      users->visualRect(found.first()).center());
}

void tst_PasswordLoginSession::rightPasswordLogsIn()
{
    // No user or password is preset, so the test has to pick the one and type the other as a
    // person would.
    NKLoginHostDriver::Settings start = settings(QString());
    start.defaultUser.clear();
    QVERIFY(startAndNegotiate(start));

    // Across these tests state() is 0 after a failed connection, 1 after a negotiation and 2 after
    // an accepted login.
    QCOMPARE(_login->state(), 1);
    QCOMPARE(_login->progress(), 3);
    QCOMPARE(_login->serverVersion(), NKLoginService::serverVersion());
    QCOMPARE(_login->message(), QStringLiteral("Conectado a la empresa 'Demo'"));
    QVERIFY(widget<QPushButton>("pbtOk")->isEnabled());
    QVERIFY(!widget<QGroupBox>("gbxAdvanced")->isVisible());
    const QStandardItemModel* users = _login->dataModel();
    QCOMPARE(users->rowCount(), 1);
    QCOMPARE(users->item(0)->text(), QStringLiteral("admin"));
    // toLongLong() gives 0 for absent or non-numeric data, so this also fails if the role was
    // never filled.
    QVERIFY(users->item(0)->data(Qt::UserRole + 1).toLongLong() > 0);

    pickUser(QStringLiteral("admin"));
    QCOMPARE(_login->login(), QStringLiteral("admin"));
    QTest::keyClicks(widget<QLineEdit>("ledUserPassword"), AdminPassword);
    QVERIFY(pressAndWaitForLogin(widget<QPushButton>("pbtOk")));

    QVERIFY(_driver->isLoggedIn());
    QCOMPARE(_login->state(), 2);
    QVERIFY(_login->progress() >= 4);
    QVERIFY(!widget<QPushButton>("pbtOk")->isEnabled());
}

void tst_PasswordLoginSession::wrongPasswordIsRefusedAndAnotherTryIsPossible()
{
    // The wrong password arrives as the preset one, so OK can be pressed without typing.
    QVERIFY(startAndNegotiate(settings(QStringLiteral("equivocada-1"))));

    QVERIFY(pressAndWaitForLogin(widget<QPushButton>("pbtOk")));
    QVERIFY(!_driver->isLoggedIn());
    // A refusal keeps the negotiated state, which is why the second attempt below needs no
    // reconnect.
    QCOMPARE(_login->state(), 1);
    QCOMPARE(_login->message(), QStringLiteral("El usuario o la contraseña no son correctos"));
    QVERIFY(widget<QPushButton>("pbtOk")->isEnabled());

    widget<QLineEdit>("ledUserPassword")->setText(AdminPassword);
    QVERIFY(pressAndWaitForLogin(widget<QPushButton>("pbtOk")));
    QVERIFY(_driver->isLoggedIn());
    QCOMPARE(_login->state(), 2);
}

void tst_PasswordLoginSession::newPasswordReplacesTheOldOne_data()
{
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<bool>("changed");

    QTest::newRow("accepted") << QStringLiteral("Nueva-Clave-2") << true;
    QTest::newRow("too short for the server") << QStringLiteral("corta") << false;
}

// In both rows the current password is right, so the login succeeds either way and only the change
// differs. With "Nueva-Clave-2" the old password is refused afterwards and the new one accepted;
// with "corta" it is the other way round.
void tst_PasswordLoginSession::newPasswordReplacesTheOldOne()
{
    QFETCH(QString, newPassword);
    QFETCH(bool, changed);
    QVERIFY(startAndNegotiate(settings(QString())));
    pickUser(QStringLiteral("admin"));
    QVERIFY(widget<QPushButton>("pbtChange")->isEnabled());
    // The server's major version is 2 or more, so "Cambiar..." is offered.
    QVERIFY(!widget<QPushButton>("pbtChange")->isHidden());
    widget<QPushButton>("pbtChange")->click();
    widget<QLineEdit>("ledPass")->setText(AdminPassword);
    widget<QLineEdit>("ledNewPass")->setText(newPassword);
    widget<QLineEdit>("ledNewPass2")->setText(newPassword);

    QVERIFY(pressAndWaitForLogin(
        widget<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok)));
    QVERIFY(_driver->isLoggedIn());
    // Comparing with changed also demands that the confirmation is absent when the server turned
    // the new password down.
    QCOMPARE(_driver->lastMessageBox().contains(QStringLiteral("Su contraseña se cambió")), changed);

    // A new connection takes only the password now in force.
    QVERIFY(reconnect());
    // The next attempts go through the plain password field and pbtOk, so the change form is
    // cancelled first.
    widget<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    // The password that must no longer work, or never came into force, is tried first.
    widget<QLineEdit>("ledUserPassword")->setText(changed ? AdminPassword : newPassword);
    QVERIFY(pressAndWaitForLogin(widget<QPushButton>("pbtOk")));
    QVERIFY(!_driver->isLoggedIn());

    QVERIFY(reconnect());
    widget<QLineEdit>("ledUserPassword")->setText(changed ? newPassword : AdminPassword);
    QVERIFY(pressAndWaitForLogin(widget<QPushButton>("pbtOk")));
    QVERIFY(_driver->isLoggedIn());
}

void tst_PasswordLoginSession::automaticLoginNeedsNoClick()
{
    NKLoginHostDriver::Settings start = settings();
    start.autoLogin = QStringLiteral("1");
    // Created before the start because the automatic login may finish while the negotiation is
    // still being waited for. In that case count() is already 1 below, and wait() alone would miss
    // it.
    QSignalSpy authenticated(_driver.get(), &NKLoginHostDriver::authenticated);

    QVERIFY(startAndNegotiate(start));
    QVERIFY(authenticated.count() == 1 || authenticated.wait(ReplyTimeoutMs));

    QCOMPARE(authenticated.first().first().toBool(), true);
    QCOMPARE(_login->state(), 2);
    QVERIFY(!widget<QPushButton>("pbtOk")->isEnabled());
}

void tst_PasswordLoginSession::wrongCompanyPasswordOffersNoUsers()
{
    NKLoginHostDriver::Settings start = settings();
    start.companyPassword = QStringLiteral("no-es-esta");
    // A rejected company still counts as a negotiation: the exchange completes, but with an error
    // message and an empty user list.
    QVERIFY(startAndNegotiate(start));

    QCOMPARE(_login->state(), 1);
    QCOMPARE(_login->message(), QStringLiteral("La empresa o su contraseña no son correctas"));
    QCOMPARE(_login->dataModel()->rowCount(), 0);
    // OK can still be pressed without a listed user, and the attempt gets a proper refusal instead
    // of no answer.
    QVERIFY(pressAndWaitForLogin(widget<QPushButton>("pbtOk")));
    QVERIFY(!_driver->isLoggedIn());

    widget<QLineEdit>("ledCompanyPassword")->setText(CompanyPassword);
    QVERIFY(reconnect());
    QCOMPARE(widget<QTreeView>("tvwUser")->model()->rowCount(), 1);
    QVERIFY(pressAndWaitForLogin(widget<QPushButton>("pbtOk")));
    QVERIFY(_driver->isLoggedIn());
}

void tst_PasswordLoginSession::failedConnectionOpensTheGroupAndReconnectRecovers()
{
    // Borrows a free port from the system and closes it again, so that start points to a port
    // where nothing listens.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    NKLoginHostDriver::Settings start = settings();
    start.port = QString::number(closed.serverPort());
    closed.close();

    // No signal is awaited here: the failure has to be known by the time start() returns, as the
    // next lines check it at once.
    _driver->start(start);
    QCOMPARE(_login->state(), 0);
    QCOMPARE(_login->stateText(), QStringLiteral("Error de conexión. Revise los parámetros."));
    QVERIFY(widget<QGroupBox>("gbxAdvanced")->isVisible());
    QVERIFY(!widget<QPushButton>("pbtOk")->isEnabled());

    widget<QLineEdit>("ledPort")->setText(QString::number(_server->port()));
    QVERIFY(reconnect());
    QCOMPARE(_login->state(), 1);
    QVERIFY(!widget<QGroupBox>("gbxAdvanced")->isVisible());
    QVERIFY(pressAndWaitForLogin(widget<QPushButton>("pbtOk")));
    QVERIFY(_driver->isLoggedIn());
}

void tst_PasswordLoginSession::noPasswordReachesTheLog()
{
    const QString newPassword = QStringLiteral("Nueva-Clave-3");
    // Turns on debug output of the categories, so that messages normally filtered out are searched
    // too.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    capturedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    // The result is kept for later, since a failing QVERIFY here would return with the capturing
    // handler still installed.
    const bool negotiated = startAndNegotiate(settings());
    // Called by name through the meta-object, so a renamed method shows up only at run time, as
    // false.
    QVERIFY(QMetaObject::invokeMethod(_login, "setChangeTab"));
    widget<QLineEdit>("ledPass")->setText(AdminPassword);
    widget<QLineEdit>("ledNewPass")->setText(newPassword);
    widget<QLineEdit>("ledNewPass2")->setText(newPassword);
    const bool answered = pressAndWaitForLogin(
        widget<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok));
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    QVERIFY(negotiated);
    QVERIFY(answered);
    QVERIFY(_driver->isLoggedIn());
    // The server's thread is still running and may be finishing a call into the handler that began
    // before its removal.
    QMutexLocker locker(&capturedMutex);
    // The connection traced both documents, by name only.
    QCOMPARE(capturedMessages.filter(QStringLiteral("contents withheld")).size() >= 2, true);
    // filter() looks for substrings, so a password embedded in a longer message is found as well.
    for (const QString& secret : {AdminPassword, CompanyPassword, newPassword})
        QVERIFY2(capturedMessages.filter(secret).isEmpty(), qPrintable(secret));
}

QTEST_MAIN(tst_PasswordLoginSession)
#include "tst_passwordloginsession.moc"
