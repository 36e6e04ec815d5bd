/*
 * Exercises the login window through its base class and checks the result in its widgets, found by
 * object name, and in the requests it emits, recorded by two signal spies. No socket is opened:
 * the tests play the server by calling setState, setServerVersion and setDataModel themselves. The
 * plug-in file is looked up once, while the window and the spies are made anew for each test and
 * data row. Most tests first run the host's start-up calls, which leave one connection request in
 * the spy, and show the window only where focus, size or visibility matters.
 */
#include "NKCAuthcomBase.h"
#include "NKLoginFormWidget.h"
#include "NKLoginHostDriver.h"
#include "NKTestDocument.h"
#include "NKVersion.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPluginLoader>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

using Document = NKTestDocument;

// Two different texts, so a mix-up of the two passwords shows. Both have 16 characters and fit the
// 20 of the company field and the 30 of the user field, so they come back uncut.
const QString CompanyPassword = QStringLiteral("Empresa#Secreta1");
const QString UserPassword = QStringLiteral("Usuario#Secreto2");

// Messages written while a test runs, whatever their category and level.
QStringList capturedMessages;

// Puts the category in front, as in "dolvan.login: text", so one filter on the list can look for a
// category or for a text. Qt takes a plain function here, which is why the list lives outside the
// class.
void captureMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    capturedMessages.append(QString::fromLatin1(context.category) + QLatin1String(": ") + message);
}

} // namespace

// The password login plug-in, loaded from its staging folder as the host
// loads it and driven the way the host drives it.
class tst_PasswordLogin : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, and init and cleanup around each test function and each of
    // its data rows. A slot ending in _data fills the table for the function of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void metadataNamesTheInterfaceAndTheClass();
    void startsDisconnectedWithTheConfiguredSettings();
    void textsAreThoseOfTheForm_data();
    void textsAreThoseOfTheForm();
    void lineEditsLimitAndHideTheirText_data();
    void lineEditsLimitAndHideTheirText();
    void advancedShowsTheConnectionGroup_data();
    void advancedShowsTheConnectionGroup();
    void advancedButtonTogglesTheGroup();
    void statesEnableOk_data();
    void statesEnableOk();
    void serverVersionOffersThePasswordChange_data();
    void serverVersionOffersThePasswordChange();
    void automaticLoginOnlyForExactlyOne_data();
    void automaticLoginOnlyForExactlyOne();
    void okLogsInWithTheMainPage();
    void enterMovesToThePasswordAndPressesOk();
    void passwordChange_data();
    void passwordChange();
    void changeAndCancelSwitchPages();
    void pickingAUserFillsTheLogin();
    void newUserModelRefreshesTheList();
    void reconnectUsesTheConnectionGroup();
    void exitClosesTheWindow();
    void passwordsNeverReachTheLogNorTheScreen();

private:
    // The host's start-up calls, in the host's order.
    void setUpAsTheHostDoes(const QString& autoLogin = QString());
    void showAndActivate();
    QStandardItemModel* usersModel(const QStringList& logins);

    template<typename T>
    T* widget(const char* name) const
    {
        return loginFormWidget<T>(_login, name);
    }

    // Found once in initTestCase and reused by each init; the members below it are renewed for
    // each test.
    QString _pluginFile;
    QScopedPointer<QPluginLoader> _loader;
    // The plug-in's own instance, seen as the base class. cleanup deletes it, so nothing may keep
    // it beyond one test.
    NKCAuthcomBase* _login = nullptr;
    QScopedPointer<QSignalSpy> _authenticate;
    QScopedPointer<QSignalSpy> _connect;
};

void tst_PasswordLogin::initTestCase()
{
    // An unset variable gives an empty text and so the folder "/DolvanAuthenticate"; the check
    // below then fails and names that folder. A failure here keeps the test functions from
    // running.
    const QString folder = qEnvironmentVariable("DOLVAN_STAGE_DIR") + QStringLiteral("/DolvanAuthenticate");
    _pluginFile = NKLoginHostDriver::pluginFile(folder, QStringLiteral("PasswordLogin"));
    QVERIFY2(!_pluginFile.isEmpty(), qPrintable("No PasswordLogin in " + folder));
}

void tst_PasswordLogin::init()
{
    _loader.reset(new QPluginLoader(_pluginFile));
    QObject* instance = _loader->instance();
    QVERIFY2(instance, qPrintable(_loader->errorString()));
    // Null when the plug-in's object does not derive from the base class, which the next check
    // turns into a failure.
    _login = qobject_cast<NKCAuthcomBase*>(instance);
    QVERIFY(_login);
    // The spies are attached before any start-up call, so the request that connectToServer sends
    // during set-up is recorded too.
    _authenticate.reset(new QSignalSpy(_login, &NKCAuthcomBase::authenticateRequested));
    _connect.reset(new QSignalSpy(_login, &NKCAuthcomBase::connectToServerRequested));
    // The list is shared by the whole program and would otherwise carry over messages from an
    // earlier test.
    capturedMessages.clear();
}

void tst_PasswordLogin::cleanup()
{
    // The spies go first, while the object they listen to still exists.
    _authenticate.reset();
    _connect.reset();
    // The next instance() makes a fresh login window.
    delete _login;
    _login = nullptr;
    _loader.reset();
}

// Follows the order of NKLoginHostDriver::start but leaves out show, so a test that needs a
// visible window calls showAndActivate afterwards. Without an argument no automatic login takes
// place, and setState(1) then sends nothing by itself.
void tst_PasswordLogin::setUpAsTheHostDoes(const QString& autoLogin)
{
    _login->baseSetup();
    _login->uiSetup();
    _login->setClientVersion(NKVersion::dolvanClientVersionSimplified());
    _login->setCompany(QStringLiteral("Demo"));
    _login->setCompanyPassword(CompanyPassword);
    _login->setLogin(QStringLiteral("ana"));
    _login->setPassword(UserPassword);
    _login->setAutoLogin(autoLogin);
    _login->setPort(QStringLiteral("6660"));
    _login->setServer(QStringLiteral("127.0.0.1"));
    // Leaves one entry in _connect. The pack size of 100 and compression of 5 differ on purpose
    // from what a reconnect sends, which reconnectUsesTheConnectionGroup relies on.
    _login->connectToServer(QStringLiteral("127.0.0.1"), QStringLiteral("6660"),
                            QStringLiteral("Demo"), CompanyPassword, QStringLiteral("100"),
                            QStringLiteral("5"));
}

// hasFocus is true only in the active window, and isVisible only when the parents are shown as
// well, so tests that ask for either call this first.
void tst_PasswordLogin::showAndActivate()
{
    _login->show();
    _login->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_login));
}

// Gives each login its row number plus one as key, so "ana" and "beto" get "1" and "2". The model
// has no parent; the callers pass it straight to setDataModel, and the login deletes it when
// another one replaces it.
QStandardItemModel* tst_PasswordLogin::usersModel(const QStringList& logins)
{
    auto* model = new QStandardItemModel;
    for (int row = 0; row < logins.size(); ++row) {
        auto* item = new QStandardItem(logins.at(row));
        item->setData(QString::number(row + 1), Qt::UserRole + 1);
        model->appendRow(item);
    }
    return model;
}

void tst_PasswordLogin::metadataNamesTheInterfaceAndTheClass()
{
    const QJsonObject metaData = _loader->metaData();
    // Compares only the end of the identifier, the interface name and its version, and leaves the
    // prefix free.
    QVERIFY(metaData.value(QStringLiteral("IID")).toString().endsWith(
        QLatin1String("NKCAuthcomBaseInterface/1.0")));
    QCOMPARE(metaData.value(QStringLiteral("className")).toString(), QStringLiteral("PasswordLogin"));
    // While the instance exists, the loader hands out the same object again, so this must be the
    // window that init stored.
    QCOMPARE(_loader->instance(), static_cast<QObject*>(_login));
    QVERIFY(qobject_cast<NKCAuthcomBaseInterface*>(_loader->instance()));
}

void tst_PasswordLogin::startsDisconnectedWithTheConfiguredSettings()
{
    setUpAsTheHostDoes();

    QCOMPARE(_login->state(), 0);
    QCOMPARE(_login->progress(), 0);
    QCOMPARE(_login->clientVersion(), NKVersion::dolvanClientVersionSimplified());
    // No reply has come in, so version, state and message still hold their starting texts,
    // although the connection has already been asked for.
    QCOMPARE(_login->serverVersion(), QStringLiteral("--"));
    QCOMPARE(_login->stateText(), QStringLiteral("Desconectado"));
    QCOMPARE(_login->message(), QStringLiteral("-"));
    QCOMPARE(_login->login(), QStringLiteral("ana"));
    QCOMPARE(_login->server(), QStringLiteral("127.0.0.1"));
    QCOMPARE(_login->port(), QStringLiteral("6660"));
    QCOMPARE(_login->company(), QStringLiteral("Demo"));
    QCOMPARE(_login->companyPassword(), CompanyPassword);
    QCOMPARE(widget<QLineEdit>("ledUserPassword")->text(), UserPassword);
    QCOMPARE(_login->identifierType(), QStringLiteral("AuthcomPassword"));
    QCOMPARE(_login->identifierName(), QStringLiteral("Standard Login"));
    QCOMPARE(_login->variantToString(QVariant(42)), QStringLiteral("42"));

    QCOMPARE(_login->windowTitle(), QStringLiteral("Autenticación"));
    QVERIFY(!_login->windowIcon().isNull());
    // The height without the connection group; with it the window is 555 high.
    QCOMPARE(_login->size(), QSize(700, 443));
    QVERIFY(!widget<QPushButton>("pbtOk")->isEnabled());
    QVERIFY(widget<QPushButton>("pbtOk")->isDefault());
    // Asks isHidden, not isVisible: the window itself is not shown here, so isVisible would be
    // false for each of its widgets and prove nothing.
    QVERIFY(widget<QPushButton>("pbtChange")->isHidden());
    QVERIFY(!widget<QPushButton>("pbtChange")->isEnabled());
    QVERIFY(widget<QGroupBox>("gbxAdvanced")->isHidden());
    QCOMPARE(widget<QStackedWidget>("swdIdentifierType")->currentWidget()->objectName(),
             QStringLiteral("PasswordSHA1"));
    QCOMPARE(widget<QProgressBar>("pbrProgress")->maximum(), 6);
    QVERIFY(widget<QTreeView>("tvwUser")->isHeaderHidden());
    QCOMPARE(widget<QTreeView>("tvwUser")->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(widget<QToolButton>("tbtReconnect")->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    // ReturnByValue picks the overload that returns a pixmap rather than a pointer to one.
    QCOMPARE(widget<QLabel>("label_3")->pixmap(Qt::ReturnByValue).size(), QSize(702, 302));
    QVERIFY(!widget<QLabel>("lblIcon")->pixmap(Qt::ReturnByValue).isNull());
    for (const char* button : {"pbtExit", "pbtAdvanced", "pbtOk"})
        QVERIFY2(!widget<QPushButton>(button)->icon().isNull(), button);
    QVERIFY(!widget<QToolButton>("tbtReconnect")->icon().isNull());

    // The host's connect call went out as one request for the connection.
    QCOMPARE(_connect->count(), 1);
    // The request carries host, port and then the negotiation document, so index 2 is the
    // document.
    const QString negotiation = _connect->at(0).at(2).toString();
    QCOMPARE(Document::elementText(negotiation, QStringLiteral("Company")), QStringLiteral("Demo"));
    QCOMPARE(Document::elementText(negotiation, QStringLiteral("CompanyPassword")), CompanyPassword);
    QCOMPARE(Document::elementText(negotiation, QStringLiteral("ClientVersion")),
             NKVersion::dolvanClientVersionSimplified());
    // Filling in login and password sends no authentication; that waits for state 1.
    QCOMPARE(_authenticate->count(), 0);
}

void tst_PasswordLogin::textsAreThoseOfTheForm_data()
{
    // Each row names a widget, its exact text and the field its label leads to. The & marks the
    // shortcut letter and trailing blanks count, since the raw property is compared. An empty
    // buddy means there is nothing to check.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("buddy");

    QTest::newRow("type") << "lblType1" << "Autenticación:" << "";
    QTest::newRow("user") << "label" << "&Usuario :  " << "ledUser";
    QTest::newRow("password") << "label_2" << "&Password :  " << "ledUserPassword";
    QTest::newRow("change") << "pbtChange" << "Cambiar..." << "";
    QTest::newRow("previous") << "label_7" << "Password Previo:  " << "ledPass";
    QTest::newRow("new") << "label_8" << "Password Nuevo:" << "ledNewPass";
    QTest::newRow("repeat") << "label_13" << "Repetir:" << "ledNewPass2";
    QTest::newRow("client version") << "label_4" << "Ver. Cliente : " << "";
    QTest::newRow("server version") << "label_5" << "Ver. Servidor : " << "";
    QTest::newRow("exit") << "pbtExit" << "&Salir" << "";
    QTest::newRow("advanced") << "pbtAdvanced" << "&Avanzado" << "";
    QTest::newRow("ok") << "pbtOk" << "&Ok" << "";
    QTest::newRow("group") << "gbxAdvanced" << "Dolvan Server" << "";
    QTest::newRow("server") << "label_12" << "Ser&vidor :" << "ledServer";
    QTest::newRow("port") << "label_9" << "Pu&erto :" << "ledPort";
    QTest::newRow("company") << "label_11" << "&Empresa:" << "ledCompany";
    QTest::newRow("company password") << "label_10" << "Pass&word :" << "ledCompanyPassword";
}

void tst_PasswordLogin::textsAreThoseOfTheForm()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, buddy);
    setUpAsTheHostDoes();

    // Looked up as a plain QWidget, because the rows mix labels, buttons and a group box.
    QWidget* found = widget<QWidget>(qPrintable(name));
    // A group box keeps its text under "title", the other kinds under "text"; for gbxAdvanced this
    // reads the title "Dolvan Server". The cast to QLabel below relies on only labels having a
    // buddy in the table.
    const char* property = qobject_cast<QGroupBox*>(found) ? "title" : "text";
    QCOMPARE(found->property(property).toString(), text);
    if (!buddy.isEmpty())
        QCOMPARE(qobject_cast<QLabel*>(found)->buddy(), widget<QLineEdit>(qPrintable(buddy)));
}

void tst_PasswordLogin::lineEditsLimitAndHideTheirText_data()
{
    // The limits also bind the other tests: setText cuts a longer text, so a value meant to come
    // back whole must fit its field, as port "6660" fits the 6 of ledPort.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("password");

    QTest::newRow("user") << "ledUser" << 20 << false;
    QTest::newRow("password") << "ledUserPassword" << 30 << true;
    QTest::newRow("previous password") << "ledPass" << 30 << true;
    QTest::newRow("new password") << "ledNewPass" << 30 << true;
    QTest::newRow("repeated password") << "ledNewPass2" << 30 << true;
    QTest::newRow("server") << "ledServer" << 50 << false;
    QTest::newRow("port") << "ledPort" << 6 << false;
    QTest::newRow("company") << "ledCompany" << 30 << false;
    QTest::newRow("company password") << "ledCompanyPassword" << 20 << true;
}

void tst_PasswordLogin::lineEditsLimitAndHideTheirText()
{
    QFETCH(QString, name);
    QFETCH(int, maxLength);
    QFETCH(bool, password);
    setUpAsTheHostDoes();

    QLineEdit* edit = widget<QLineEdit>(qPrintable(name));
    QCOMPARE(edit->maxLength(), maxLength);
    QCOMPARE(edit->echoMode(), password ? QLineEdit::Password : QLineEdit::Normal);
}

void tst_PasswordLogin::advancedShowsTheConnectionGroup_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("height");

    // The group adds 112 to the height, from 443 to 555, while the width stays at 700.
    QTest::newRow("shown") << true << 555;
    QTest::newRow("hidden") << false << 443;
}

void tst_PasswordLogin::advancedShowsTheConnectionGroup()
{
    QFETCH(bool, visible);
    QFETCH(int, height);
    setUpAsTheHostDoes();
    showAndActivate();

    // Calls the opposite first, so the second call has a real change to make. In the "hidden" row
    // the window first grows to 555 and must then shrink back to 443.
    _login->showAdvanced(!visible);
    _login->showAdvanced(visible);
    QCOMPARE(_login->size(), QSize(700, height));
    QCOMPARE(widget<QGroupBox>("gbxAdvanced")->isVisible(), visible);
    // The host's call leaves the button as the user left it.
    QVERIFY(!widget<QPushButton>("pbtAdvanced")->isChecked());
}

void tst_PasswordLogin::advancedButtonTogglesTheGroup()
{
    setUpAsTheHostDoes();
    showAndActivate();
    QPushButton* advanced = widget<QPushButton>("pbtAdvanced");

    // Unlike the host's showAdvanced, a click also changes the button's checked state, so the
    // first click checks it and shows the group and the second undoes both.
    advanced->click();
    QVERIFY(advanced->isChecked());
    QCOMPARE(_login->size(), QSize(700, 555));
    QVERIFY(widget<QGroupBox>("gbxAdvanced")->isVisible());

    advanced->click();
    QCOMPARE(_login->size(), QSize(700, 443));
    QVERIFY(!widget<QGroupBox>("gbxAdvanced")->isVisible());
}

void tst_PasswordLogin::statesEnableOk_data()
{
    // Each row is a sequence of states given one after the other; Ok is judged after the last one.
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<bool>("okEnabled");

    QTest::newRow("negotiated") << QList<int>{1} << true;
    QTest::newRow("logged in") << QList<int>{1, 2} << false;
    QTest::newRow("dropped") << QList<int>{1, 0} << false;
    // State 7 is stored and reported by state(), yet Ok stays enabled as state 1 left it.
    QTest::newRow("unknown state changes nothing") << QList<int>{1, 7} << true;
    QTest::newRow("refused login keeps Ok") << QList<int>{1, 1} << true;
}

void tst_PasswordLogin::statesEnableOk()
{
    QFETCH(QList<int>, states);
    QFETCH(bool, okEnabled);
    setUpAsTheHostDoes();

    for (int state : states)
        _login->setState(state);
    QCOMPARE(_login->state(), states.last());
    QCOMPARE(widget<QPushButton>("pbtOk")->isEnabled(), okEnabled);
    // State 1 sends nothing here, because the set-up left automatic login off.
    QCOMPARE(_authenticate->count(), 0);
}

void tst_PasswordLogin::serverVersionOffersThePasswordChange_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("offered");

    // The change is offered from 2.0 on, in states 1 and 2 but not in 0. The 10.1 rows need a
    // comparison by number, since as text "10.1" sorts before "2.0". A version that does not begin
    // with a number, such as "--" or "Server 3.0", does not count.
    QTest::newRow("1.9.3 negotiated") << "1.9.3" << 1 << false;
    QTest::newRow("2.0 negotiated") << "2.0" << 1 << true;
    QTest::newRow("10.1 negotiated") << "10.1" << 1 << true;
    QTest::newRow("1.9.3 logged in") << "1.9.3" << 2 << false;
    QTest::newRow("2.0 logged in") << "2.0" << 2 << true;
    QTest::newRow("10.1 logged in") << "10.1" << 2 << true;
    QTest::newRow("no version yet") << "--" << 1 << false;
    QTest::newRow("text before the number") << "Server 3.0" << 1 << false;
    QTest::newRow("2.0 disconnected") << "2.0" << 0 << false;
}

void tst_PasswordLogin::serverVersionOffersThePasswordChange()
{
    QFETCH(QString, version);
    QFETCH(int, state);
    QFETCH(bool, offered);
    setUpAsTheHostDoes();
    showAndActivate();

    // The version is set before the state, the order in which processNegotiation sets them.
    _login->setServerVersion(version);
    _login->setState(state);
    QCOMPARE(widget<QPushButton>("pbtChange")->isVisible(), offered);
    // Offered, not yet usable: a user must be picked from the list first.
    QVERIFY(!widget<QPushButton>("pbtChange")->isEnabled());

    // An older server later on does not take the offer back.
    _login->setServerVersion(QStringLiteral("1.0"));
    // One expected value fits both kinds of row: an offer made for 2.0 stays, and a row without an
    // offer gains none, as 1.0 is too old.
    _login->setState(1);
    QCOMPARE(widget<QPushButton>("pbtChange")->isVisible(), offered);
}

void tst_PasswordLogin::automaticLoginOnlyForExactlyOne_data()
{
    QTest::addColumn<QString>("autoLogin");
    QTest::addColumn<bool>("automatic");

    // Only the exact text "1" counts; a trailing blank or "true" leaves the login to the user.
    QTest::newRow("one") << "1" << true;
    QTest::newRow("one and a blank") << "1 " << false;
    QTest::newRow("true") << "true" << false;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_PasswordLogin::automaticLoginOnlyForExactlyOne()
{
    QFETCH(QString, autoLogin);
    QFETCH(bool, automatic);
    setUpAsTheHostDoes(autoLogin);

    // This call itself sends the request when the login is automatic, so the spy holds it as soon
    // as the call returns.
    _login->setState(1);
    QCOMPARE(_authenticate->count(), automatic ? 1 : 0);
    // With the automatic request on its way Ok is disabled, so the user cannot press it a second
    // time.
    QCOMPARE(widget<QPushButton>("pbtOk")->isEnabled(), !automatic);
    if (automatic) {
        const QString sent = _authenticate->at(0).at(0).toString();
        QCOMPARE(Document::elementText(sent, QStringLiteral("Login")), QStringLiteral("ana"));
        QCOMPARE(Document::elementText(sent, QStringLiteral("Password")), UserPassword);
        // A null and an empty QString compare equal, so this asks only that no new password text
        // is sent.
        QCOMPARE(Document::elementText(sent, QStringLiteral("NewPassword")), QString());
        QCOMPARE(_login->stateText(), QStringLiteral("Autenticando"));
    }
}

void tst_PasswordLogin::okLogsInWithTheMainPage()
{
    setUpAsTheHostDoes();
    // Needed before the click below, since click does nothing on a disabled button and Ok is
    // disabled until state 1.
    _login->setState(1);
    // Both values differ from those of the set-up, so the request can only match if it is read
    // from the fields at the time of the click.
    widget<QLineEdit>("ledUser")->setText(QStringLiteral("beto"));
    widget<QLineEdit>("ledUserPassword")->setText(QStringLiteral("otra clave"));

    widget<QPushButton>("pbtOk")->click();

    QCOMPARE(_authenticate->count(), 1);
    const QString sent = _authenticate->at(0).at(0).toString();
    QCOMPARE(Document::elementText(sent, QStringLiteral("Login")), QStringLiteral("beto"));
    QCOMPARE(Document::elementText(sent, QStringLiteral("Password")), QStringLiteral("otra clave"));
    QCOMPARE(Document::elementText(sent, QStringLiteral("NewPassword")), QString());
    QCOMPARE(Document::elementText(sent, QStringLiteral("IdentifierType")), QStringLiteral("AuthcomPassword"));
    QCOMPARE(_login->stateText(), QStringLiteral("Autenticando"));
}

void tst_PasswordLogin::enterMovesToThePasswordAndPressesOk()
{
    setUpAsTheHostDoes();
    showAndActivate();
    QLineEdit* user = widget<QLineEdit>("ledUser");
    QLineEdit* password = widget<QLineEdit>("ledUserPassword");

    // Before state 1 Ok is disabled, so Return in the password field sends nothing.
    QTest::keyClick(password, Qt::Key_Return);
    QCOMPARE(_authenticate->count(), 0);

    _login->setState(1);
    user->setFocus();
    // Key_Enter is the key of the number pad and Key_Return the main one; the test uses both. In
    // the user field the key only moves the focus on, and the count stays at 0.
    QTest::keyClick(user, Qt::Key_Enter);
    QVERIFY(password->hasFocus());
    QCOMPARE(_authenticate->count(), 0);
    QTest::keyClick(password, Qt::Key_Return);
    QCOMPARE(_authenticate->count(), 1);
}

void tst_PasswordLogin::passwordChange_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QString>("stateText");
    QTest::addColumn<bool>("sent");

    // The first two rows are refused in the window and send nothing, leaving only a state text
    // that gives the reason. In the last row the new passwords are both empty: they agree with
    // each other and differ from "vieja", so the request goes out with an empty NewPassword.
    QTest::newRow("repeated differently") << "vieja" << "nueva1" << "nueva2"
                                          << "Nuevo password no coincide" << false;
    QTest::newRow("same as before") << "vieja" << "vieja" << "vieja"
                                    << "Nuevo password es el mismo al anterior" << false;
    QTest::newRow("changed") << "vieja" << "nueva" << "nueva" << "Autenticando" << true;
    QTest::newRow("both new ones empty") << "vieja" << "" << "" << "Autenticando" << true;
}

void tst_PasswordLogin::passwordChange()
{
    QFETCH(QString, current);
    QFETCH(QString, fresh);
    QFETCH(QString, repeated);
    QFETCH(QString, stateText);
    QFETCH(bool, sent);
    setUpAsTheHostDoes();
    _login->setState(1);
    widget<QLineEdit>("ledPass")->setText(current);
    widget<QLineEdit>("ledNewPass")->setText(fresh);
    widget<QLineEdit>("ledNewPass2")->setText(repeated);

    // This is the Ok of the button box, not pbtOk of the main page. The page with these fields is
    // not brought to the front first, as click only needs an enabled button.
    widget<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok)->click();

    QCOMPARE(_login->stateText(), stateText);
    QCOMPARE(_authenticate->count(), sent ? 1 : 0);
    if (sent) {
        const QString document = _authenticate->at(0).at(0).toString();
        // The login still comes from the main page, while Password carries the text of ledPass and
        // not the password given at set-up.
        QCOMPARE(Document::elementText(document, QStringLiteral("Login")), QStringLiteral("ana"));
        QCOMPARE(Document::elementText(document, QStringLiteral("Password")), current);
        QCOMPARE(Document::elementText(document, QStringLiteral("NewPassword")), fresh);
    }
}

void tst_PasswordLogin::changeAndCancelSwitchPages()
{
    setUpAsTheHostDoes();
    auto* pages = widget<QStackedWidget>("swdIdentifierType");
    QDialogButtonBox* buttons = widget<QDialogButtonBox>("buttonBox");
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));

    // Calls the slot by name. invokeMethod returns false when there is no such slot, so the check
    // also covers its existence.
    QVERIFY(QMetaObject::invokeMethod(_login, "setChangeTab"));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("chgPassword"));
    buttons->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("PasswordSHA1"));

    // The second way to the page is the button, which needs three things: a version from 2.0 on
    // and state 1 to be offered, and a picked user to be enabled. setUser stands in for the click
    // on a row that pickingAUserFillsTheLogin makes with the mouse.
    _login->setServerVersion(QStringLiteral("2.1"));
    _login->setState(1);
    _login->setDataModel(usersModel({QStringLiteral("ana")}));
    QVERIFY(QMetaObject::invokeMethod(_login, "setUser",
                                      Q_ARG(QModelIndex, _login->dataModel()->index(0, 0))));
    widget<QPushButton>("pbtChange")->click();
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("chgPassword"));
}

void tst_PasswordLogin::pickingAUserFillsTheLogin()
{
    setUpAsTheHostDoes();
    showAndActivate();
    _login->setDataModel(usersModel({QStringLiteral("ana"), QStringLiteral("beto")}));
    auto* users = widget<QTreeView>("tvwUser");
    QCOMPARE(users->model(), _login->dataModel());

    // Typing a name by hand does not make the change of password usable.
    QTest::keyClicks(widget<QLineEdit>("ledUser"), QStringLiteral("x"));
    QVERIFY(!widget<QPushButton>("pbtChange")->isEnabled());

    // visualRect gives the place within the viewport, so the click goes to the viewport and not to
    // the tree itself. Row 1 is the second user, "beto", which differs from the "ana" of the
    // set-up.
    const QRect row = users->visualRect(_login->dataModel()->index(1, 0));
    QTest::mouseClick(users->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());

    QCOMPARE(_login->login(), QStringLiteral("beto"));
    // Only the login is filled in by the pick, so the focus goes on to the password field.
    QVERIFY(widget<QLineEdit>("ledUserPassword")->hasFocus());
    QVERIFY(widget<QPushButton>("pbtChange")->isEnabled());
}

void tst_PasswordLogin::newUserModelRefreshesTheList()
{
    setUpAsTheHostDoes();
    _login->setDataModel(usersModel({QStringLiteral("ana")}));
    // A QPointer turns null when its object is deleted. As no event loop runs before the check
    // below, the old model must be gone by the time setDataModel returns.
    QPointer<QStandardItemModel> first = _login->dataModel();

    _login->setDataModel(usersModel({QStringLiteral("beto"), QStringLiteral("carla")}));

    QVERIFY(first.isNull());
    auto* users = widget<QTreeView>("tvwUser");
    QCOMPARE(users->model(), _login->dataModel());
    // Two rows and not three: the new list replaces the old one instead of adding to it.
    QCOMPARE(users->model()->rowCount(), 2);
}

void tst_PasswordLogin::reconnectUsesTheConnectionGroup()
{
    setUpAsTheHostDoes();
    showAndActivate();
    _login->showAdvanced(true);
    widget<QLineEdit>("ledServer")->setText(QStringLiteral("servidor.local"));
    widget<QLineEdit>("ledPort")->setText(QStringLiteral("7001"));
    widget<QLineEdit>("ledCompany")->setText(QStringLiteral("Otra"));
    widget<QLineEdit>("ledCompanyPassword")->setText(QStringLiteral("otra-clave"));
    // Drops the request made during set-up, so the counts below start from 0 and the loop sees
    // only reconnects.
    _connect->clear();

    widget<QToolButton>("tbtReconnect")->click();
    QCOMPARE(_connect->count(), 1);
    // The shortcut presses the button, which reports the click once it is
    // released again.
    QTest::keySequence(_login, QKeySequence(QStringLiteral("Ctrl+R")));
    // Waits with the event loop running until the second request arrives; a plain comparison could
    // come before the button's release.
    QTRY_COMPARE(_connect->count(), 2);
    // Both requests, from the click and from the shortcut, must carry the same values. qAsConst
    // keeps the loop from detaching the spy's list.
    for (const QList<QVariant>& request : qAsConst(*_connect)) {
        QCOMPARE(request.at(0).toString(), QStringLiteral("servidor.local"));
        QCOMPARE(request.at(1).toString(), QStringLiteral("7001"));
        const QString negotiation = request.at(2).toString();
        QCOMPARE(Document::elementText(negotiation, QStringLiteral("Company")), QStringLiteral("Otra"));
        QCOMPARE(Document::elementText(negotiation, QStringLiteral("CompanyPassword")),
                 QStringLiteral("otra-clave"));
        // The pack size and compression that the base holds, not the host's.
        QCOMPARE(Document::elementText(negotiation, QStringLiteral("PackMaxCount")), QStringLiteral("300"));
        // The set-up passed 100 and 5, so 300 and 0 show that the host's values are not reused.
        QCOMPARE(Document::elementText(negotiation, QStringLiteral("CompressionFactor")), QStringLiteral("0"));
    }
}

void tst_PasswordLogin::exitClosesTheWindow()
{
    setUpAsTheHostDoes();
    showAndActivate();

    widget<QPushButton>("pbtExit")->click();

    // The window is only closed, not deleted; it can still be asked here, and cleanup deletes it
    // as usual.
    QVERIFY(!_login->isVisible());
    QCOMPARE(_authenticate->count(), 0);
}

void tst_PasswordLogin::passwordsNeverReachTheLogNorTheScreen()
{
    // Turns on debug output for all categories, so that a message normally filtered out is
    // examined too.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    // Automatic login is on, so setState(1) below sends the first request and the Ok of the
    // password change the second.
    setUpAsTheHostDoes(QStringLiteral("1"));
    showAndActivate();
    _login->showAdvanced(true);
    _login->setState(1);
    widget<QLineEdit>("ledPass")->setText(UserPassword);
    widget<QLineEdit>("ledNewPass")->setText(QStringLiteral("Nueva#Secreta3"));
    // Equal to the new password above and different from the current one; otherwise the change
    // would be refused and not sent.
    widget<QLineEdit>("ledNewPass2")->setText(QStringLiteral("Nueva#Secreta3"));
    widget<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    // Handler and filter rules belong to the whole program, so they are put back before the first
    // check, since a failed check leaves the function at once.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    QCOMPARE(_authenticate->count(), 2);
    // The automatic login was counted in the debug output, without secrets.
    QVERIFY(!capturedMessages.filter(QStringLiteral("dolvan.login")).isEmpty());
    // The check above also shows that the capture worked; with an empty list the searches below
    // would succeed without proving anything.
    const QStringList secrets = {UserPassword, CompanyPassword, QStringLiteral("Nueva#Secreta3")};
    for (const QString& secret : secrets) {
        QVERIFY2(capturedMessages.filter(secret).isEmpty(), qPrintable(secret));
        // displayText is what the field shows on screen, mask characters for a password field.
        // text() would hold the password itself and is not what is tested here.
        for (const QLineEdit* edit : _login->findChildren<QLineEdit*>())
            QVERIFY2(!edit->displayText().contains(secret), qPrintable(edit->objectName()));
        for (const QLabel* label : _login->findChildren<QLabel*>())
            QVERIFY2(!label->text().contains(secret), qPrintable(label->objectName()));
    }
}

// Makes a main function with an application object and runs the slots. The moc file has to be
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_PasswordLogin)
#include "tst_passwordlogin.moc"
