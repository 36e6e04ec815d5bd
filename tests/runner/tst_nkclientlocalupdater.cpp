/*
 * Checks how a downloaded update gets installed before the client starts, using a temporary
 * application folder for each test. writeList() fills Downloads with files and an INI list of
 * their target folders and SHA-1 digests; installPendingUpdate() works from that list, and the
 * tests then inspect the installed files, the recorded warnings and the start choice. A refused
 * list must leave the installed client as it was. The last test sets the start choice by hand and
 * watches which program executeProcess() starts.
 */
#include "NKClientLocalUpdater.h"
#include "NKUpdateFiles.h"
#include "NKVersion.h"
#include "FileTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace FileTestSupport;

namespace {

// The splash with its warnings recorded instead of shown.
class TestLocalUpdater : public NKClientLocalUpdater
{
public:
    // Points the updater at the test's folder from the outset, so nothing is installed outside it.
    explicit TestLocalUpdater(const QString& applicationFolder)
    {
        setApplicationFolder(applicationFolder);
    }

    QStringList warnings;

protected:
    void showWarning(const QString& text) override { warnings << text; }
};

// One file to install: its name, folder, the bytes downloaded and the digest
// the list gives for them.
struct PendingFile
{
    QString name;
    // Relative to the application folder, with "." for that folder itself: "libFormX.so" with
    // "DolvanComponents/sub" ends up as DolvanComponents/sub/libFormX.so.
    QString folder;
    QByteArray bytes;
    // The digest in Base64. It need not match bytes; the refusal tests depend on that.
    QString sha1;
};

// Computes the digest from the bytes themselves, so the entry passes verification. Tests that need
// a wrong digest fill in PendingFile directly.
PendingFile pending(const QString& name, const QString& folder, const QByteArray& bytes)
{
    return { name, folder, bytes, NKUpdateFiles::sha1Base64(bytes) };
}

} // namespace

class tst_NKClientLocalUpdater : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void splashShowsTheVersion();
    void missingDownloadsFolderIsCreated();
    void noListFileInstallsNothing();
    void verifiedUpdateIsInstalledAndTheListRemoved();
    void refusedListInstallsNothing_data();
    void refusedListInstallsNothing();
    void windowsFormLeavesTheCopyToTheHelperScript();
    void failedCopyKeepsTheListAndStartsNothing();
    void startChoiceSelectsWhatStarts_data();
    void startChoiceSelectsWhatStarts();

private:
    QString path(const QString& relative) const { return m_application->filePath(relative); }
    void writeList(const QList<PendingFile>& files);

    // Replaced by init() for each test and data row, which deletes the previous folder with its
    // contents.
    QScopedPointer<QTemporaryDir> m_application;
    QScopedPointer<TestLocalUpdater> m_splash;
};

void tst_NKClientLocalUpdater::init()
{
    m_application.reset(new QTemporaryDir);
    QVERIFY(m_application->isValid());
    m_splash.reset(new TestLocalUpdater(m_application->path()));
    // Fixes the platform form whatever system runs the test. In the Posix form the updater copies
    // the files itself; in the Windows form it writes a helper script.
    m_splash->setInstallPlatform(NKInstallPlatform(NKInstallPlatform::Form::Posix));
}

void tst_NKClientLocalUpdater::writeList(const QList<PendingFile>& files)
{
    // The list is on disk once this object is destroyed at the end of the function, so it is
    // complete before an updater reads it.
    QSettings list(path("Downloads/" + NKUpdateFiles::listFileName()), QSettings::IniFormat);
    for (const PendingFile& file : files) {
        // An unsafe name is listed but not written: "Downloads/../libFormY.so" would land in the
        // application folder and spoil the later check that nothing was added there.
        if (NKUpdateFiles::isSafeFileName(file.name))
            QVERIFY(writeFile(path("Downloads/" + file.name), file.bytes));
        // Both groups use the file name as key, which is how a folder and a digest are matched up.
        list.setValue("Files/" + file.name, file.folder);
        list.setValue("Sha1/" + file.name, file.sha1);
    }
}

void tst_NKClientLocalUpdater::splashShowsTheVersion()
{
    QCOMPARE(m_splash->lblVersion->text(), NKVersion::dolvanClientVersionSimplified());
    QCOMPARE(m_splash->lblVersionAlias->text(), NKVersion::dolvanClientAlias());
    QCOMPARE(m_splash->lblSystemObject->text(), QStringLiteral("___"));
    QCOMPARE(m_splash->size(), QSize(630, 386));
    // Stays at StartNothing until an installation run or setStartChoice() decides otherwise.
    QCOMPARE(m_splash->startChoice(), int(NKClientLocalUpdater::StartNothing));
    QVERIFY(!m_splash->lblSplash->pixmap(Qt::ReturnByValue).isNull());
}

void tst_NKClientLocalUpdater::missingDownloadsFolderIsCreated()
{
    // A missing folder is the ordinary case of no update: the call succeeds without a warning and
    // the host program may start.
    QVERIFY(m_splash->installPendingUpdate(QStringLiteral("Downloads")));

    QVERIFY(QFileInfo(path("Downloads")).isDir());
    QCOMPARE(m_splash->lblSystemObject->text(), QStringLiteral("No existen actualizaciones disponibles."));
    QCOMPARE(m_splash->startChoice(), int(NKClientLocalUpdater::StartHostProgram));
    QVERIFY(m_splash->warnings.isEmpty());
}

void tst_NKClientLocalUpdater::noListFileInstallsNothing()
{
    // The list alone drives the installation, so a file lying in Downloads without one is ignored.
    QVERIFY(writeFile(path("Downloads/libFormX.so"), "downloaded earlier"));

    QVERIFY(m_splash->installPendingUpdate(QStringLiteral("Downloads")));

    QVERIFY(!QFile::exists(path("libFormX.so")));
    QCOMPARE(m_splash->startChoice(), int(NKClientLocalUpdater::StartHostProgram));
}

void tst_NKClientLocalUpdater::verifiedUpdateIsInstalledAndTheListRemoved()
{
    // Only the host exists beforehand, so the test covers replacing a file as well as creating a
    // new one in nested folders.
    QVERIFY(writeFile(path("DolvanClientPanel"), "old host"));
    writeList({ pending("DolvanClientPanel", ".", "new host"),
                pending("libFormX.so", "DolvanComponents/sub", "new form") });

    QVERIFY(m_splash->installPendingUpdate(QStringLiteral("Downloads")));

    QCOMPARE(readFile(path("DolvanClientPanel")), QByteArray("new host"));
    QCOMPARE(readFile(path("DolvanComponents/sub/libFormX.so")), QByteArray("new form"));
    // Removing the list keeps the same update from being installed again at the next start; the
    // downloaded file itself stays.
    QVERIFY(!QFile::exists(path("Downloads/" + NKUpdateFiles::listFileName())));
    QVERIFY(QFile::exists(path("Downloads/libFormX.so")));
    QCOMPARE(m_splash->lblSystemObject->text(), QStringLiteral("Actualizando software cliente"));
    QCOMPARE(m_splash->startChoice(), int(NKClientLocalUpdater::StartHostProgram));
    QVERIFY(m_splash->warnings.isEmpty());
}

void tst_NKClientLocalUpdater::refusedListInstallsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("sha1");
    QTest::addColumn<QString>("warning");

    // Must equal the bytes used in refusedListInstallsNothing(). Otherwise the rows with a bad
    // name or folder would fail on their digest and no longer test the path rules.
    const QByteArray bytes("#!/bin/sh\necho owned\n");
    const QString digest = NKUpdateFiles::sha1Base64(bytes);
    QTest::newRow("digest does not match")
        << "libFormY.so" << "." << NKUpdateFiles::sha1Base64("other")
        << "La firma SHA-1 del archivo descargado no coincide : libFormY.so";
    // A missing digest is treated like a wrong one and gives the same warning.
    QTest::newRow("no digest") << "libFormY.so" << "." << "" << "La firma SHA-1 del archivo descargado no coincide : libFormY.so";
    QTest::newRow("parent in name") << "../libFormY.so" << "." << digest
                                    << "La lista de actualizaciones nombra un archivo no permitido : ../libFormY.so";
    // File names also go into the Windows batch file, where "&" would begin a second command.
    QTest::newRow("shell metacharacters")
        << "x.dll&calc.exe" << "." << digest
        << "La lista de actualizaciones nombra un archivo no permitido : x.dll&calc.exe";
    QTest::newRow("parent in folder") << "libFormY.so" << "../.." << digest
                                      << "La lista de actualizaciones nombra una carpeta no permitida : ../..";
    QTest::newRow("absolute folder") << "libFormY.so" << "/tmp" << digest
                                     << "La lista de actualizaciones nombra una carpeta no permitida : /tmp";
}

void tst_NKClientLocalUpdater::refusedListInstallsNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, sha1);
    QFETCH(QString, warning);

    QVERIFY(writeFile(path("DolvanClientPanel"), "old host"));
    // The first entry is valid on purpose: the host must keep "old host", which shows that one bad
    // entry stops the whole list and not just itself.
    writeList({ pending("DolvanClientPanel", ".", "new host"),
                { name, folder, "#!/bin/sh\necho owned\n", sha1 } });

    // Also fails the test if the expected warning is never logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused the pending update"));
    // A refusal still returns true, as the installed client can run; false is the answer to a copy
    // that failed.
    QVERIFY(m_splash->installPendingUpdate(QStringLiteral("Downloads")));

    QCOMPARE(m_splash->warnings, QStringList { warning });
    QCOMPARE(readFile(path("DolvanClientPanel")), QByteArray("old host"));
    // The exact listing proves that no file or folder was added beside the host and Downloads.
    QCOMPARE(QDir(m_application->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList { "DolvanClientPanel", "Downloads" }));
    QVERIFY(QFile::exists(path("Downloads/" + NKUpdateFiles::listFileName())));
    // The installed client, untouched, still starts.
    QCOMPARE(m_splash->startChoice(), int(NKClientLocalUpdater::StartHostProgram));
}

void tst_NKClientLocalUpdater::windowsFormLeavesTheCopyToTheHelperScript()
{
    m_splash->setInstallPlatform(NKInstallPlatform(NKInstallPlatform::Form::Windows));
    QVERIFY(writeFile(path("DolvanClientPanel.exe"), "old host"));
    writeList({ pending("DolvanClientPanel.exe", ".", "new host") });

    QVERIFY(m_splash->installPendingUpdate(QStringLiteral("Downloads")));

    // Nothing has been replaced yet, because the script does the copying after this call.
    QCOMPARE(readFile(path("DolvanClientPanel.exe")), QByteArray("old host"));
    // Compares with the text generated for this single file, so it checks which files reach the
    // script and not the wording of the script.
    QCOMPARE(QString::fromLatin1(readFile(path("UpgradeHelper.bat"))),
             NKInstallPlatform::helperScriptText({ { "DolvanClientPanel.exe", "." } }));
    // The batch file removes the list once its copies have succeeded.
    QVERIFY(QFile::exists(path("Downloads/" + NKUpdateFiles::listFileName())));
    QCOMPARE(m_splash->startChoice(), int(NKClientLocalUpdater::StartHelperScript));
}

void tst_NKClientLocalUpdater::failedCopyKeepsTheListAndStartsNothing()
{
    // A folder with contents stands where the new file should go.
    QVERIFY(writeFile(path("libFormX.so/inside"), "kept"));
    writeList({ pending("libFormX.so", ".", "new form") });

    // Unlike a refused list, a failure during installation returns false.
    QVERIFY(!m_splash->installPendingUpdate(QStringLiteral("Downloads")));

    QCOMPARE(m_splash->warnings.size(), 1);
    // The target is removed before the copy, so removal is the step that fails. Only the beginning
    // is compared, as the error text after it depends on the system.
    QVERIFY(m_splash->warnings.first().startsWith(QLatin1String("No se puede borrar archivo : libFormX.so\r\nError : ")));
    QVERIFY(QFile::exists(path("Downloads/" + NKUpdateFiles::listFileName())));
    QCOMPARE(readFile(path("libFormX.so/inside")), QByteArray("kept"));
}

void tst_NKClientLocalUpdater::startChoiceSelectsWhatStarts_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("started");
    QTest::newRow("host program") << int(NKClientLocalUpdater::StartHostProgram) << "DolvanClientPanel";
    QTest::newRow("helper script") << int(NKClientLocalUpdater::StartHelperScript) << "UpgradeHelper.bat";
    // An empty name stands for no program, and executeProcess() must then return false.
    QTest::newRow("nothing") << int(NKClientLocalUpdater::StartNothing) << "";
}

void tst_NKClientLocalUpdater::startChoiceSelectsWhatStarts()
{
    QFETCH(int, choice);
    QFETCH(QString, started);

    // Each program leaves a mark named after itself in its working folder.
    for (const char* program : { "DolvanClientPanel", "UpgradeHelper.bat" }) {
        // The script writes its mark to the current folder, such as DolvanClientPanel.started, so
        // the mark is found only if the program was started with the application folder as its
        // working folder.
        QVERIFY(writeFile(path(program), QByteArray("#!/bin/sh\necho started > \"$(basename \"$0\").started\"\n")));
        QVERIFY(QFile::setPermissions(path(program), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner));
    }
    m_splash->setStartChoice(choice);

    QCOMPARE(m_splash->executeProcess(), !started.isEmpty());

    // The program runs as a separate process, so its mark may appear some time after
    // executeProcess() returns.
    if (!started.isEmpty())
        QTRY_VERIFY(QFile::exists(path(started + ".started")));
    // Leaves time for a wrongly started program to leave its mark too; in the row that starts
    // nothing there is no other event to wait for.
    QTest::qWait(100);
    const QStringList marks = QDir(m_application->path()).entryList({ "*.started" });
    QCOMPARE(marks, started.isEmpty() ? QStringList() : QStringList { started + ".started" });
}

QTEST_MAIN(tst_NKClientLocalUpdater)
#include "tst_nkclientlocalupdater.moc"
