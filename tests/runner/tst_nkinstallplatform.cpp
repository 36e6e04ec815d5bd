/*
 * Checks both ways of putting a downloaded update in place: a batch script that does the copying
 * later, and direct copies made at once. The form is passed to the constructor, so both are
 * exercised on the same machine. The install tests build a throwaway application folder with a
 * Downloads subfolder, run install on the same two sample entries, then compare the outcome, the
 * error text and the files left on disk.
 */
#include "NKInstallPlatform.h"
#include "NKUpdateFiles.h"
#include "FileTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace FileTestSupport;

namespace {

// Each entry pairs a file name with its target folder relative to the application folder, "."
// being that folder itself. The second target is nested and does not exist in any test's folder
// beforehand, so install has to create it. The order matters to the failure test, which makes the
// first entry fail.
const QList<NKInstallPlatform::Entry> sampleEntries {
    { QStringLiteral("DolvanClientPanel.exe"), QStringLiteral(".") },
    { QStringLiteral("FormSalesNote.dll"), QStringLiteral("DolvanComponents/sub") },
};

} // namespace

class tst_NKInstallPlatform : public QObject
{
    Q_OBJECT

private slots:
    void programNames();
    void helperScriptText();
    void helperScriptWithoutEntries();
    void windowsFormWritesTheScriptAndCopiesNothing();
    void posixFormCopiesIntoPlace();
    void posixFormStopsAtTheFirstFailure();
};

void tst_NKInstallPlatform::programNames()
{
    // This expectation holds only where the tests are built for the Posix form; the names below
    // are asked of explicitly chosen forms and do not depend on the machine.
    QCOMPARE(NKInstallPlatform::currentForm(), NKInstallPlatform::Form::Posix);
    QCOMPARE(NKInstallPlatform(NKInstallPlatform::Form::Windows).hostProgramFileName(),
             QStringLiteral("DolvanClientPanel.exe"));
    QCOMPARE(NKInstallPlatform(NKInstallPlatform::Form::Posix).hostProgramFileName(),
             QStringLiteral("DolvanClientPanel"));
    QCOMPARE(NKInstallPlatform::helperScriptName(), QStringLiteral("UpgradeHelper.bat"));
}

void tst_NKInstallPlatform::helperScriptText()
{
    // The comparison is exact, down to the spaces before each CRLF and the missing line end after
    // the last command. Slashes of a target folder become backslashes: "DolvanComponents/sub"
    // gives "DolvanComponents\sub\FormSalesNote.dll". A failed copy leaves the script before the
    // list is deleted and the launcher started. The list is looked for again after del, because
    // del does not report a failure through its exit code.
    QCOMPARE(NKInstallPlatform::helperScriptText(sampleEntries),
             QStringLiteral("@ping 127.0.0.1 -n 2 -w 1000 > nul \r\n"
                            "@ping 127.0.0.1 -n 2 -w 1000> nul \r\n"
                            "copy /Y \"Downloads\\DolvanClientPanel.exe\" \".\\DolvanClientPanel.exe\" || exit /b 1\r\n"
                            "copy /Y \"Downloads\\FormSalesNote.dll\" \"DolvanComponents\\sub\\FormSalesNote.dll\""
                            " || exit /b 1\r\n"
                            "del \"Downloads\\DownloadedClientVersion.txt\"\r\n"
                            "if exist \"Downloads\\DownloadedClientVersion.txt\" exit /b 1\r\n"
                            "DolvanClientRunner"));
}

void tst_NKInstallPlatform::helperScriptWithoutEntries()
{
    // Without entries only the copy lines drop out; the pauses, the removal of the list and the
    // start of the launcher remain.
    QCOMPARE(NKInstallPlatform::helperScriptText({}),
             QStringLiteral("@ping 127.0.0.1 -n 2 -w 1000 > nul \r\n"
                            "@ping 127.0.0.1 -n 2 -w 1000> nul \r\n"
                            "del \"Downloads\\DownloadedClientVersion.txt\"\r\n"
                            "if exist \"Downloads\\DownloadedClientVersion.txt\" exit /b 1\r\n"
                            "DolvanClientRunner"));
}

void tst_NKInstallPlatform::windowsFormWritesTheScriptAndCopiesNothing()
{
    QTemporaryDir application;
    QVERIFY(application.isValid());
    QVERIFY(writeFile(application.filePath("DolvanClientPanel.exe"), "installed"));
    // Only the first entry has a download here. The outcome is still ScriptWritten, so this form
    // does not need the second file to be present when it writes its script.
    QVERIFY(writeFile(application.filePath("Downloads/DolvanClientPanel.exe"), "downloaded"));
    // The leftover has to be replaced as a whole; keeping it or appending to it would fail the
    // comparison with helperScriptText below.
    QVERIFY(writeFile(application.filePath("UpgradeHelper.bat"), "left by an earlier update"));

    QString error;
    const NKInstallPlatform windows(NKInstallPlatform::Form::Windows);
    QCOMPARE(windows.install(application.path(), sampleEntries, &error), NKInstallPlatform::Outcome::ScriptWritten);

    QCOMPARE(QString::fromLatin1(readFile(application.filePath("UpgradeHelper.bat"))),
             NKInstallPlatform::helperScriptText(sampleEntries));
    QCOMPARE(readFile(application.filePath("DolvanClientPanel.exe")), QByteArray("installed"));
    // The copy into a new folder can only succeed when the folder exists.
    QVERIFY(QFileInfo(application.filePath("DolvanComponents/sub")).isDir());
    QVERIFY(error.isEmpty());
}

void tst_NKInstallPlatform::posixFormCopiesIntoPlace()
{
    QTemporaryDir application;
    QVERIFY(application.isValid());
    // An older host is already in place, so this copy has to replace an existing file, which
    // QFile::copy alone refuses to do.
    QVERIFY(writeFile(application.filePath("DolvanClientPanel.exe"), "installed"));
    QVERIFY(writeFile(application.filePath("Downloads/DolvanClientPanel.exe"), "new host"));
    QVERIFY(writeFile(application.filePath("Downloads/FormSalesNote.dll"), "new form"));

    QString error;
    const NKInstallPlatform posix(NKInstallPlatform::Form::Posix);
    QCOMPARE(posix.install(application.path(), sampleEntries, &error), NKInstallPlatform::Outcome::Installed);

    QCOMPARE(readFile(application.filePath("DolvanClientPanel.exe")), QByteArray("new host"));
    QCOMPARE(readFile(application.filePath("DolvanComponents/sub/FormSalesNote.dll")), QByteArray("new form"));
    QVERIFY(!QFile::exists(application.filePath("UpgradeHelper.bat")));
    // The downloads stay where they are.
    QCOMPARE(QDir(application.filePath("Downloads")).entryList(QDir::Files).size(), 2);
}

void tst_NKInstallPlatform::posixFormStopsAtTheFirstFailure()
{
    QTemporaryDir application;
    QVERIFY(application.isValid());
    QVERIFY(writeFile(application.filePath("DolvanClientPanel.exe"), "installed"));
    // Only the second entry can be copied. If install went on after the failing first entry,
    // FormSalesNote.dll would turn up in its target folder.
    QVERIFY(writeFile(application.filePath("Downloads/FormSalesNote.dll"), "new form"));

    QString error;
    const NKInstallPlatform posix(NKInstallPlatform::Form::Posix);
    QCOMPARE(posix.install(application.path(), sampleEntries, &error), NKInstallPlatform::Outcome::Failed);

    // The message names the bare file, without its folder.
    QCOMPARE(error, QStringLiteral("No se puede copiar el archivo : DolvanClientPanel.exe"));
    // The old host has to survive the failure, so it must not be removed before its replacement is
    // known to exist.
    QCOMPARE(readFile(application.filePath("DolvanClientPanel.exe")), QByteArray("installed"));
    QVERIFY(!QFile::exists(application.filePath("DolvanComponents/sub/FormSalesNote.dll")));
}

// A core application is enough, so this test runs without a display.
QTEST_GUILESS_MAIN(tst_NKInstallPlatform)
#include "tst_nkinstallplatform.moc"
