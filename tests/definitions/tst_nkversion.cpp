/*
 * Checks the translation between object names and the file names they have on each platform, then
 * the default modifiers and the texts describing platform and version. Names are tested both ways:
 * from object to file and back, and from given file names to objects. One test takes a produced
 * file name as a directory filter, against real files in a temporary folder.
 */
#include "NKVersion.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class tst_NKVersion : public QObject
{
    Q_OBJECT

private slots:
    void objectNamesRoundTrip_data();
    void objectNamesRoundTrip();
    void fileNamesToObjects_data();
    void fileNamesToObjects();
    void patternMatchesExactlyTheObjectsFile();
    void defaultModifiersAreSixInRecordOrder();
    void platformTexts();
};

void tst_NKVersion::objectNamesRoundTrip_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("platform");
    // Three platforms by four names make twelve rows; the platform number is in the row's name
    // because each object name comes up three times.
    for (int platform : { 0, 2, 4 }) {
        for (const char* name : { "FormSalesNote", "PasswordLogin", "DolvanClientRunner", "FormAccount" })
            QTest::addRow("%s on %d", name, platform) << QString::fromLatin1(name) << platform;
    }
}

void tst_NKVersion::objectNamesRoundTrip()
{
    QFETCH(QString, objectName);
    QFETCH(int, platform);
    QCOMPARE(NKVersion::file2Object(NKVersion::pluginObject2File(objectName, platform), platform), objectName);
}

void tst_NKVersion::fileNamesToObjects_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("platform");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("linux plug-in") << "libFormSalesNote.so" << 2 << "FormSalesNote";
    // Everything from .so on has to go, not just the last suffix: cutting at the last dot would
    // leave DolvanTools.so.
    QTest::newRow("versioned library") << "libDolvanTools.so.2" << 2 << "DolvanTools";
    QTest::newRow("path") << "DolvanComponents/libFormPerson.so" << 2 << "FormPerson";
    QTest::newRow("linux program") << "DolvanClientRunner" << 2 << "DolvanClientRunner";
    QTest::newRow("windows plug-in") << "FormSalesNote.dll" << 4 << "FormSalesNote";
    QTest::newRow("windows program") << "DolvanClientRunner.exe" << 4 << "DolvanClientRunner";
    // The lib prefix is dropped on platform 2 only. On 4 it belongs to the object's name and has
    // to stay.
    QTest::newRow("windows keeps lib") << "libFormX.dll" << 4 << "libFormX";
    QTest::newRow("other file") << "Downloads.ini" << 2 << "Downloads.ini";
}

void tst_NKVersion::fileNamesToObjects()
{
    QFETCH(QString, fileName);
    QFETCH(int, platform);
    QFETCH(QString, objectName);
    QCOMPARE(NKVersion::file2Object(fileName, platform), objectName);
}

void tst_NKVersion::patternMatchesExactlyTheObjectsFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The two others contain the wanted name with text after or before it, so a filter with a
    // wildcard at either end would let one of them in.
    const QStringList files { NKVersion::pluginObject2File(QStringLiteral("FormSalesNote")),
                              NKVersion::pluginObject2File(QStringLiteral("FormSalesNoteDetail")),
                              NKVersion::pluginObject2File(QStringLiteral("XFormSalesNote")) };
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QDir folder(dir.path());
    folder.setNameFilters({ NKVersion::pluginObject2File(QStringLiteral("FormSalesNote")) });
    QCOMPARE(folder.entryList(QDir::Files), QStringList { files.first() });
}

void tst_NKVersion::defaultModifiersAreSixInRecordOrder()
{
    const QList<int> modifiers = NKVersion::defaultModifiers();
    // Comes first because a failed QCOMPARE leaves the test, which keeps the at() calls below
    // within the list.
    QCOMPARE(modifiers.size(), 6);
    // A new record is enabled, authorized and shown (visible 2), and every
    // user type up to 3 may edit it (editable + 1 >= user type).
    QCOMPARE(modifiers.at(0), 1);
    // Needs 2 or more: 2 + 1 reaches 3, while 1 + 1 does not.
    QVERIFY(modifiers.at(1) + 1 >= 3);
    QCOMPARE(modifiers.at(2), 1);
    QCOMPARE(modifiers.at(3), 2);
}

void tst_NKVersion::platformTexts()
{
    // WordSize is the pointer size this program was built for, so a 32-bit build expects 1 even on
    // a 64-bit system.
    QCOMPARE(NKVersion::operatingSystem(), QSysInfo::WordSize == 64 ? QStringLiteral("2") : QStringLiteral("1"));
    QVERIFY(NKVersion::operatingSystemLiteral().startsWith(QLatin1String("Linux")));
    // Exactly two numbers with one dot: 4.8 would match, 4.8.1 would not.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+$")).match(NKVersion::dolvanClientVersionSimplified()).hasMatch());
    QVERIFY(!NKVersion::dolvanClientAlias().isEmpty());
}

QTEST_GUILESS_MAIN(tst_NKVersion)
#include "tst_nkversion.moc"
