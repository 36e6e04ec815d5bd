/*
 * Takes one update from the server's folder to a started client, over real TCP, real files and
 * real processes. The fixture builds a client folder and an updates folder under one temporary
 * directory and starts the server on them. The three steps of the single test then build on each
 * other: the download fills Downloads and its list, the dialog replaces and starts the launcher,
 * and a separate launcher object installs the rest. What passes from the dialog to the launcher is
 * only what lies on disk.
 */
#include "FileTestSupport.h"
#include "NKClientLocalUpdater.h"
#include "NKClientUpdateDriver.h"
#include "NKClientUpdater.h"
#include "NKDatabaseCreator.h"
#include "NKStandinServerRunner.h"
#include "NKTcpClientSocket.h"
#include "NKUpdateFiles.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <QtTest>

using namespace FileTestSupport;

namespace {

// Announced in the negotiation and handed to the update driver, so both use the same level.
constexpr int CompressionLevel = 5;
// An upper limit only: the waits end as soon as their signal or file arrives.
constexpr int AnswerTimeoutMs = 20000;
// Used both to seed the server's database and to negotiate, so the two sides agree on the company
// and its password.
const QString company = QStringLiteral("Demo");
const QString companyPassword = QStringLiteral("clave de prueba");

// The update dialog with the application's end recorded instead of carried out.
class TestUpdater : public NKClientUpdater
{
public:
    // Expected to be exactly 1 once beginInstall has started the new launcher.
    int quitCount = 0;

protected:
    void quitApplication() override { ++quitCount; }
};

// The launcher's splash with its warnings recorded instead of shown.
class TestLocalUpdater : public NKClientLocalUpdater
{
public:
    QStringList warnings;

protected:
    void showWarning(const QString& text) override { warnings << text; }
};

QString negotiation()
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.writeStartElement(QStringLiteral("NegotiateConnection"));
    xml.writeTextElement(QStringLiteral("ClientVersion"), QStringLiteral("2.1"));
    xml.writeTextElement(QStringLiteral("CompressionFactor"), QString::number(CompressionLevel));
    xml.writeTextElement(QStringLiteral("Company"), company);
    xml.writeTextElement(QStringLiteral("CompanyPassword"), companyPassword);
    xml.writeEndElement();
    return text;
}

// The tiny program that the server hands out as the new host and launcher.
QByteArray deliveredProgram()
{
    // initTestCase insists that this is not empty. Otherwise later comparisons could match one
    // empty file with another and prove nothing.
    return readFile(buildPath("tests/UpdateDeliveredProgram"));
}

} // namespace

// An update from the stand-in server over TCP: the update dialog asks for
// what is newer, stores and verifies it, replaces the launcher and restarts
// it; the launcher installs the rest and starts the client.
class tst_UpdateEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void updateIsStoredVerifiedInstalledAndStarted();

private:
    // The relative part is appended as it is, so an empty string gives the folder itself with a
    // slash at its end.
    QString application(const QString& relative) const { return m_folder.filePath("application/" + relative); }
    QString updates(const QString& relative) const { return m_folder.filePath("updates/" + relative); }
    void prepareFolders();
    void downloadUpdates(TestUpdater* updater);
    void replaceAndRestartTheLauncher(TestUpdater* updater);
    void installAndStartTheClient();

    // Declared before the server, so it is destroyed after it and the database and updates stay on
    // disk while the server exists.
    QTemporaryDir m_folder;
    QScopedPointer<NKStandinServerRunner> m_server;
};

void tst_UpdateEndToEnd::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(!deliveredProgram().isEmpty());
    prepareFolders();

    NKServerSettings settings;
    settings.databasePath = m_folder.filePath("server.db");
    // Port 0 lets the system pick a free port; the client asks m_server->port() for the real one
    // after the start.
    settings.port = 0;
    settings.updatesFolder = updates(QString());
    settings.hashIterations = 1000;
    NKDatabaseSeed seed;
    seed.companyName = company;
    seed.companyPassword = companyPassword;
    seed.administratorPassword = QStringLiteral("administrador");
    QString error;
    // The database has to exist before the server is started on it. A failure here ends
    // initTestCase, and QtTest then skips the test itself.
    QVERIFY2(NKDatabaseCreator::create(settings, seed, &error), qPrintable(error));
    m_server.reset(new NKStandinServerRunner(settings));
    QVERIFY2(m_server->start(&error), qPrintable(error));
}

void tst_UpdateEndToEnd::cleanupTestCase()
{
    // cleanupTestCase also runs after a failed initTestCase, when the server may not have been
    // created yet.
    if (m_server)
        m_server->stop();
}

void tst_UpdateEndToEnd::prepareFolders()
{
    // The installed client: an old host, an old launcher, an old form and a
    // library that is already current.
    QVERIFY(writeFile(application("DolvanClientPanel"), "old host"));
    QVERIFY(writeFile(application("DolvanClientRunner"), "old launcher"));
    QVERIFY(writeFile(application("DolvanComponents/libFormX.so"), "old form"));
    // Holds the same bytes as the server's copy, which is what lets the update leave it out.
    QVERIFY(writeFile(application("libCurrent.so"), "current library"));
    QVERIFY(QDir().mkpath(application(NKUpdateFiles::downloadsFolderName())));

    // What the server offers: the new programs, the new form, the same
    // library and a form the client does not have yet.
    QVERIFY(writeFile(updates("DolvanClientPanel"), deliveredProgram()));
    QVERIFY(writeFile(updates("DolvanClientRunner"), deliveredProgram()));
    QVERIFY(writeFile(updates("DolvanComponents/libFormX.so"), "new form"));
    QVERIFY(writeFile(updates("DolvanComponents/libFormNew.so"), "brand new form"));
    QVERIFY(writeFile(updates("libCurrent.so"), "current library"));
}

void tst_UpdateEndToEnd::updateIsStoredVerifiedInstalledAndStarted()
{
    TestUpdater updater;
    // The same updater serves the first two steps, because beginInstall continues from the state
    // the download left in it.
    updater.setApplicationFolder(application(QString()));
    downloadUpdates(&updater);
    // A failed QVERIFY or QCOMPARE in a helper returns from that helper only. Without this check
    // the next step would run on a half-finished update and bury the first failure under others.
    if (QTest::currentTestFailed())
        return;
    replaceAndRestartTheLauncher(&updater);
    if (QTest::currentTestFailed())
        return;
    installAndStartTheClient();
}

void tst_UpdateEndToEnd::downloadUpdates(TestUpdater* updater)
{
    NKTcpClientSocket socket;
    // The spy is attached before connecting, so the answer to the negotiation cannot slip past it.
    QSignalSpy received(&socket, &NKTcpClientSocket::requestArrived);
    socket.connectToServer(QStringLiteral("127.0.0.1"), QString::number(m_server->port()), negotiation());
    QVERIFY(received.wait(AnswerTimeoutMs));
    // The first argument of the first signal is the answer's XML. Status 1 means the company was
    // accepted; no login follows, and the update starts straight from the negotiated connection.
    QVERIFY(received.first().first().toString().contains(QLatin1String("<Status>1</Status>")));

    // The driver works on the socket and updater it is given. Being declared after the socket, it
    // is destroyed before it.
    NKClientUpdateDriver driver(&socket, updater, CompressionLevel);
    QSignalSpy finished(&driver, &NKClientUpdateDriver::finished);
    driver.start();
    QVERIFY(finished.wait(AnswerTimeoutMs));
    // The signal also has to carry true: its arrival alone does not mean the update succeeded.
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(updater->pbtInstall->isEnabled());

    // Stored: everything new; the current library is not downloaded again.
    const QString downloads = updater->downloadsFolder() + QLatin1Char('/');
    QCOMPARE(readFile(downloads + "DolvanClientPanel"), deliveredProgram());
    QCOMPARE(readFile(downloads + "DolvanClientRunner"), deliveredProgram());
    // Downloads is flat: libFormX.so comes from DolvanComponents but is stored under its bare
    // name, and its folder is kept in the list instead.
    QCOMPARE(readFile(downloads + "libFormX.so"), QByteArray("new form"));
    QCOMPARE(readFile(downloads + "libFormNew.so"), QByteArray("brand new form"));
    QVERIFY(!QFile::exists(downloads + "libCurrent.so"));
    // The count covers all five files offered, including the unchanged library, although only four
    // were stored.
    QCOMPARE(updater->lblFiles->text(), QStringLiteral("5 / 5"));

    // Listed: where each file belongs and its verified digest.
    QSettings list(downloads + NKUpdateFiles::listFileName(), QSettings::IniFormat);
    QCOMPARE(list.value("Files/DolvanClientPanel").toString(), QStringLiteral("."));
    QCOMPARE(list.value("Files/DolvanClientRunner").toString(), QStringLiteral("."));
    QCOMPARE(list.value("Files/libFormX.so").toString(), QStringLiteral("DolvanComponents"));
    QCOMPARE(list.value("Files/libFormNew.so").toString(), QStringLiteral("DolvanComponents"));
    QVERIFY(!list.contains("Files/libCurrent.so"));
    QCOMPARE(list.value("Sha1/libFormNew.so").toString(), NKUpdateFiles::sha1Base64("brand new form"));
}

void tst_UpdateEndToEnd::replaceAndRestartTheLauncher(TestUpdater* updater)
{
    updater->beginInstall();

    // The dialog replaces the launcher itself, before starting it; the launcher then runs from the
    // new file.
    QCOMPARE(readFile(application("DolvanClientRunner")), deliveredProgram());
    // The launcher is a separate process that leaves this marker in its own time, so the file is
    // polled for.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(application("DolvanClientRunner.started")), AnswerTimeoutMs);
    QCOMPARE(updater->quitCount, 1);
    // The rest waits for the launcher.
    QCOMPARE(readFile(application("DolvanClientPanel")), QByteArray("old host"));
}

void tst_UpdateEndToEnd::installAndStartTheClient()
{
    // A fresh object, as in a newly started process: it learns of the update only through the
    // application folder.
    TestLocalUpdater launcher;
    launcher.setApplicationFolder(application(QString()));
    // Takes the folder's name, not its full path; the application folder was set just before.
    QVERIFY(launcher.installPendingUpdate(NKUpdateFiles::downloadsFolderName()));
    QVERIFY(launcher.warnings.isEmpty());

    QCOMPARE(readFile(application("DolvanClientPanel")), deliveredProgram());
    QCOMPARE(readFile(application("DolvanComponents/libFormX.so")), QByteArray("new form"));
    QCOMPARE(readFile(application("DolvanComponents/libFormNew.so")), QByteArray("brand new form"));
    QCOMPARE(readFile(application("libCurrent.so")), QByteArray("current library"));
    // The list has to go after a successful install, or the same update would still look pending
    // at the next start.
    QVERIFY(!QFile::exists(application("Downloads/" + NKUpdateFiles::listFileName())));

    // The cast gives both sides of QCOMPARE the same type.
    QCOMPARE(launcher.startChoice(), int(NKClientLocalUpdater::StartHostProgram));
    QVERIFY(launcher.executeProcess());
    // executeProcess only reports that the start worked; the marker shows that the delivered host
    // really ran.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(application("DolvanClientPanel.started")), AnswerTimeoutMs);
}

// The updater's button and label need a GUI application to exist before they are created.
QTEST_MAIN(tst_UpdateEndToEnd)
#include "tst_updateendtoend.moc"
