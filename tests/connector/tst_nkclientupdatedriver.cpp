/*
 * Plays the server's part of an update over a loopback connection and checks how the driver
 * carries the exchange into the dialog. A test connects the client, starts the driver, reads the
 * request from m_peer, sends framed answers back and waits for finished(). The outcome is then
 * read from that signal's flag, the dialog's widgets and the list file. Client and server share
 * one thread, so both move on only while events are processed. connectClient() has to come before
 * nextDocument() or send(), which use m_peer without a check.
 */
#include "NKClientUpdateDriver.h"
#include "NKClientUpdater.h"
#include "NKFrameCodec.h"
#include "NKFrameReader.h"
#include "NKTcpClientSocket.h"
#include "NKUpdateFiles.h"

#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int CompressionLevel = 5;

// The dialog with the application's end recorded instead of carried out.
class TestUpdater : public NKClientUpdater
{
public:
    using NKClientUpdater::NKClientUpdater;

protected:
    // Swallows the call so the test process lives on to its remaining checks.
    void quitApplication() override {}
};

// The digest is taken over the raw contents, before base64. Name and folder go in unescaped, so
// they must hold no XML special characters.
QString updateFile(const QString& name, const QByteArray& contents, const QString& folder)
{
    return QStringLiteral("<UpdateFile><Status>1</Status><Name>%1</Name><Sha1>%2</Sha1><Message>%1</Message>"
                          "<RelativePath>%3</RelativePath><Contents>%4</Contents></UpdateFile>")
        .arg(name, NKUpdateFiles::sha1Base64(contents), folder, QString::fromLatin1(contents.toBase64()));
}

} // namespace

class tst_NKClientUpdateDriver : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersEndWithAnInstallableList();
    void failedEndLeavesTheInstallDisabled();
    void droppedConnectionEndsTheWait();
    void startWithoutAConnectionEndsAtOnce();

private:
    // Connects the client and answers the server side's next document.
    bool connectClient();
    QString nextDocument();
    void send(const QString& document);

    QScopedPointer<QTemporaryDir> m_application;
    QTcpServer m_server;
    // Null until connectClient() accepts the connection; cleanup() deletes it and sets it back.
    QTcpSocket* m_peer = nullptr;
    // Keeps its state between reads, hence the reset in init().
    NKFrameReader m_peerReader;
    NKTcpClientSocket* m_socket = nullptr;
    TestUpdater* m_updater = nullptr;
    NKClientUpdateDriver* m_driver = nullptr;
};

void tst_NKClientUpdateDriver::init()
{
    m_application.reset(new QTemporaryDir);
    QVERIFY(m_application->isValid());
    QVERIFY(QDir(m_application->path()).mkdir(NKUpdateFiles::downloadsFolderName()));
    QFile installed(m_application->filePath("libFormX.so"));
    // One installed file gives the request something to list.
    QVERIFY(installed.open(QIODevice::WriteOnly));
    installed.write("old");
    installed.close();

    // No port is given, so the system picks a free one; connectClient() asks the server for it.
    QVERIFY(m_server.listen(QHostAddress::LocalHost));
    m_peerReader.reset();
    m_socket = new NKTcpClientSocket;
    m_updater = new TestUpdater;
    m_updater->setApplicationFolder(m_application->path());
    m_driver = new NKClientUpdateDriver(m_socket, m_updater, CompressionLevel);
}

void tst_NKClientUpdateDriver::cleanup()
{
    // The driver goes first because it was built on pointers to the other two.
    delete m_driver;
    delete m_updater;
    delete m_socket;
    delete m_peer;
    m_peer = nullptr;
    m_server.close();
}

bool tst_NKClientUpdateDriver::connectClient()
{
    // The third argument comes back as the first framed document, which the last line of this
    // method checks.
    m_socket->connectToServer(QStringLiteral("127.0.0.1"), QString::number(m_server.serverPort()),
                              QStringLiteral("<NegotiateConnection/>"));
    if (!m_server.waitForNewConnection(5000))
        return false;
    m_peer = m_server.nextPendingConnection();
    return nextDocument() == QLatin1String("<NegotiateConnection/>");
}

QString tst_NKClientUpdateDriver::nextDocument()
{
    QByteArray document;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        // Any result but Document leads to another try until the five seconds are over.
        if (m_peerReader.read(m_peer, &document) == NKFrameReader::Result::Document)
            return QString::fromUtf8(document);
        // Runs the event loop, without which neither socket in this thread would get on with its
        // transfer.
        QTest::qWait(10);
    }
    // A null string marks the timeout, so the callers' isEmpty() checks catch it.
    return QString();
}

void tst_NKClientUpdateDriver::send(const QString& document)
{
    m_peer->write(NKFrameCodec::encode(document.toUtf8(), CompressionLevel));
    m_peer->flush();
}

void tst_NKClientUpdateDriver::answersEndWithAnInstallableList()
{
    QVERIFY(connectClient());
    // The spy exists before start(), since finished() can come from within that call.
    QSignalSpy finished(m_driver, &NKClientUpdateDriver::finished);
    m_driver->start();
    QVERIFY(m_driver->isRunning());

    const QString request = nextDocument();
    QCOMPARE(request, m_updater->requestText());
    QVERIFY(request.contains(QLatin1String("<Name>libFormX.so</Name>")));

    send(updateFile(QStringLiteral("libFormX.so"), "new form", QStringLiteral(".")));
    // Not among the installed files: the total rises from 1 to 2, hence "2 / 2" below.
    send(updateFile(QStringLiteral("libFormY.so"), "another form", QStringLiteral("DolvanComponents")));
    send(QStringLiteral("<UpdateEnd><Status>1</Status><Message>Actualización terminada</Message></UpdateEnd>"));

    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(!m_driver->isRunning());
    QVERIFY(m_updater->pbtInstall->isEnabled());
    QCOMPARE(m_updater->lblMessage->text(), QStringLiteral("Actualización terminada"));
    QCOMPARE(m_updater->lblFiles->text(), QStringLiteral("2 / 2"));
    QCOMPARE(m_updater->pbrProgress->value(), m_updater->pbrProgress->maximum());

    QSettings list(m_updater->downloadsFolder() + "/" + NKUpdateFiles::listFileName(), QSettings::IniFormat);
    QCOMPARE(list.value("Files/libFormX.so").toString(), QStringLiteral("."));
    QCOMPARE(list.value("Files/libFormY.so").toString(), QStringLiteral("DolvanComponents"));
    QCOMPARE(list.value("Sha1/libFormY.so").toString(), NKUpdateFiles::sha1Base64("another form"));
}

void tst_NKClientUpdateDriver::failedEndLeavesTheInstallDisabled()
{
    QVERIFY(connectClient());
    QSignalSpy finished(m_driver, &NKClientUpdateDriver::finished);
    m_driver->start();
    QVERIFY(!nextDocument().isEmpty());

    // A good file before the failed end shows that the end's status decides: no list file is
    // written.
    send(updateFile(QStringLiteral("libFormX.so"), "new form", QStringLiteral(".")));
    send(QStringLiteral("<UpdateEnd><Status>0</Status><Message>No hay actualizaciones</Message></UpdateEnd>"));

    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!m_updater->pbtInstall->isEnabled());
    QCOMPARE(m_updater->lblMessage->text(), QStringLiteral("No hay actualizaciones"));
    QVERIFY(!QFile::exists(m_updater->downloadsFolder() + "/" + NKUpdateFiles::listFileName()));
}

void tst_NKClientUpdateDriver::droppedConnectionEndsTheWait()
{
    QVERIFY(connectClient());
    QSignalSpy finished(m_driver, &NKClientUpdateDriver::finished);
    m_driver->start();
    QVERIFY(!nextDocument().isEmpty());

    // Closed with no UpdateEnd sent, so the driver has only the disconnection to go by.
    m_peer->close();

    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!m_updater->pbtInstall->isEnabled());
    QVERIFY(m_updater->lblMessage->text().startsWith(QStringLiteral("Se perdió la conexión")));
}

void tst_NKClientUpdateDriver::startWithoutAConnectionEndsAtOnce()
{
    QSignalSpy finished(m_driver, &NKClientUpdateDriver::finished);
    QSignalSpy requested(m_updater, &NKClientUpdater::updateRequested);
    // connectClient() was not called. The count is checked with no wait, so finished() has to be
    // emitted inside start(), and the dialog must not be asked for a request.
    m_driver->start();

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(requested.count(), 0);
    QVERIFY(!m_driver->isRunning());
}

QTEST_MAIN(tst_NKClientUpdateDriver)
#include "tst_nkclientupdatedriver.moc"
