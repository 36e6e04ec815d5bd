/*
 * Checks how NKUpdateFiles judges names and folders, compares digests and puts a file in place.
 * The name and folder tests work on strings alone, with rows of accepted and refused text. The
 * digest and install tests write real files, each into a QTemporaryDir of its own, so none leans
 * on what another left. Failures count as much as successes: a missing source or a target that
 * cannot be removed must be reported, with what stood there kept.
 */
#include "NKUpdateFiles.h"
#include "FileTestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace FileTestSupport;

class tst_NKUpdateFiles : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs a slot once for each row of the slot named the same plus _data, so the two have
    // to be renamed together.
    void fileNames_data();
    void fileNames();
    void listFileIsNoDownload();
    void folders_data();
    void folders();
    void digestsAreBase64Sha1();
    void installReplacesTheTarget();
    void failedCopyKeepsTheInstalledFile();
    void unremovableTargetIsReported();
};

void tst_NKUpdateFiles::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plug-in") << "libFormSalesNote.so" << true;
    QTest::newRow("program") << "DolvanClientRunner" << true;
    QTest::newRow("windows library") << "Qt5Core.dll" << true;
    QTest::newRow("plus and dash") << "libstdc++-6.dll" << true;
    // One dot in front is allowed. A name of nothing but dots is refused, so even ... fails below
    // while .config passes.
    QTest::newRow("leading dot") << ".config" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("dots only") << "..." << false;
    QTest::newRow("parent path") << "../DolvanClientPanel" << false;
    QTest::newRow("folder") << "DolvanComponents/libX.so" << false;
    QTest::newRow("backslash") << "..\\evil.dll" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    // There is no slash here, so the colon must be enough for a refusal: Windows reads this as a
    // file in the current folder of drive C.
    QTest::newRow("drive") << "C:evil.dll" << false;
    QTest::newRow("blank") << "my file.dll" << false;
    QTest::newRow("command separator") << "x.dll;rm -rf ~" << false;
    QTest::newRow("ampersand") << "x.dll&calc.exe" << false;
    QTest::newRow("pipe") << "x|y" << false;
    QTest::newRow("quote") << "x\".dll" << false;
    QTest::newRow("single quote") << "x'.so" << false;
    QTest::newRow("variable") << "%COMSPEC%.dll" << false;
    QTest::newRow("substitution") << "$(id).so" << false;
    QTest::newRow("back quote") << "`id`.so" << false;
    QTest::newRow("line break") << "x.dll\r\ncalc" << false;
    QTest::newRow("not ascii") << QString::fromUtf8("año.dll") << false;
    QTest::newRow("too long") << QString(256, QLatin1Char('a')) << false;
}

void tst_NKUpdateFiles::fileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    // Both checks must agree on every row. The list file's name, on which they differ, therefore
    // has a test of its own and cannot be a row here.
    QCOMPARE(NKUpdateFiles::isSafeFileName(name), safe);
    QCOMPARE(NKUpdateFiles::isDownloadName(name), safe);
}

void tst_NKUpdateFiles::listFileIsNoDownload()
{
    QVERIFY(NKUpdateFiles::isSafeFileName(NKUpdateFiles::listFileName()));
    QVERIFY(!NKUpdateFiles::isDownloadName(NKUpdateFiles::listFileName()));
}

void tst_NKUpdateFiles::folders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("safe");
    // The single dot is accepted only as the whole text; in front of a folder, as in
    // ./DolvanComponents, it is refused.
    QTest::newRow("application folder") << "." << true;
    QTest::newRow("plug-in folder") << "DolvanComponents" << true;
    QTest::newRow("nested") << "DolvanComponents/sub" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("up and over") << "../other" << false;
    QTest::newRow("hidden parent") << "DolvanComponents/../../x" << false;
    QTest::newRow("dot inside") << "./DolvanComponents" << false;
    QTest::newRow("absolute") << "/usr/lib" << false;
    QTest::newRow("drive") << "C:/Windows" << false;
    QTest::newRow("backslash") << "DolvanComponents\\..\\.." << false;
    QTest::newRow("double separator") << "a//b" << false;
    QTest::newRow("trailing separator") << "a/" << false;
    QTest::newRow("command") << "a&b" << false;
}

void tst_NKUpdateFiles::folders()
{
    QFETCH(QString, folder);
    QFETCH(bool, safe);
    QCOMPARE(NKUpdateFiles::isSafeFolder(folder), safe);
}

void tst_NKUpdateFiles::digestsAreBase64Sha1()
{
    const QByteArray bytes("contenido de un archivo");
    // Worked out with Qt alone, so the class is not measured against itself. SHA-1 gives 20 bytes,
    // which Base64 writes as 28 characters, the last one a padding =.
    const QString expected = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toBase64());
    QCOMPARE(NKUpdateFiles::sha1Base64(bytes), expected);
    // No bytes still have a digest, so an empty file stays distinct from one that cannot be read,
    // for which the result is empty text.
    QCOMPARE(NKUpdateFiles::sha1Base64(QByteArray()), QStringLiteral("2jmj7l5rSw0yVb/vlWAYkK/YBwk="));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("file.bin"));
    QVERIFY(writeFile(path, bytes));
    QCOMPARE(NKUpdateFiles::fileSha1Base64(path), expected);
    // White space around the expected digest, here a blank and a line feed, must not spoil the
    // match.
    QVERIFY(NKUpdateFiles::fileMatchesSha1(path, QLatin1Char(' ') + expected + QLatin1Char('\n')));
    QVERIFY(!NKUpdateFiles::fileMatchesSha1(path, NKUpdateFiles::sha1Base64("other")));
    // With no digest to compare against, the answer has to be no.
    QVERIFY(!NKUpdateFiles::fileMatchesSha1(path, QString()));
    QVERIFY(NKUpdateFiles::fileSha1Base64(dir.filePath(QStringLiteral("missing"))).isEmpty());
    QVERIFY(!NKUpdateFiles::fileMatchesSha1(dir.filePath(QStringLiteral("missing")), expected));
}

void tst_NKUpdateFiles::installReplacesTheTarget()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("new"));
    const QString target = dir.filePath(QStringLiteral("installed"));
    QVERIFY(writeFile(source, "version 2"));
    QVERIFY(writeFile(target, "version 1"));

    QCOMPARE(NKUpdateFiles::installFile(source, target), NKUpdateFiles::InstallResult::Installed);
    QCOMPARE(readFile(target), QByteArray("version 2"));
    QCOMPARE(readFile(source), QByteArray("version 2"));
    // entryList sorts by name, hence this order. A further entry would be a working copy left
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList { "installed", "new" }));
}

void tst_NKUpdateFiles::failedCopyKeepsTheInstalledFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("installed"));
    QVERIFY(writeFile(target, "version 1"));

    // The old file must still stand when the copy fails: removing the target first would lose
    // version 1 here.
    QCOMPARE(NKUpdateFiles::installFile(dir.filePath(QStringLiteral("missing")), target),
             NKUpdateFiles::InstallResult::CopyFailed);
    QCOMPARE(readFile(target), QByteArray("version 1"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "installed" });
}

void tst_NKUpdateFiles::unremovableTargetIsReported()
{
    // A folder with contents stands where the file should go: it cannot be
    // removed as a file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("new"));
    const QString target = dir.filePath(QStringLiteral("installed"));
    QVERIFY(writeFile(source, "version 2"));
    QVERIFY(QDir().mkpath(target));
    QVERIFY(writeFile(target + QStringLiteral("/inside"), "kept"));

    // Starts at 0, so another value afterwards can only come from the call. The argument is
    // optional, as the tests above show.
    int fileError = 0;
    QCOMPARE(NKUpdateFiles::installFile(source, target, &fileError), NKUpdateFiles::InstallResult::RemoveFailed);
    QVERIFY(fileError != 0);
    QCOMPARE(readFile(target + QStringLiteral("/inside")), QByteArray("kept"));
    // QDir::Files passes over folders, so installed is not listed here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "new" });
}

QTEST_GUILESS_MAIN(tst_NKUpdateFiles)
#include "tst_nkupdatefiles.moc"
