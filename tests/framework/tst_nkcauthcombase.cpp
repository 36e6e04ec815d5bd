/*
 * Tests the authentication base class through a minimal subclass that is created and set up anew
 * for each test. The request documents are compared with stored golden files or taken apart
 * element by element, and the emitted signals must carry the same documents as the builder methods
 * return. The remaining tests cover the cached user picture's hash, the default settings, and who
 * owns and deletes the user model. The picture tests write real files beside the test executable,
 * so cleanup removes them again.
 */
#include "NKCAuthcomBase.h"
#include "NKClientAddress.h"
#include "NKDiskCache.h"
#include "NKTestDocument.h"
#include "NKVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {

using Document = NKTestDocument;

// The smallest authentication plug-in: what the base asks of it, nothing more.
class NKTestAuthcom : public NKCAuthcomBase
{
public:
    int progress() override { return 0; }
    int state() override { return 0; }
    QString clientVersion() override { return _clientVersion; }
    QString company() override { return QString(); }
    QString companyPassword() override { return QString(); }
    QString login() override { return QString(); }
    QString identifierName() override { return QStringLiteral("Test Login"); }
    QString identifierType() override { return QStringLiteral("AuthcomPassword"); }
    QString port() override { return QString(); }
    QString variantToString(const QVariant& value) override { return value.toString(); }
    QString server() override { return QString(); }
    QString serverVersion() override { return QString(); }
    QString stateText() override { return QString(); }
    QString message() override { return QString(); }
    void uiSetup() override {}
    // The client version is the one value this class remembers. The other setters here drop their
    // argument, and their getters return constants, so nothing a test sets through them can be
    // read back.
    void setClientVersion(const QString& version) override { _clientVersion = version; }
    void setCompany(const QString&) override {}
    void setCompanyPassword(const QString&) override {}
    void setLogin(const QString&) override {}
    void setPort(const QString&) override {}
    void setProgress(int) override {}
    void setServer(const QString&) override {}
    void setServerVersion(const QString&) override {}
    void setState(int) override {}
    void setStateText(const QString&) override {}
    void setMessage(const QString&) override {}
    void setPassword(const QString&) override {}
    void setAutoLogin(const QString&) override {}

private:
    QString _clientVersion;
};

// Reads a golden document from the Qt resources compiled into the test. A file that cannot be
// opened gives an empty string, which the callers check for first, so that a missing resource is
// not mistaken for a wrong document.
QString golden(const QString& name)
{
    QFile file(QStringLiteral(":/golden/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Shared by the test that stores a picture and by the cleanup that deletes it; both must use the
// same folder.
const QString IconFolder = QStringLiteral("User");

} // namespace

class tst_NKCAuthcomBase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void negotiationDocumentIsTheGoldenOne();
    void authenticationDocumentIsTheGoldenOne();
    void passwordsTravelAsTyped_data();
    void passwordsTravelAsTyped();
    void iconHashNamesThePictureCachedForTheLogin_data();
    void iconHashNamesThePictureCachedForTheLogin();
    void requestsGoOutThroughTheSignals();
    void setupGivesTheDefaultsAndAnEmptyUserModel();
    void newUserModelReplacesTheOldOne();
    void sameUserModelAgainStaysAlive();

private:
    // The base class has to look for pictures under this same directory, or the hash test would
    // find none.
    QString cacheBase() const { return QCoreApplication::applicationDirPath(); }
    void removeCachedPicture(const QString& login);

    QScopedPointer<NKTestAuthcom> _authcom;
};

void tst_NKCAuthcomBase::init()
{
    _authcom.reset(new NKTestAuthcom);
    _authcom->baseSetup();
    // Must come after the object exists and before a document is built, since init is the only
    // place where the tests set a version.
    _authcom->setClientVersion(QStringLiteral("2.1.0"));
}

// Qt Test runs this after each data row as well as after each plain test, even a failed one. The
// icon test needs that: its rows begin by expecting that no picture is cached.
void tst_NKCAuthcomBase::cleanup()
{
    removeCachedPicture(QStringLiteral("tst-authcom-icon"));
    _authcom.reset();
}

void tst_NKCAuthcomBase::removeCachedPicture(const QString& login)
{
    // Cached files are matched as the login, an underscore and anything after it, so the part of
    // the name that follows the login need not be known here.
    QDir folder(cacheBase() + QStringLiteral("/Cache/") + IconFolder);
    const QStringList files = folder.entryList({login + QStringLiteral("_*")}, QDir::Files);
    for (const QString& file : files)
        folder.remove(file);
}

void tst_NKCAuthcomBase::negotiationDocumentIsTheGoldenOne()
{
    const NKClientAddress address = NKClientAddress::ofThisMachine();
    // The hardware address, the network addresses and the operating system differ between
    // machines, so the golden file holds placeholders that are filled in with this machine's
    // values.
    const QString expected = golden(QStringLiteral("NegotiateConnection.xml"))
                                 .replace(QStringLiteral("@ClientMAC@"), address.hardwareAddress())
                                 .replace(QStringLiteral("@ClientIP@"), address.addresses())
                                 .replace(QStringLiteral("@OperatingSystem@"),
                                          NKVersion::operatingSystemLiteral());
    QVERIFY(!expected.isEmpty());

    // The ampersand, the accent and the angle brackets make the comparison cover escaping and
    // encoding as well as structure.
    QCOMPARE(_authcom->connectToServerXML(QStringLiteral("Pérez & Hijos"),
                                          QStringLiteral("cl<ave>"), QStringLiteral("100"),
                                          QStringLiteral("5")),
             expected);
}

void tst_NKCAuthcomBase::authenticationDocumentIsTheGoldenOne()
{
    const QString expected = golden(QStringLiteral("Authenticate.xml"));
    QVERIFY(!expected.isEmpty());

    // No placeholder is filled in here, so the document must not depend on the machine. The login
    // is one for which these tests cache no picture, because a cached one would put a hash into
    // the document.
    QCOMPARE(_authcom->authenticateXML(QStringLiteral("tst-authcom-golden"),
                                       QStringLiteral("vieja&\"<1>"), QStringLiteral("nueva")),
             expected);
}

void tst_NKCAuthcomBase::passwordsTravelAsTyped_data()
{
    QTest::addColumn<QString>("password");

    QTest::newRow("plain") << QStringLiteral("secreto");
    // Unescaped, this password would close its own element and open a second Login.
    QTest::newRow("markup") << QStringLiteral("</Password><Login>x");
    QTest::newRow("quotes and ampersand") << QStringLiteral("a'b\"c&d");
    // Leading and trailing blanks are part of a password, unlike those of a login, which the icon
    // test expects to be ignored.
    QTest::newRow("blanks kept") << QStringLiteral("  dos espacios  ");
    QTest::newRow("accents") << QStringLiteral("contraseña€");
}

void tst_NKCAuthcomBase::passwordsTravelAsTyped()
{
    QFETCH(QString, password);

    // The same text goes in as old and new password, so one row checks both elements.
    const QString authentication =
        _authcom->authenticateXML(QStringLiteral("ana"), password, password);
    QCOMPARE(Document::elementText(authentication, QStringLiteral("Password")), password);
    QCOMPARE(Document::elementText(authentication, QStringLiteral("NewPassword")), password);
    QCOMPARE(Document::elementText(authentication, QStringLiteral("Login")), QStringLiteral("ana"));

    const QString negotiation = _authcom->connectToServerXML(
        QStringLiteral("Demo"), password, QStringLiteral("100"), QStringLiteral("5"));
    QCOMPARE(Document::elementText(negotiation, QStringLiteral("CompanyPassword")), password);
    QCOMPARE(Document::elementText(negotiation, QStringLiteral("Company")), QStringLiteral("Demo"));
}

void tst_NKCAuthcomBase::iconHashNamesThePictureCachedForTheLogin_data()
{
    QTest::addColumn<QString>("typedLogin");

    QTest::newRow("as cached") << QStringLiteral("tst-authcom-icon");
    // The picture is stored under the bare login, so this row passes only if the blanks around the
    // typed one are dropped before the cache is searched.
    QTest::newRow("blanks around") << QStringLiteral("  tst-authcom-icon ");
}

void tst_NKCAuthcomBase::iconHashNamesThePictureCachedForTheLogin()
{
    QFETCH(QString, typedLogin);
    const QString login = QStringLiteral("tst-authcom-icon");

    // Taken before the picture is stored, this shows that the hash below comes from the file
    // written here.
    QCOMPARE(Document::elementText(_authcom->authenticateXML(typedLogin, QString(), QString()),
                         QStringLiteral("IconHash")),
             QString(""));

    QVERIFY(NKDiskCache::setFileContents(cacheBase(), IconFolder, login, "picture bytes"));
    // The expected hash belongs to the exact bytes stored above; other bytes need another value.
    QCOMPARE(Document::elementText(_authcom->authenticateXML(typedLogin, QString(), QString()),
                         QStringLiteral("IconHash")),
             QStringLiteral("aNVRL5YMAadSIFf/AvWtQWNakfA="));
    // Another user's picture is not this one's.
    QCOMPARE(Document::elementText(_authcom->authenticateXML(QStringLiteral("tst-authcom-other"),
                                                   QString(), QString()),
                         QStringLiteral("IconHash")),
             QString(""));
}

void tst_NKCAuthcomBase::requestsGoOutThroughTheSignals()
{
    // The spies must be attached before the calls, as they record only what is emitted afterwards.
    QSignalSpy connectSpy(_authcom.data(), &NKCAuthcomBase::connectToServerRequested);
    QSignalSpy authenticateSpy(_authcom.data(), &NKCAuthcomBase::authenticateRequested);

    _authcom->connectToServer(QStringLiteral("srv.local"), QStringLiteral("6660"),
                              QStringLiteral("Demo"), QStringLiteral("clave"),
                              QStringLiteral("100"), QStringLiteral("5"));
    QCOMPARE(connectSpy.count(), 1);
    QCOMPARE(connectSpy.at(0).at(0).toString(), QStringLiteral("srv.local"));
    QCOMPARE(connectSpy.at(0).at(1).toString(), QStringLiteral("6660"));
    // The third argument must equal what the builder returns for the same values, so the golden
    // tests also vouch for what the signal carries.
    QCOMPARE(connectSpy.at(0).at(2).toString(),
             _authcom->connectToServerXML(QStringLiteral("Demo"), QStringLiteral("clave"),
                                          QStringLiteral("100"), QStringLiteral("5")));

    _authcom->authenticate(QStringLiteral("ana"), QStringLiteral("uno"), QStringLiteral("dos"));
    QCOMPARE(authenticateSpy.count(), 1);
    QCOMPARE(authenticateSpy.at(0).at(0).toString(),
             _authcom->authenticateXML(QStringLiteral("ana"), QStringLiteral("uno"),
                                       QStringLiteral("dos")));
    // Still one: authenticating must not ask for a connection again.
    QCOMPARE(connectSpy.count(), 1);
}

void tst_NKCAuthcomBase::setupGivesTheDefaultsAndAnEmptyUserModel()
{
    // Both settings are strings, not numbers, and are in place after baseSetup alone.
    QCOMPARE(_authcom->compressionFactor(), QStringLiteral("0"));
    QCOMPARE(_authcom->packMaxCount(), QStringLiteral("300"));
    QVERIFY(_authcom->dataModel());
    QCOMPARE(_authcom->dataModel()->rowCount(), 0);
    QCOMPARE(_authcom->dataModel()->parent(), _authcom.data());

    _authcom->setCompressionFactor(QStringLiteral("7"));
    _authcom->setPackMaxCount(QStringLiteral("50"));
    QCOMPARE(_authcom->compressionFactor(), QStringLiteral("7"));
    QCOMPARE(_authcom->packMaxCount(), QStringLiteral("50"));
}

void tst_NKCAuthcomBase::newUserModelReplacesTheOldOne()
{
    QSignalSpy changed(_authcom.data(), &NKCAuthcomBase::dataModelChanged);
    // A QPointer turns null when its object is deleted, which lets the test see the old model's
    // end without touching freed memory.
    QPointer<QStandardItemModel> previous = _authcom->dataModel();
    // The new model starts out with another parent, so the test can tell whether ownership really
    // moves.
    QObject host;
    auto* users = new QStandardItemModel(&host);
    users->appendRow(new QStandardItem(QStringLiteral("ana")));

    _authcom->setDataModel(users);

    // No event loop runs in between, so the old model must be deleted within the call and not
    // later.
    QVERIFY(previous.isNull());
    QCOMPARE(_authcom->dataModel(), users);
    QCOMPARE(changed.count(), 1);
    // The plug-in owns the users from now on, whoever made them.
    QCOMPARE(users->parent(), _authcom.data());
    QPointer<QStandardItemModel> guarded = users;
    // The first parent is still alive here, so only the plug-in's destruction can have deleted the
    // model. The later reset in cleanup then finds nothing to delete.
    _authcom.reset();
    QVERIFY(guarded.isNull());
}

void tst_NKCAuthcomBase::sameUserModelAgainStaysAlive()
{
    QSignalSpy changed(_authcom.data(), &NKCAuthcomBase::dataModelChanged);
    QPointer<QStandardItemModel> users = new QStandardItemModel;

    _authcom->setDataModel(users);
    // Setting the current model again must not treat it as the old one to be deleted, or the
    // plug-in would be left with a dangling pointer.
    _authcom->setDataModel(users);

    QVERIFY(!users.isNull());
    QCOMPARE(_authcom->dataModel(), users.data());
    // The change is announced for both calls, even though the second one brings the same model.
    QCOMPARE(changed.count(), 2);
}

// An application object is needed because the cache directory is derived from applicationDirPath.
QTEST_MAIN(tst_NKCAuthcomBase)
#include "tst_nkcauthcombase.moc"
