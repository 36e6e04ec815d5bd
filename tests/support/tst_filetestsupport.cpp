/*
 * Checks that the source and build folder lookups lead to real files, and that a run without the
 * source folder's variable stops with a readable message. The second check runs this same program
 * again as a child process, with the variable removed and a marker set. The marker tells the child
 * to make the failing call itself instead of starting another child.
 */
#include "FileTestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

namespace {

// Set in the copy of this test that runs without the checkout's folder.
const char* const WithoutFolderMarker = "FILETESTSUPPORT_WITHOUT_FOLDER";

} // namespace

// The checkout's and the build's folders as the tests find them at run time.
class tst_FileTestSupport : public QObject {
    Q_OBJECT

private slots:
    void foldersComeFromTheEnvironment();
    void missingFolderStopsWithAClearMessage();
};

void tst_FileTestSupport::foldersComeFromTheEnvironment()
{
    QVERIFY(QFileInfo(FileTestSupport::sourcePath("tests/support/FileTestSupport.h")).isFile());
    QVERIFY(QFileInfo(FileTestSupport::buildPath("CMakeCache.txt")).isFile());
    QVERIFY(QFileInfo(FileTestSupport::standinModulesFolder()).isDir());
}

void tst_FileTestSupport::missingFolderStopsWithAClearMessage()
{
    if (qEnvironmentVariableIsSet(WithoutFolderMarker)) {
        // This call is expected to end the child. If it returned, the child would pass with exit
        // code 0 and the parent's check of how it ended would fail.
        FileTestSupport::sourcePath("tests");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DOLVAN_SOURCE_DIR"));
    environment.insert(QLatin1String(WithoutFolderMarker), QStringLiteral("1"));
    QProcess copy;
    copy.setProcessEnvironment(environment);
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("missingFolderStopsWithAClearMessage")});
    QVERIFY(copy.waitForFinished(30000));
    QVERIFY(copy.exitStatus() == QProcess::CrashExit || copy.exitCode() != 0);
    // The two streams are joined so that the check does not depend on which of them carries the
    // message.
    const QByteArray output = copy.readAllStandardOutput() + copy.readAllStandardError();
    QVERIFY2(output.contains("DOLVAN_SOURCE_DIR is not set: run the test through CTest"),
             output.constData());
}

QTEST_GUILESS_MAIN(tst_FileTestSupport)
#include "tst_filetestsupport.moc"
