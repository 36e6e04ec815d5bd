/*
 * Checks the client configuration against real INI files in a temporary folder, looking both at
 * the values that load returns and at the bytes it leaves on disk. A case either lets load create
 * a file that is not there or writes one by hand with writeFile, then compares the fields. The
 * password cases load the same file again into a new object, which shows that the stored form can
 * be read back. Protected text is also tested directly, without any configuration, through
 * protect, isProtected and reveal.
 */
#include "NKClientConfiguration.h"
#include "NKProtectedText.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The configuration file: its defaults, what a partial file gives, the
// maintenance-service settings, the write-back of a connection and the
// protection of the company password.
class tst_NKClientConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void missingFileIsCreatedWithTheDefaults();
    void missingKeysTakeTheirDefaultsAndTheFileStays();
    void soapSwitch_data();
    void soapSwitch();
    void hawkValuesAreSimplifiedAndNeedAllFour();
    void integersOfText_data();
    void integersOfText();
    void writeBackStoresTheConnectionWithAProtectedPassword();
    void plainPasswordIsReadAsItStands();
    void damagedProtectedPasswordReadsAsEmpty();
    void defaultPasswordIsStoredProtected();
    void protectedTextRoundTrip_data();
    void protectedTextRoundTrip();

private:
    // Gives the path of a new file holding the contents, or a null string when the file cannot be
    // opened.
    QString writeFile(const QString& contents);

    // Shared by all the tests and deleted with its contents when the test object goes.
    QTemporaryDir _folder;
    // Never reset, so data rows that run the same test do not reuse a file name.
    int _files = 0;
};

void tst_NKClientConfiguration::initTestCase()
{
    // Must come before the first path lookup: from here on QStandardPaths answers with test
    // locations, away from the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(_folder.isValid());
}

QString tst_NKClientConfiguration::writeFile(const QString& contents)
{
    // The counter is raised before it is used, so the first file is config-1.cfg.
    const QString name = _folder.filePath(QStringLiteral("config-%1.cfg").arg(++_files));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The local QFile is flushed and closed on return, so the caller can load the complete
    // contents at once.
    file.write(contents.toUtf8());
    return name;
}

void tst_NKClientConfiguration::missingFileIsCreatedWithTheDefaults()
{
    const QString name = _folder.filePath(QStringLiteral("new.cfg"));
    NKClientConfiguration configuration;
    // A false result means that the file was not there. The object is still filled with the
    // defaults, as the last checks of this test show.
    QVERIFY(!configuration.load(name));

    QVERIFY(QFile::exists(name));
    // Qt also reports separate owner bits in 0x7000. The mask leaves them out and keeps user,
    // group and others, so the comparison demands exactly read and write for the user.
    QCOMPARE(QFile::permissions(name) & 0x0777, QFile::ReadUser | QFile::WriteUser);
    QSettings file(name, QSettings::IniFormat);
    QCOMPARE(file.childGroups(),
             (QStringList{QStringLiteral("Identification"), QStringLiteral("ServerConnection")}));
    file.beginGroup(QStringLiteral("ServerConnection"));
    QStringList keys = file.childKeys();
    // Sorted here so that the comparison does not depend on the order in which the keys are
    // returned.
    keys.sort();
    // The whole list is compared, so an optional key such as Soap or DefaultUser must not be
    // written into a new file.
    QCOMPARE(keys, (QStringList{"Company", "CompanyPassword", "CompressionFactor", "Host",
                                "PackMaxCount", "Port"}));
    QCOMPARE(file.value(QStringLiteral("Host")).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(file.value(QStringLiteral("Port")).toString(), QStringLiteral("6660"));
    // An absent key would read as empty too; the key list above is what proves that Company and
    // CompanyPassword were written.
    QCOMPARE(file.value(QStringLiteral("Company")).toString(), QString());
    QCOMPARE(file.value(QStringLiteral("CompanyPassword")).toString(), QString());
    QCOMPARE(file.value(QStringLiteral("PackMaxCount")).toString(), QStringLiteral("100"));
    QCOMPARE(file.value(QStringLiteral("CompressionFactor")).toString(), QStringLiteral("5"));
    // Groups nest in QSettings: without this call the next one would open
    // ServerConnection/Identification.
    file.endGroup();
    file.beginGroup(QStringLiteral("Identification"));
    QCOMPARE(file.childKeys(), QStringList{QStringLiteral("IDComponent")});
    QCOMPARE(file.value(QStringLiteral("IDComponent")).toString(), QStringLiteral("PasswordLogin"));

    // The fields hold text; these two accessors turn "100" and "5" into numbers.
    QCOMPARE(configuration.packMaxCountValue(), 100);
    QCOMPARE(configuration.compressionLevel(), 5);
    QCOMPARE(configuration.idComponent, QStringLiteral("PasswordLogin"));
    QVERIFY(!configuration.soap);
    QVERIFY(!configuration.hasHawkSettings());
}

void tst_NKClientConfiguration::missingKeysTakeTheirDefaultsAndTheFileStays()
{
    const QString contents = QStringLiteral("[ServerConnection]\nHost=erp.example\n");
    const QString name = writeFile(contents);
    NKClientConfiguration configuration;
    // True although only Host is present: an incomplete file still counts as found.
    QVERIFY(configuration.load(name));
    QCOMPARE(configuration.host, QStringLiteral("erp.example"));
    QCOMPARE(configuration.port, QStringLiteral("6660"));
    QCOMPARE(configuration.packMaxCount, QStringLiteral("100"));
    QCOMPARE(configuration.compressionFactor, QStringLiteral("5"));
    QCOMPARE(configuration.idComponent, QStringLiteral("PasswordLogin"));
    QCOMPARE(configuration.autoLogin, QString());

    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte for byte the same, so defaults live only in the object and are not added to an existing
    // file.
    QCOMPARE(QString::fromUtf8(file.readAll()), contents);
    // The file holds the company password: only its owner may read it.
    QCOMPARE(QFile::permissions(name) & 0x0077, QFile::Permissions());
}

void tst_NKClientConfiguration::soapSwitch_data()
{
    // The column carries the whole INI line, not just the value, so that the last row can leave
    // the key out altogether.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("1") << QStringLiteral("Soap=1") << true;
    QTest::newRow("true") << QStringLiteral("Soap=true") << true;
    QTest::newRow("0") << QStringLiteral("Soap=0") << false;
    QTest::newRow("absent") << QString() << false;
}

void tst_NKClientConfiguration::soapSwitch()
{
    QFETCH(QString, line);
    QFETCH(bool, enabled);
    NKClientConfiguration configuration;
    configuration.load(writeFile(QStringLiteral("[ServerConnection]\n") + line + '\n'));
    QCOMPARE(configuration.soap, enabled);
}

void tst_NKClientConfiguration::hawkValuesAreSimplifiedAndNeedAllFour()
{
    NKClientConfiguration configuration;
    // The quotes make QSettings keep the outer blanks, so it is load that turns "  taller   norte
    // " into "taller norte". HawkPort is left out on purpose: three of the four values are not
    // enough.
    configuration.load(writeFile(QStringLiteral("[Identification]\n"
                                                "HawkID=\"  taller   norte \"\n"
                                                "HawkKey=k3y\nHawkHost=mant.example\n")));
    QCOMPARE(configuration.hawkId, QStringLiteral("taller norte"));
    QVERIFY(!configuration.hasHawkSettings());

    // The same object is loaded a second time, now with all four values.
    configuration.load(writeFile(QStringLiteral("[Identification]\nHawkID=a\nHawkKey=b\n"
                                                "HawkHost=c\nHawkPort=443\n")));
    QVERIFY(configuration.hasHawkSettings());
}

void tst_NKClientConfiguration::integersOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("number") << QStringLiteral("250") << 250;
    QTest::newRow("blanks") << QStringLiteral(" 7 ") << 7;
    QTest::newRow("negative") << QStringLiteral("-1") << -1;
    QTest::newRow("letters") << QStringLiteral("abc") << 0;
    // The whole text has to be a number: "5x" gives 0, not 5. A caller cannot tell such a text
    // from a real 0.
    QTest::newRow("mixed") << QStringLiteral("5x") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void tst_NKClientConfiguration::integersOfText()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(NKClientConfiguration::toInteger(text), value);
}

void tst_NKClientConfiguration::writeBackStoresTheConnectionWithAProtectedPassword()
{
    const QString name = _folder.filePath(QStringLiteral("written.cfg"));
    NKClientConfiguration first;
    // Creates the file with its defaults, so writeBack has existing values to replace.
    first.load(name);
    NKClientConfiguration::writeBack(name, QStringLiteral("10.0.0.5"), QStringLiteral("7001"),
                                     QStringLiteral("Ferretería Sur"),
                                     QStringLiteral("clave-de-la-empresa"));
    // writeBack is static and changes only the file; an object that is already loaded keeps its
    // old values until it loads again.
    QCOMPARE(first.host, QStringLiteral("127.0.0.1"));

    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    // The raw bytes are searched, so the plain password would be noticed anywhere in the file,
    // under whatever key.
    QVERIFY(!raw.contains("clave-de-la-empresa"));
    QVERIFY(raw.contains(NKProtectedText::prefix().toLatin1()));
    QCOMPARE(QFile::permissions(name) & 0x0077, QFile::Permissions());

    NKClientConfiguration next;
    QVERIFY(next.load(name));
    QCOMPARE(next.host, QStringLiteral("10.0.0.5"));
    QCOMPARE(next.port, QStringLiteral("7001"));
    QCOMPARE(next.company, QStringLiteral("Ferretería Sur"));
    QCOMPARE(next.companyPassword, QStringLiteral("clave-de-la-empresa"));
    QCOMPARE(next.idComponent, QStringLiteral("PasswordLogin"));
}

void tst_NKClientConfiguration::plainPasswordIsReadAsItStands()
{
    NKClientConfiguration configuration;
    // Neither value starts with the protection prefix, so both are taken as plain text.
    const QString name = writeFile(QStringLiteral("[ServerConnection]\nCompanyPassword=abc123\n"
                                                  "DefaultPassword=xyz\n"));
    configuration.load(name);
    QCOMPARE(configuration.companyPassword, QStringLiteral("abc123"));
    QCOMPARE(configuration.defaultPassword, QStringLiteral("xyz"));

    // As the first-run configuration wrote it, the password does not stay
    // readable in the file: the first read stores it protected.
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    QVERIFY(!raw.contains("abc123"));
    QVERIFY(raw.contains(NKProtectedText::prefix().toLatin1()));
    // A new object can only have the password from the file, so this proves that the rewritten
    // value can be read.
    NKClientConfiguration again;
    QVERIFY(again.load(name));
    QCOMPARE(again.companyPassword, QStringLiteral("abc123"));
}

void tst_NKClientConfiguration::defaultPasswordIsStoredProtected()
{
    NKClientConfiguration configuration;
    const QString name = writeFile(QStringLiteral("[ServerConnection]\nDefaultUser=maria\n"
                                                  "DefaultPassword=clave-de-maria\n"));
    configuration.load(name);
    QCOMPARE(configuration.defaultPassword, QStringLiteral("clave-de-maria"));

    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    QVERIFY(!raw.contains("clave-de-maria"));
    QSettings settings(name, QSettings::IniFormat);
    // Read through QSettings, which undoes the INI escaping before the text is tested.
    QVERIFY(NKProtectedText::isProtected(settings.value(QStringLiteral("ServerConnection/DefaultPassword")).toString()));
    NKClientConfiguration again;
    QVERIFY(again.load(name));
    QCOMPARE(again.defaultPassword, QStringLiteral("clave-de-maria"));
    QCOMPARE(again.defaultUser, QStringLiteral("maria"));

    // A damaged protected value reads as empty: it must be typed again.
    NKClientConfiguration damaged;
    damaged.load(writeFile(QStringLiteral("[ServerConnection]\nDefaultPassword=") + NKProtectedText::prefix()
                           + QStringLiteral("AAAAbroken\n")));
    QCOMPARE(damaged.defaultPassword, QString());
}

void tst_NKClientConfiguration::damagedProtectedPasswordReadsAsEmpty()
{
    NKClientConfiguration configuration;
    // The prefix marks the value as protected but the rest cannot be revealed. Only the password
    // is lost: Company from the same file is still read.
    configuration.load(writeFile(QStringLiteral("[ServerConnection]\nCompany=Demo\nCompanyPassword=")
                                 + NKProtectedText::prefix() + QStringLiteral("AAAAbroken\n")));
    QCOMPARE(configuration.company, QStringLiteral("Demo"));
    QCOMPARE(configuration.companyPassword, QString());
}

void tst_NKClientConfiguration::protectedTextRoundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("word") << QStringLiteral("secreto");
    // Holds characters with a meaning in INI files, both kinds of quotes and a sign outside
    // Latin-1.
    QTest::newRow("accents and symbols") << QStringLiteral("ñandú=€ 'x' \"y\" ;#");
    // Plain text equal to the prefix must be protected like any other, not taken as already done.
    QTest::newRow("looks protected") << NKProtectedText::prefix();
}

void tst_NKClientConfiguration::protectedTextRoundTrip()
{
    QFETCH(QString, plain);
    QString stored;
    QVERIFY(NKProtectedText::protect(plain, &stored));
    QVERIFY(NKProtectedText::isProtected(stored));
    // The prefix is skipped because in the "looks protected" row it is itself the plain text and
    // would be found at the start.
    QVERIFY(!stored.mid(NKProtectedText::prefix().size()).contains(plain));
    QString again;
    QVERIFY(NKProtectedText::protect(plain, &again));
    // Protecting the same text twice gives different results, so stored values cannot be compared
    // to find equal passwords.
    QVERIFY(again != stored);
    QString revealed;
    QVERIFY(NKProtectedText::reveal(stored, &revealed));
    QCOMPARE(revealed, plain);

    // A changed character is noticed, never turned into another password.
    QString tampered = stored;
    // With 40 stored characters this is index 37. An A there becomes B and anything else becomes
    // A, so the text really changes.
    const int last = tampered.size() - 3;
    tampered[last] = tampered.at(last) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QVERIFY(!NKProtectedText::reveal(tampered, &revealed));
    // The variable still held the plain text from the successful call; a failed reveal has to
    // empty it.
    QCOMPARE(revealed, QString());
    QCOMPARE(QFile::permissions(NKProtectedText::keyFilePath()) & 0x0077, QFile::Permissions());
}

// Supplies main and runs the private slots in the order of their declaration. The moc include
// after it is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_NKClientConfiguration)
#include "tst_nkclientconfiguration.moc"
