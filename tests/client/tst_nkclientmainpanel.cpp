/*
 * Feeds the client's main window the XML documents that a server would send and reads back its
 * state, its labels and its log. A new panel is built before each test function and data row and
 * destroyed after it, so no login or log line carries over. Login cases go through deliverLogin,
 * which wraps the given elements in an Authenticate document for processRequest; logTexts then
 * returns what the panel reported. The working directory is an empty temporary folder, which
 * decides what a login can find. Greeting, access text, token, icon name and navigation order are
 * tested through static functions, apart from any login.
 */
#include "NKCentralWidget.h"
#include "NKClientMainPanel.h"
#include "NKDiskCache.h"
#include "NKNavigationItems.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

// The main window on its own, without a server: start-up configuration,
// greetings, rights, the login token, server messages routed or dropped,
// the Authenticate reply read into the user's data and access list, and
// the order of the navigation items.
class tst_NKClientMainPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUpCreatesTheConfigurationFile();
    void greetingByTimeOfDay_data();
    void greetingByTimeOfDay();
    void accessTextGrants_data();
    void accessTextGrants();
    void loginTokenIsAnUnsigned64BitNumber();
    void userIconNameStaysInsideTheCache_data();
    void userIconNameStaysInsideTheCache();
    void documentForAnUnknownFormLogsOneLine();
    void documentsThatAreDroppedSilently_data();
    void documentsThatAreDroppedSilently();
    void authenticateReplyFillsUserData();
    void accessListGivesTheRights();
    void pendingAuthorizationsAreCounted_data();
    void pendingAuthorizationsAreCounted();
    void failedReplyKeepsThePreviousLogin();
    void formItemsOrderedByGroupThenTitle();
    void messagesWithoutMessageFormsAreReported();

private:
    // Returns the log lines in row order, each without its first 11 characters.
    QStringList logTexts() const;
    // The elements are placed in the reply as given. Their order matters, since a Component before
    // the Status is treated differently from one after it.
    void deliverLogin(const QString& elements);

    QTemporaryDir _folder;
    QString _previousFolder;
    // Holds a panel only between init and cleanup.
    std::unique_ptr<NKClientMainPanel> _panel;
};

void tst_NKClientMainPanel::initTestCase()
{
    QVERIFY(_folder.isValid());
    // No plug-in folders here: a login loads nothing and says so.
    _previousFolder = QDir::currentPath();
    // The plug-in folders are looked up by relative name, so the working directory must be changed
    // before the first login.
    QVERIFY(QDir::setCurrent(_folder.path()));
}

void tst_NKClientMainPanel::init()
{
    // The configuration is not loaded here; a test that needs it calls loadConfiguration itself.
    _panel = std::make_unique<NKClientMainPanel>();
}

void tst_NKClientMainPanel::cleanup()
{
    // The panel goes before the file, so that anything it might still write while closing is
    // removed too.
    _panel.reset();
    // A test may have created no file; remove then returns false, and the result is ignored.
    QFile::remove(NKClientMainPanel::configurationFileName());
}

QStringList tst_NKClientMainPanel::logTexts() const
{
    QStringList texts;
    const QStandardItemModel* log = _panel->desk()->logModel();
    // The start of each line is cut off so that tests compare only the message. A line of 11
    // characters or fewer would give an empty text.
    for (int row = 0; row < log->rowCount(); ++row)
        texts << log->item(row)->text().mid(11);
    return texts;
}

void tst_NKClientMainPanel::startUpCreatesTheConfigurationFile()
{
    _panel->loadConfiguration(NKClientMainPanel::configurationFileName());
    QSettings file(NKClientMainPanel::configurationFileName(), QSettings::IniFormat);
    // Six keys of ServerConnection and IDComponent of Identification make the seven.
    QCOMPARE(file.allKeys().size(), 7);
    QCOMPARE(file.value(QStringLiteral("ServerConnection/Port")).toString(), QStringLiteral("6660"));
    QCOMPARE(_panel->serverHost(), QStringLiteral("127.0.0.1"));
    QCOMPARE(_panel->company(), QString());
    QCOMPARE(_panel->configPackMaxCount(), 100);
    QVERIFY(!_panel->isSoapEnabled());
    QCOMPARE(_panel->hawkId(), QString());
    // The key is a fixed text followed by the company, so an empty company gives the fixed text
    // alone and different companies give different keys.
    QCOMPARE(NKClientMainPanel::runGuardKey(_panel->company()), QStringLiteral("__YkwcfzAyc__"));
    QCOMPARE(NKClientMainPanel::runGuardKey(QStringLiteral("Demo")),
             QStringLiteral("__YkwcfzAyc__Demo"));
}

void tst_NKClientMainPanel::greetingByTimeOfDay_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("greeting");
    const QString night = QStringLiteral("Buenas noches ana !");
    const QString morning = QStringLiteral("Buenos días ana !");
    const QString afternoon = QStringLiteral("Buenas tardes ana !");
    // The rows stand on both sides of each limit: night runs from 19:00 until just before 02:00,
    // morning until just before 12:00 and afternoon until just before 19:00.
    QTest::newRow("00:00") << QTime(0, 0) << night;
    QTest::newRow("01:59") << QTime(1, 59) << night;
    QTest::newRow("02:00") << QTime(2, 0) << morning;
    QTest::newRow("11:59:59") << QTime(11, 59, 59) << morning;
    QTest::newRow("12:00") << QTime(12, 0) << afternoon;
    QTest::newRow("18:59:59") << QTime(18, 59, 59) << afternoon;
    QTest::newRow("19:00") << QTime(19, 0) << night;
    // Half a second before midnight: the limits must leave no gap for times with milliseconds.
    QTest::newRow("23:59:59.5") << QTime(23, 59, 59, 500) << night;
}

void tst_NKClientMainPanel::greetingByTimeOfDay()
{
    QFETCH(QTime, time);
    QFETCH(QString, greeting);
    // The time is passed in, so the result does not depend on when the test runs.
    QCOMPARE(NKClientMainPanel::greetingText(time, QStringLiteral("ana")), greeting);
}

void tst_NKClientMainPanel::accessTextGrants_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("granted");
    QTest::newRow("1") << QStringLiteral("1") << true;
    // Blanks around the number are accepted, and any of the tried numbers other than 0 grants,
    // negative ones too.
    QTest::newRow("-1 with blanks") << QStringLiteral(" -1 ") << true;
    QTest::newRow("2") << QStringLiteral("2") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("letter") << QStringLiteral("a") << false;
    // Text that is not entirely a number gives no access, even when it begins with 1.
    QTest::newRow("number then letter") << QStringLiteral("1a") << false;
}

void tst_NKClientMainPanel::accessTextGrants()
{
    QFETCH(QString, text);
    QFETCH(bool, granted);
    QStringList access;
    // Twelve empty entries make 0 to 11 the valid indexes; only entry 3 gets the text under test.
    for (int i = 0; i < 12; ++i)
        access << QString();
    access[3] = text;
    QCOMPARE(NKClientMainPanel::accessGranted(access, 3), granted);
    // Index 12 is one past the end. A list that is too short must mean no access, not a read
    // outside it.
    QVERIFY(!NKClientMainPanel::accessGranted(access, 12));
}

void tst_NKClientMainPanel::loginTokenIsAnUnsigned64BitNumber()
{
    // A set drops duplicates, so its final size shows whether a token was drawn twice.
    QSet<QString> tokens;
    for (int i = 0; i < 200; ++i) {
        const QString token = NKClientMainPanel::drawLoginToken();
        // Plain decimal without sign or leading zeros, at most 20 digits: the largest 64-bit
        // value, 18446744073709551615, has exactly 20.
        QVERIFY2(QRegularExpression(QStringLiteral("^(0|[1-9][0-9]{0,19})$")).match(token).hasMatch(),
                 qPrintable(token));
        bool ok = false;
        token.toULongLong(&ok);
        // The pattern still lets through 20-digit numbers that are too large, such as
        // 99999999999999999999; the conversion fails for those.
        QVERIFY(ok);
        tokens.insert(token);
    }
    // With 64-bit values a repeat within 200 draws is practically impossible, so one would point
    // to a poor random source.
    QCOMPARE(tokens.size(), 200);
}

void tst_NKClientMainPanel::userIconNameStaysInsideTheCache_data()
{
    QTest::addColumn<QString>("login");
    QTest::newRow("plain") << QStringLiteral("ana");
    QTest::newRow("blanks") << QStringLiteral("  ana   maría ");
    QTest::newRow("climbing") << QStringLiteral("../../etc/passwd");
    QTest::newRow("backslashes") << QStringLiteral("..\\..\\x");
    QTest::newRow("underscore") << QStringLiteral("ana_perez");
    // No separator here, but used unencoded as a file name it would mean the parent folder.
    QTest::newRow("dots") << QStringLiteral("..");
}

void tst_NKClientMainPanel::userIconNameStaysInsideTheCache()
{
    QFETCH(QString, login);
    const QString name = NKClientMainPanel::userIconCacheName(login);
    // Dots, slashes, backslashes, underscores and blanks are all outside this pattern, so each has
    // to appear percent-encoded.
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9%-]+$")).match(name).hasMatch(),
             qPrintable(name));
    // The encoding can be undone, so two logins share a name only if they are equal once
    // simplified: "  ana   maría " decodes to "ana maría".
    QCOMPARE(QByteArray::fromPercentEncoding(name.toLatin1()), login.simplified().toUtf8());

    const QString base = _folder.filePath(QStringLiteral("cache-base"));
    QVERIFY(QDir().mkpath(base));
    // The name is also used for a real write and read, not only checked for its form.
    QVERIFY(NKDiskCache::setFileContents(base, QStringLiteral("User"), name, "picture"));
    QCOMPARE(NKDiskCache::fileContents(base, QStringLiteral("User"), name), QByteArray("picture"));
    // Looks directly in the folder where the cache should have put the file; a name that climbed
    // out would leave it empty.
    const QStringList files = QDir(base + QStringLiteral("/Cache/User")).entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    // The rows share this base folder. A file left by one row would satisfy the check of the next.
    QDir(base).removeRecursively();
}

void tst_NKClientMainPanel::documentForAnUnknownFormLogsOneLine()
{
    // A well-formed request with the right object type, but for a form that is not loaded.
    _panel->processRequest(QStringLiteral(
        "<?xml version=\"1.0\"?><ActionRequest ObjectType=\"Component\" ObjectName=\"FormGhost\">"
        "<RowData/></ActionRequest>"));
    QCOMPARE(logTexts(),
             QStringList{QStringLiteral("No se encontró el componente 'FormGhost' referido por el "
                                        "servidor")});
    // This report has its own colour, different from the one for missing message forms in the last
    // test.
    QCOMPARE(_panel->desk()->logModel()->item(0)->foreground().color(), QColor(104, 72, 101));
}

void tst_NKClientMainPanel::documentsThatAreDroppedSilently_data()
{
    QTest::addColumn<QString>("document");
    // The type is compared with regard to case: "component" is not "Component", so the same form
    // name causes no log line here.
    QTest::newRow("object type in small letters")
        << QStringLiteral("<ActionRequest ObjectType=\"component\" ObjectName=\"FormGhost\"/>");
    QTest::newRow("no object type") << QStringLiteral("<ActionRequest ObjectName=\"FormGhost\"/>");
    QTest::newRow("keep-alive") << QStringLiteral("<?xml version=\"1.0\"?><KeepAlive/>");
    // Status 1 counts as a login only inside an Authenticate document; under another root it must
    // change nothing.
    QTest::newRow("unknown root") << QStringLiteral("<Whatever><Status>1</Status></Whatever>");
    QTest::newRow("empty") << QString();
    QTest::newRow("not xml") << QStringLiteral("<<<>");
    // Names a file, a folder and contents, yet no file may appear: the directory listings before
    // and after are compared.
    QTest::newRow("update file")
        << QStringLiteral("<UpdateFile><Status>1</Status><Name>evil.sh</Name>"
                          "<RelativePath>../..</RelativePath><Contents>cm0gLXJmIC8=</Contents>"
                          "</UpdateFile>");
    QTest::newRow("update end")
        << QStringLiteral("<UpdateEnd><Status>1</Status><Message>Listo</Message></UpdateEnd>");
}

void tst_NKClientMainPanel::documentsThatAreDroppedSilently()
{
    QFETCH(QString, document);
    // Taken before the document is processed, as the reference for the listing afterwards.
    const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    _panel->processRequest(document);
    // The panel is new for each row, so an empty log means that this document wrote nothing.
    QCOMPARE(logTexts(), QStringList());
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(!_panel->isLoggedIn());
}

void tst_NKClientMainPanel::deliverLogin(const QString& elements)
{
    // The texts are not escaped, so a test can also pass elements that break the XML, as the "cut
    // short" row does.
    _panel->processRequest(QStringLiteral("<?xml version=\"1.0\"?><Authenticate>") + elements
                           + QStringLiteral("</Authenticate>"));
}

void tst_NKClientMainPanel::authenticateReplyFillsUserData()
{
    // The zeros for warehouse and price list and the gap in the warehouse list are deliberate;
    // each has its own check below.
    deliverLogin(QStringLiteral(
        "<Status>1</Status><UserType>2</UserType><UserKey>7</UserKey>"
        "<UserWarehouse>0</UserWarehouse><UserWarehouses>3,5,,7</UserWarehouses>"
        "<UserSalesPlace>4</UserSalesPlace><UserPriceList>0</UserPriceList>"
        "<UserSeller>12</UserSeller><UserPettyCash>9</UserPettyCash>"
        "<UnreadMessages>2</UnreadMessages>"));
    QVERIFY(_panel->isLoggedIn());
    QCOMPARE(_panel->userType(), 2);
    QCOMPARE(_panel->userKey(), QStringLiteral("7"));
    // A key of 0 stands for none and is returned as empty text, as with the price list below.
    QCOMPARE(_panel->userWarehouse(), QString());
    // The empty place between the commas is kept, so "3,5,,7" gives four entries.
    QCOMPARE(_panel->userWarehouses(), (QStringList{"3", "5", "", "7"}));
    QCOMPARE(_panel->userSalesPlace(), QStringLiteral("4"));
    QCOMPARE(_panel->userPriceList(), QString());
    QCOMPARE(_panel->userSeller(), QStringLiteral("12"));
    QCOMPARE(_panel->userPettyCash(), QStringLiteral("9"));
    QCOMPARE(_panel->desk()->lblMessages->text(), QStringLiteral("2 Mensajes nuevos"));
    // The panel is never shown by the test itself; the successful reply does it.
    QVERIFY(_panel->isVisible());
    QVERIFY(_panel->windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(!_panel->sessionToken().isEmpty());
    // Nothing to load here: each missing folder and form is told in the log.
    const QStringList log = logTexts();
    QVERIFY(log.contains(QStringLiteral("No se encontró el directorio de Módulos : 'DolvanModules'")));
    QVERIFY(log.contains(
        QStringLiteral("No se encontró el directorio de Componentes : 'DolvanComponents'")));
    QVERIFY(log.contains(QStringLiteral("No se encontró el directorio de Reportes : 'DolvanReports'")));
    // The greeting is the last line of a login. "Buen" begins both "Buenos" and "Buenas", so the
    // check holds at any hour.
    QVERIFY(log.last().startsWith(QStringLiteral("Buen")));

    // A second login on the same panel, with a list made only of blanks: it gives no entries, not
    // one empty entry.
    deliverLogin(QStringLiteral("<Status>1</Status><UserWarehouses>  </UserWarehouses>"));
    QCOMPARE(_panel->userWarehouses(), QStringList());
    // The second reply has no UserSeller, and the value from the first stays. User data is not
    // reset by a login, unlike the access list.
    QCOMPARE(_panel->userSeller(), QStringLiteral("12"));
}

void tst_NKClientMainPanel::accessListGivesTheRights()
{
    // The order is part of the test: FormEarly comes before the Status, and FormY comes twice with
    // opposite rights. The element Other is not known and must not disturb the record.
    deliverLogin(QStringLiteral(
        "<Component><Name>FormEarly</Name><Module>ModuleA</Module><Read>1</Read></Component>"
        "<Status>1</Status>"
        "<Component><Name>FormX</Name><Module>ModuleA</Module><ReadOnlyFields>fldA,fldB"
        "</ReadOnlyFields><Read>1</Read><Write>0</Write><Disable>1</Disable><Key>31</Key>"
        "<Other>9</Other></Component>"
        "<Component><Name>FormY</Name><Module>ModuleA</Module><Read>0</Read><Write>1</Write>"
        "</Component>"
        "<Component><Name>FormY</Name><Module>ModuleA</Module><Read>1</Read><Write>0</Write>"
        "</Component>"));
    const QString x = QStringLiteral("FormX");
    QVERIFY(_panel->hasReadAccess(x));
    // The record says nothing about printing or exporting; both come with Read.
    QVERIFY(_panel->hasPrintAccess(x));
    QVERIFY(_panel->hasExportAccess(x));
    // Disable is granted by its own element, even though Write is 0.
    QVERIFY(_panel->hasDisableAccess(x));
    // Write is 0, and with it adding, copying, deleting, editing and scheduling are all refused.
    QVERIFY(!_panel->hasAddAccess(x));
    QVERIFY(!_panel->hasCopyAccess(x));
    QVERIFY(!_panel->hasDeleteAccess(x));
    QVERIFY(!_panel->hasEditAccess(x));
    QVERIFY(!_panel->hasScheduleAccess(x));
    QCOMPARE(_panel->readOnlyFields(x), QStringLiteral("fldA,fldB"));

    // The later record of a name replaces the earlier; the module lists both.
    QVERIFY(_panel->hasReadAccess(QStringLiteral("FormY")));
    // The records are not merged: the first gave Write, but only the rights of the second count.
    QVERIFY(!_panel->hasEditAccess(QStringLiteral("FormY")));
    // FormEarly belongs to the same module and is missing here, so the module list is cleared
    // along with the rights.
    QCOMPARE(_panel->moduleComponents(QStringLiteral("ModuleA")),
             (QStringList{"FormX", "FormY", "FormY"}));

    // A record before the successful status is cleared with the old login.
    for (const QString& unknown : {QStringLiteral("FormEarly"), QStringLiteral("FormNone")}) {
        // A cleared name and one that never arrived behave alike: no rights, an empty field list
        // and no error.
        QVERIFY(!_panel->hasReadAccess(unknown));
        QVERIFY(!_panel->hasAddAccess(unknown));
        QVERIFY(!_panel->hasCopyAccess(unknown));
        QVERIFY(!_panel->hasDeleteAccess(unknown));
        QVERIFY(!_panel->hasDisableAccess(unknown));
        QVERIFY(!_panel->hasEditAccess(unknown));
        QVERIFY(!_panel->hasPrintAccess(unknown));
        QVERIFY(!_panel->hasScheduleAccess(unknown));
        QVERIFY(!_panel->hasExportAccess(unknown));
        QCOMPARE(_panel->readOnlyFields(unknown), QString());
    }
}

void tst_NKClientMainPanel::pendingAuthorizationsAreCounted_data()
{
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("label");
    QTest::newRow("three") << QStringLiteral("<Record>1|2|A</Record><Record>3|4|B</Record>"
                                             "<Record>5|6|C</Record>")
                           << QStringLiteral("- 3 Solictudes de autorización");
    QTest::newRow("one") << QStringLiteral("<Record>1|2|A</Record>")
                         << QStringLiteral("- 1 Solictud de autorización");
    // Requests are counted by the last part of the record, so two records ending in A are one
    // request. The label then takes the singular.
    QTest::newRow("same key twice") << QStringLiteral("<Record>1|2|A</Record><Record>3|4|A</Record>")
                                    << QStringLiteral("- 1 Solictud de autorización");
    // A record without bars is still counted as one request.
    QTest::newRow("no separator") << QStringLiteral("<Record>15</Record>")
                                  << QStringLiteral("- 1 Solictud de autorización");
    // The second record is never closed, which makes the document invalid from there on. What was
    // read before the error still counts.
    QTest::newRow("cut short") << QStringLiteral("<Record>1|2|A</Record><Record>3|4")
                               << QStringLiteral("- 1 Solictud de autorización");
}

void tst_NKClientMainPanel::pendingAuthorizationsAreCounted()
{
    QFETCH(QString, records);
    QFETCH(QString, label);
    // The Status comes first, so the records are read after the login has been accepted.
    deliverLogin(QStringLiteral("<Status>1</Status><Authorization>") + records
                 + QStringLiteral("</Authorization>"));
    QCOMPARE(_panel->desk()->lblAuthorizationRequests->text(), label);
}

void tst_NKClientMainPanel::failedReplyKeepsThePreviousLogin()
{
    deliverLogin(QStringLiteral("<Status>1</Status><UserKey>7</UserKey><Component><Name>FormX"
                                "</Name><Module>ModuleA</Module><Read>1</Read></Component>"));
    // Kept for the comparison after the failed reply.
    const QString token = _panel->sessionToken();
    deliverLogin(QStringLiteral("<Status>0</Status><UserKey>8</UserKey>"
                                "<Message>El usuario o la contraseña no son correctos</Message>"));
    // A failed reply ends the logged-in state and hides the window that the first login had shown.
    QVERIFY(!_panel->isLoggedIn());
    QVERIFY(!_panel->isVisible());
    // The user data of a failed reply is still read: the key changes from 7 to 8, while the rights
    // and the session token remain those of the earlier login.
    QCOMPARE(_panel->userKey(), QStringLiteral("8"));
    QVERIFY(_panel->hasReadAccess(QStringLiteral("FormX")));
    QCOMPARE(_panel->sessionToken(), token);
}

void tst_NKClientMainPanel::formItemsOrderedByGroupThenTitle()
{
    // Lives on the stack and owns the items inserted below it, so they are deleted at the end of
    // the test.
    QStandardItem module(QStringLiteral("Ventas"));
    // A process, a register, two transactions in descending order and a parameter.
    NKNavigationItems::insertFormItem(&module,
                                      NKNavigationItems::formItem("Cierre", "FormClose",
                                                                  NKNavigationItems::groupOf(4)));
    NKNavigationItems::insertFormItem(&module,
                                      NKNavigationItems::formItem("Clientes", "FormClient",
                                                                  NKNavigationItems::groupOf(2)));
    NKNavigationItems::insertFormItem(&module,
                                      NKNavigationItems::formItem("Pedidos", "FormOrder",
                                                                  NKNavigationItems::groupOf(3)));
    NKNavigationItems::insertFormItem(&module,
                                      NKNavigationItems::formItem("Facturas", "FormInvoice",
                                                                  NKNavigationItems::groupOf(3)));
    NKNavigationItems::insertFormItem(&module,
                                      NKNavigationItems::formItem("Monedas", "FormCurrency",
                                                                  NKNavigationItems::groupOf(5)));
    // Each entry joins title and group, for example "Facturas/2", so one comparison covers the
    // order and the group numbers.
    QStringList order;
    for (int i = 0; i < module.rowCount(); ++i)
        order << module.child(i)->text() + QLatin1Char('/')
                     + module.child(i)->data(NKNavigationItems::GroupRole).toString();
    // The types 2, 3, 5 and 4 map to the groups 1, 2, 3 and 4. The group decides first: "Cierre"
    // precedes "Clientes" by title and was inserted first, yet it ends last. Within group 2 the
    // title decides, so "Facturas" moves ahead of "Pedidos".
    QCOMPARE(order, (QStringList{"Clientes/1", "Facturas/2", "Pedidos/2", "Monedas/3", "Cierre/4"}));
    // Row 1 is "Facturas": its form name has to travel with the title when items are placed in
    // between.
    QCOMPARE(module.child(1)->data(NKNavigationItems::NameRole).toString(),
             QStringLiteral("FormInvoice"));
    QCOMPARE(module.child(1)->toolTip(), QStringLiteral("Transacción"));
    // Values on both sides of the range 2 to 5 have no group of their own and give 0.
    for (int type : {0, 1, 6})
        QCOMPARE(NKNavigationItems::groupOf(type), 0);
}

void tst_NKClientMainPanel::messagesWithoutMessageFormsAreReported()
{
    _panel->desk()->setMessageCount(3, QString());
    // The button and the request for a single message are two separate ways to the message forms;
    // each must report the missing component, hence two equal lines.
    _panel->desk()->pbtMessages->click();
    _panel->desk()->loadMessageRequested(QStringLiteral("501"));
    const QString missing = QStringLiteral("No se encontró componente de mensajería");
    QCOMPARE(logTexts(), (QStringList{missing, missing}));
    QCOMPARE(_panel->desk()->logModel()->item(0)->foreground().color(), QColor(143, 62, 81));
    // With no form to show, the messages window must stay closed.
    QVERIFY(!_panel->desk()->messagesWindow()->isVisible());
}

// The panel is a widget and needs a QApplication before init runs; the main supplied here creates
// one when built with the widgets module.
QTEST_MAIN(tst_NKClientMainPanel)
#include "tst_nkclientmainpanel.moc"
