/*
 * Exercises the update dialog without a network, on a temporary application folder. A test writes
 * files there, has updateRequest() scan them into the model and the request text, then feeds
 * server answers through updateObjectStatus(). Accepted contents land in the downloads folder and
 * mark their row "Y"; generateDownloadFiles() and beginInstall() work from those marks and
 * digests. The scan comes before the answers so that an answer can find its row. The install tests
 * use shell scripts as the launcher and a marker file as proof that it ran.
 */
#include "NKClientUpdater.h"
#include "NKUpdateFiles.h"
#include "FileTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace FileTestSupport;

namespace {

QString base64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// The File elements of a RequestUpdate document: name and digest, in order.
QList<QPair<QString, QString>> requestedFiles(const QString& document)
{
    QList<QPair<QString, QString>> files;
    QXmlStreamReader xml(document);
    // Another root element, or text that does not parse, gives an empty list, which the callers'
    // comparisons then refuse.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("RequestUpdate"))
        return files;
    while (xml.readNextStartElement()) {
        QStringList children;
        QPair<QString, QString> file;
        while (xml.readNextStartElement()) {
            // The names are kept in order for the check below. Text of any child other than Name
            // goes to the digest, which does no harm because a File with such a child is dropped.
            // readElementText() stops at the child's end tag, so the loop goes on with the next
            // sibling.
            children << xml.name().toString();
            (xml.name() == QLatin1String("Name") ? file.first : file.second) = xml.readElementText();
        }
        // A File with a child too few, too many or in the wrong order is left out, so the lists
        // compared by the tests differ in length.
        if (children == QStringList { "Name", "Sha1" })
            files << file;
    }
    return files;
}

// The dialog with its application folder in a temporary folder, and the
// application's end recorded instead of carried out.
class TestUpdater : public NKClientUpdater
{
public:
    explicit TestUpdater(const QString& applicationFolder)
    {
        setApplicationFolder(applicationFolder);
    }

    // Tells a quit that happened once from one that was skipped or repeated.
    int quitCount = 0;

protected:
    void quitApplication() override { ++quitCount; }
};

} // namespace

class tst_NKClientUpdater : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void requestListsEveryFileOnceInNameOrder();
    void foldersAreRelativeAndDownloadsAreSkipped();
    void sameNameInTwoFoldersKeepsOneEntry();
    void currentFileCountsAsDoneAndIsNotInstalled();
    void verifiedFileIsStored();
    void unlistedFileAddsARowAndRaisesTheTotal();
    void refusedFilesStoreNothing_data();
    void refusedFilesStoreNothing();
    void missingDownloadsFolderFailsTheWrite();
    void listFileNamesStoredFilesWithTheirDigests();
    void installReplacesTheLauncherAndRestartsIt();
    void tamperedLauncherIsNotInstalled();
    void olderLauncherDownloadIsLeftAlone();
    void closingQuitsTheApplication();

private:
    // Scans the application folder, then answers for one file with a digest that fits its
    // contents. Files the scan should list must be written before the call.
    void listAndAnswer(const QString& name, const QByteArray& contents, const QString& folder = ".");

    // Declared before the dialog, so it is destroyed after it and the folder outlives its user.
    QScopedPointer<QTemporaryDir> m_application;
    QScopedPointer<TestUpdater> m_updater;
};

void tst_NKClientUpdater::init()
{
    m_application.reset(new QTemporaryDir);
    QVERIFY(m_application->isValid());
    // The dialog does not make this folder when it stores a file;
    // missingDownloadsFolderFailsTheWrite() depends on that.
    QVERIFY(QDir(m_application->path()).mkdir(NKUpdateFiles::downloadsFolderName()));
    m_updater.reset(new TestUpdater(m_application->path()));
}

void tst_NKClientUpdater::listAndAnswer(const QString& name, const QByteArray& contents, const QString& folder)
{
    m_updater->updateRequest(m_application->path());
    m_updater->updateObjectStatus(true, name, NKUpdateFiles::sha1Base64(contents), QStringLiteral("ok"), folder,
                                  base64(contents));
}

void tst_NKClientUpdater::requestListsEveryFileOnceInNameOrder()
{
    const QString root = m_application->path();
    // Written in another order than the one expected. Sorting goes by file name and by case, not
    // by folder: "Z" comes before "l", and liba.so sits between the other two although it lies in
    // a subfolder.
    QVERIFY(writeFile(root + "/libb.so", "b"));
    QVERIFY(writeFile(root + "/Zeta.dll", "z"));
    QVERIFY(writeFile(root + "/DolvanComponents/liba.so", "a"));

    QSignalSpy requested(m_updater.data(), &NKClientUpdater::updateRequested);
    m_updater->updateRequest(root);

    // One signal for the whole scan, not one for each file.
    QCOMPARE(requested.count(), 1);
    const QString document = requested.first().first().toString();
    QCOMPARE(document, m_updater->requestText());
    QVERIFY(document.startsWith(QLatin1String("<?xml")));
    const QList<QPair<QString, QString>> expected {
        { "Zeta.dll", NKUpdateFiles::sha1Base64("z") },
        { "liba.so", NKUpdateFiles::sha1Base64("a") },
        { "libb.so", NKUpdateFiles::sha1Base64("b") },
    };
    QCOMPARE(requestedFiles(document), expected);

    QStandardItemModel* model = m_updater->fileModel();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->item(0, NKClientUpdater::ObjectColumn)->toolTip(), "Sha1 : " + NKUpdateFiles::sha1Base64("z"));
    // "z" is a single byte. The update size stays "-" until an answer brings contents.
    QCOMPARE(model->item(0, NKClientUpdater::CurrentSizeColumn)->text(), QStringLiteral("1"));
    QCOMPARE(model->item(0, NKClientUpdater::UpdateSizeColumn)->text(), QStringLiteral("-"));
    QCOMPARE(model->item(1, NKClientUpdater::FolderColumn)->text(), QStringLiteral("DolvanComponents"));
    QCOMPARE(model->item(1, NKClientUpdater::PlatformColumn)->toolTip(), QStringLiteral("Linux 64 bits"));
    QCOMPARE(model->item(1, NKClientUpdater::ObjectColumn)->foreground().color(), QColor(50, 55, 95));
    QCOMPARE(m_updater->lblFiles->text(), QStringLiteral("0 / 3"));
    QCOMPARE(m_updater->pbrProgress->maximum(), 3);
}

void tst_NKClientUpdater::foldersAreRelativeAndDownloadsAreSkipped()
{
    const QString root = m_application->path();
    // A file without an extension is listed as well.
    QVERIFY(writeFile(root + "/DolvanClientPanel", "host"));
    QVERIFY(writeFile(root + "/DolvanComponents/sub/libFormX.so", "form"));
    QVERIFY(writeFile(root + "/Downloads/libOld.so", "old"));
    // A Downloads folder further down is skipped like the one at the top, so two of the four files
    // written remain.
    QVERIFY(writeFile(root + "/DolvanComponents/Downloads/libHidden.so", "hidden"));

    m_updater->updateRequest(root);

    QStandardItemModel* model = m_updater->fileModel();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->item(0, NKClientUpdater::ObjectColumn)->text(), QStringLiteral("DolvanClientPanel"));
    // Files directly in the application folder get "." and not an empty string; the others get
    // their path relative to it.
    QCOMPARE(model->item(0, NKClientUpdater::FolderColumn)->text(), QStringLiteral("."));
    QCOMPARE(model->item(1, NKClientUpdater::ObjectColumn)->text(), QStringLiteral("libFormX.so"));
    QCOMPARE(model->item(1, NKClientUpdater::FolderColumn)->text(), QStringLiteral("DolvanComponents/sub"));
}

void tst_NKClientUpdater::sameNameInTwoFoldersKeepsOneEntry()
{
    const QString root = m_application->path();
    // The contents differ so that the digest tells which of the two files the entry was made from.
    QVERIFY(writeFile(root + "/a/x.dll", "first"));
    QVERIFY(writeFile(root + "/b/x.dll", "second"));

    m_updater->updateRequest(root);

    const auto files = requestedFiles(m_updater->requestText());
    QCOMPARE(files.size(), 1);
    // Whichever was scanned last, the row's folder and the digest are of the same file.
    const QString folder = m_updater->fileModel()->item(0, NKClientUpdater::FolderColumn)->text();
    QVERIFY(folder == "a" || folder == "b");
    QCOMPARE(files.first().second, NKUpdateFiles::sha1Base64(folder == "a" ? "first" : "second"));
}

void tst_NKClientUpdater::currentFileCountsAsDoneAndIsNotInstalled()
{
    QVERIFY(writeFile(m_application->filePath("libFormX.so"), "form"));
    m_updater->updateRequest(m_application->path());
    // The digest equals that of the local file and the contents are empty: the server has nothing
    // newer. The file counts as done, but it gets the mark "N" and nothing is written.
    m_updater->updateObjectStatus(true, QStringLiteral("libFormX.so"), NKUpdateFiles::sha1Base64("form"),
                                  QStringLiteral("Actualizado"), QStringLiteral("."), QString());

    // item() without a column means column 0, the one with the object's name.
    const QStandardItem* object = m_updater->fileModel()->item(0);
    QCOMPARE(object->data(NKClientUpdater::InstallMarkRole).toString(), QStringLiteral("N"));
    QCOMPARE(m_updater->lblFiles->text(), QStringLiteral("1 / 1"));
    QCOMPARE(m_updater->lblMessage->text(), QStringLiteral("Actualizado"));
    QVERIFY(QDir(m_updater->downloadsFolder()).isEmpty());
}

void tst_NKClientUpdater::verifiedFileIsStored()
{
    QVERIFY(writeFile(m_application->filePath("DolvanComponents/libFormX.so"), "old"));
    // The installed copy differs from the answer, so a change to it would show in the last check
    // of this test.
    listAndAnswer(QStringLiteral("libFormX.so"), "new version", QStringLiteral("DolvanComponents"));

    const QString stored = m_updater->downloadsFolder() + "/libFormX.so";
    QCOMPARE(readFile(stored), QByteArray("new version"));
    // The mask keeps the owner, group and other digits and drops the user digit (0x0700), which Qt
    // reports for the user running the test. What remains must be 0x7055, that is rwxr-xr-x: a
    // stored launcher has to be executable.
    QCOMPARE(QFile::permissions(stored) & 0x7077,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                 | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QStandardItemModel* model = m_updater->fileModel();
    QCOMPARE(model->item(0)->data(NKClientUpdater::InstallMarkRole).toString(), QStringLiteral("Y"));
    QVERIFY(model->item(0)->toolTip().endsWith(QLatin1String("\n* Archivo grabado")));
    // "new version" has 11 bytes.
    QCOMPARE(model->item(0, NKClientUpdater::UpdateSizeColumn)->text(), QStringLiteral("11"));
    QCOMPARE(m_updater->lblFiles->text(), QStringLiteral("1 / 1"));
    // Storing does not touch the installed file; replacing it is left to the install.
    QCOMPARE(readFile(m_application->filePath("DolvanComponents/libFormX.so")), QByteArray("old"));
}

void tst_NKClientUpdater::unlistedFileAddsARowAndRaisesTheTotal()
{
    QVERIFY(writeFile(m_application->filePath("DolvanClientPanel"), "host"));
    // The scan finds one file and the answer names another, so a row is appended and the total
    // goes from 1 to 2.
    listAndAnswer(QStringLiteral("libFormNew.so"), "brand new", QStringLiteral("DolvanComponents"));

    const QStandardItemModel* model = m_updater->fileModel();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->item(1)->text(), QStringLiteral("libFormNew.so"));
    QCOMPARE(model->item(1, NKClientUpdater::FolderColumn)->text(), QStringLiteral("DolvanComponents"));
    // With no installed copy to measure, the current size shows that of the contents received, 9
    // bytes for "brand new".
    QCOMPARE(model->item(1, NKClientUpdater::CurrentSizeColumn)->text(), QStringLiteral("9"));
    QCOMPARE(model->item(1, NKClientUpdater::UpdateSizeColumn)->text(), QStringLiteral("9"));
    QCOMPARE(m_updater->lblFiles->text(), QStringLiteral("1 / 2"));
    QCOMPARE(readFile(m_updater->downloadsFolder() + "/libFormNew.so"), QByteArray("brand new"));
}

void tst_NKClientUpdater::refusedFilesStoreNothing_data()
{
    QTest::addColumn<bool>("status");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sha1");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("contents");

    // Apart from the rows about the digest or the contents, the digest is right for these bytes.
    // What gets refused there is the name, the folder or the status, and not a mismatch that would
    // hide a lost check.
    const QByteArray bytes("#!/bin/sh\necho owned\n");
    const QString digest = NKUpdateFiles::sha1Base64(bytes);
    QTest::newRow("digest does not match") << true << "libFormX.so" << NKUpdateFiles::sha1Base64("other")
                                           << "." << base64(bytes);
    QTest::newRow("no digest") << true << "libFormX.so" << "" << "." << base64(bytes);
    QTest::newRow("parent in name") << true << "../libFormX.so" << digest << "." << base64(bytes);
    // The temporary application folder is itself made below QDir::tempPath(), so this name points
    // just outside it.
    QTest::newRow("absolute name") << true << QDir::tempPath() + "/libFormX.so" << digest << "." << base64(bytes);
    QTest::newRow("shell metacharacters") << true << "x.so;touch owned&calc.exe" << digest << "." << base64(bytes);
    // A file stored under this name would take the place of the list that generateDownloadFiles()
    // writes in the same folder.
    QTest::newRow("named as the list file") << true << NKUpdateFiles::listFileName() << digest << "."
                                            << base64(bytes);
    QTest::newRow("parent in folder") << true << "libFormX.so" << digest << "../.." << base64(bytes);
    QTest::newRow("absolute folder") << true << "libFormX.so" << digest << "/usr/lib" << base64(bytes);
    QTest::newRow("not base64") << true << "libFormX.so" << digest << "." << "@@not base64@@";
    QTest::newRow("refused by the server") << false << "libFormX.so" << digest << "." << base64(bytes);
    // The digest does fit the empty contents, yet no installed file has it. That sets this row
    // apart from currentFileCountsAsDoneAndIsNotInstalled(), where empty contents mean that the
    // file is current.
    QTest::newRow("zero bytes") << true << "libFormX.so" << NKUpdateFiles::sha1Base64(QByteArray()) << "."
                                << "";
}

void tst_NKClientUpdater::refusedFilesStoreNothing()
{
    QFETCH(bool, status);
    QFETCH(QString, name);
    QFETCH(QString, sha1);
    QFETCH(QString, folder);
    QFETCH(QString, contents);

    // One listed file, so the refused answer becomes row 1 and the total 2.
    QVERIFY(writeFile(m_application->filePath("DolvanClientPanel"), "host"));
    m_updater->updateRequest(m_application->path());
    m_updater->updateObjectStatus(status, name, sha1, QString(), folder, contents);

    QVERIFY(QDir(m_updater->downloadsFolder()).isEmpty());
    // Catches a name that climbs one level, from the downloads folder into the application folder.
    QCOMPARE(QDir(m_application->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList { "DolvanClientPanel", "Downloads" }));
    // Catches a path that climbs out of the application folder, and the absolute name under the
    // temporary path.
    QVERIFY(!QFile::exists(QFileInfo(m_application->path()).absolutePath() + "/libFormX.so"));
    const QStandardItem* refused = m_updater->fileModel()->item(1);
    QCOMPARE(refused->text(), name);
    QCOMPARE(refused->data(NKClientUpdater::InstallMarkRole).toString(), QStringLiteral("N"));
    // A refused file raises the total but does not count as done.
    QCOMPARE(m_updater->lblFiles->text(), QStringLiteral("0 / 2"));

    // Having nothing to list is a success; the file must then hold no keys.
    QVERIFY(m_updater->generateDownloadFiles(m_updater->downloadsFolder(), NKUpdateFiles::listFileName()));
    QSettings list(m_updater->downloadsFolder() + "/" + NKUpdateFiles::listFileName(), QSettings::IniFormat);
    QVERIFY(list.allKeys().isEmpty());
}

void tst_NKClientUpdater::missingDownloadsFolderFailsTheWrite()
{
    // Takes away what init() made, so the contents pass the checks on digest and name and fail
    // only when written.
    QVERIFY(QDir(m_updater->downloadsFolder()).removeRecursively());
    listAndAnswer(QStringLiteral("libFormX.so"), "bytes");

    // The application folder holds no files here, so the answer's own row is row 0.
    const QStandardItem* object = m_updater->fileModel()->item(0);
    QCOMPARE(object->data(NKClientUpdater::InstallMarkRole).toString(), QStringLiteral("N"));
    QVERIFY(object->toolTip().contains(QLatin1String("No se pudo grabar archivo : 'libFormX.so'")));
    QCOMPARE(m_updater->lblFiles->text(), QStringLiteral("0 / 1"));
}

void tst_NKClientUpdater::listFileNamesStoredFilesWithTheirDigests()
{
    const QString root = m_application->path();
    QVERIFY(writeFile(root + "/DolvanComponents/libFormX.so", "old form"));
    QVERIFY(writeFile(root + "/libCurrent.so", "current"));
    const QString listPath = m_updater->downloadsFolder() + "/" + NKUpdateFiles::listFileName();
    {
        // The braces matter: QSettings writes its file when destroyed, which has to happen before
        // the dialog opens the same path.
        QSettings earlier(listPath, QSettings::IniFormat);
        earlier.setValue("Files/libEarlier.so", ".");
    }

    m_updater->updateRequest(root);
    const QByteArray form("new form");
    m_updater->updateObjectStatus(true, "libFormX.so", NKUpdateFiles::sha1Base64(form), QString(),
                                  "DolvanComponents", base64(form));
    // Current, without contents: it must not show up in the list.
    m_updater->updateObjectStatus(true, "libCurrent.so", NKUpdateFiles::sha1Base64("current"), QString(), ".",
                                  QString());
    QVERIFY(m_updater->generateDownloadFiles(m_updater->downloadsFolder(), NKUpdateFiles::listFileName()));

    QSettings list(listPath, QSettings::IniFormat);
    // The earlier entry survives, so the list is added to and not rewritten. The key
    // Sha1/libEarlier.so is absent because the earlier list had none, and libCurrent.so appears
    // nowhere.
    QCOMPARE(list.allKeys(), (QStringList { "Files/libEarlier.so", "Files/libFormX.so", "Sha1/libFormX.so" }));
    QCOMPARE(list.value("Files/libFormX.so").toString(), QStringLiteral("DolvanComponents"));
    QCOMPARE(list.value("Sha1/libFormX.so").toString(), NKUpdateFiles::sha1Base64(form));
}

void tst_NKClientUpdater::installReplacesTheLauncherAndRestartsIt()
{
    const QString marker = m_application->filePath("launcher-started");
    // A script that leaves the marker when run. The quotes keep a path with spaces in one piece.
    const QByteArray launcher = "#!/bin/sh\necho started > '" + marker.toUtf8() + "'\n";
    QVERIFY(writeFile(m_application->filePath("DolvanClientRunner"), "old launcher"));
    listAndAnswer(QStringLiteral("DolvanClientRunner"), launcher);

    m_updater->beginInstall();

    // Checked straight after the call, so the replacement is done when beginInstall() returns. The
    // script runs in a process of its own, and its marker is waited for.
    QCOMPARE(readFile(m_application->filePath("DolvanClientRunner")), launcher);
    QTRY_VERIFY(QFile::exists(marker));
    QCOMPARE(m_updater->quitCount, 1);
    QCOMPARE(m_updater->lblMessage->text(), QStringLiteral("Comenzando instalación de nuevas versiones"));
}

void tst_NKClientUpdater::tamperedLauncherIsNotInstalled()
{
    QVERIFY(writeFile(m_application->filePath("DolvanClientRunner"), "old launcher"));
    listAndAnswer(QStringLiteral("DolvanClientRunner"), "new launcher");
    // Changed after updateObjectStatus() accepted the contents and marked the row "Y". The install
    // has to compute the digest again from the file on disk; relying on the mark would let the
    // changed bytes through.
    QVERIFY(writeFile(m_updater->downloadsFolder() + "/DolvanClientRunner", "changed after the download"));

    m_updater->beginInstall();

    QCOMPARE(readFile(m_application->filePath("DolvanClientRunner")), QByteArray("old launcher"));
    // The application stays open, so the message about the digest can be read.
    QCOMPARE(m_updater->quitCount, 0);
    QVERIFY(m_updater->lblMessage->text().startsWith(QLatin1String("La firma SHA-1 no coincide")));
}

void tst_NKClientUpdater::olderLauncherDownloadIsLeftAlone()
{
    const QString marker = m_application->filePath("launcher-started");
    const QByteArray launcher = "#!/bin/sh\necho started > '" + marker.toUtf8() + "'\n";
    QVERIFY(writeFile(m_application->filePath("DolvanClientRunner"), launcher));
    // This installed script is itself what gets started, without a pass through the dialog's
    // storing, so the test sets the executable bit.
    QVERIFY(QFile::setPermissions(m_application->filePath("DolvanClientRunner"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // Lies in the downloads folder, but no answer of this session vouches for it. updateRequest()
    // skips that folder, so no row is marked "Y" for it, and beginInstall() has to start the
    // installed launcher unchanged.
    QVERIFY(writeFile(m_updater->downloadsFolder() + "/DolvanClientRunner", "from an earlier update"));
    m_updater->updateRequest(m_application->path());

    m_updater->beginInstall();

    QCOMPARE(readFile(m_application->filePath("DolvanClientRunner")), launcher);
    QTRY_VERIFY(QFile::exists(marker));
    // With no new launcher the restart and the quit still take place.
    QCOMPARE(m_updater->quitCount, 1);
}

void tst_NKClientUpdater::closingQuitsTheApplication()
{
    m_updater->show();
    // No answers yet, so there is nothing to install.
    QVERIFY(!m_updater->pbtInstall->isEnabled());
    // click() runs the connected slots before it returns, so the count can be checked at once.
    // Cancel ends the application and not just the dialog.
    m_updater->pbtCancel->click();
    QCOMPARE(m_updater->quitCount, 1);
    QVERIFY(!m_updater->isVisible());
}

QTEST_MAIN(tst_NKClientUpdater)
#include "tst_nkclientupdater.moc"
