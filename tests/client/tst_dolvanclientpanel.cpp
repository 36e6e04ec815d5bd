#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int StartTimeoutMs = 15000;

QString stageFolder(const QString& name)
{
    return qEnvironmentVariable("DOLVAN_STAGE_DIR") + QLatin1Char('/') + name;
}

} // namespace

// The program as a user starts it: its first run, the one instance per
// company, and its end when the system asks for it.
class tst_DolvanClientPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstRunWithoutLoginPluginCreatesTheConfigurationAndEnds();
    void secondClientOfACompanySaysWhyAndEnds();

private:
    // A working directory with the login plug-in and a configuration for
    // that company pointing at a port where nobody answers.
    QString clientFolder(const QString& name, const QString& company);
    void startClient(QProcess* process, const QString& folder);

    QTemporaryDir _folder;
    quint16 _closedPort = 0;
};

void tst_DolvanClientPanel::initTestCase()
{
    QVERIFY(_folder.isValid());
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    _closedPort = probe.serverPort();
}

void tst_DolvanClientPanel::startClient(QProcess* process, const QString& folder)
{
    process->setWorkingDirectory(folder);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(stageFolder(QStringLiteral("DolvanClientPanel")), QStringList());
    QVERIFY(process->waitForStarted(StartTimeoutMs));
}

void tst_DolvanClientPanel::firstRunWithoutLoginPluginCreatesTheConfigurationAndEnds()
{
    const QString folder = _folder.filePath(QStringLiteral("first-run"));
    QVERIFY(QDir().mkpath(folder));
    QProcess client;
    startClient(&client, folder);
    QVERIFY(client.waitForFinished(StartTimeoutMs));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);

    const QString file = folder + QStringLiteral("/DolvanClient.cfg");
    QVERIFY(QFile::exists(file));
    QCOMPARE(QFile::permissions(file) & 0x0077, QFile::Permissions());
    QSettings settings(file, QSettings::IniFormat);
    QCOMPARE(settings.allKeys().size(), 7);
    QCOMPARE(settings.value(QStringLiteral("Identification/IDComponent")).toString(),
             QStringLiteral("PasswordLogin"));
}

QString tst_DolvanClientPanel::clientFolder(const QString& name, const QString& company)
{
    const QString folder = _folder.filePath(name);
    QDir().mkpath(folder);
    QFile::link(stageFolder(QStringLiteral("DolvanAuthenticate")),
                folder + QStringLiteral("/DolvanAuthenticate"));
    QSettings settings(folder + QStringLiteral("/DolvanClient.cfg"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("ServerConnection/Port"), QString::number(_closedPort));
    settings.setValue(QStringLiteral("ServerConnection/Company"), company);
    return folder;
}

void tst_DolvanClientPanel::secondClientOfACompanySaysWhyAndEnds()
{
    const QString company = QStringLiteral("Prueba %1").arg(QCoreApplication::applicationPid());
    QProcess first;
    startClient(&first, clientFolder(QStringLiteral("first"), company));
    // The first client shows its login form and stays.
    QVERIFY(!first.waitForFinished(2000));

    // A second client of the company tells the user why it does not open,
    // opens no login, and ends when its message is closed.
    QProcess second;
    startClient(&second, clientFolder(QStringLiteral("second"), company));
    QVERIFY(!second.waitForFinished(2000));
    const QString said = QString::fromUtf8(second.readAll());
    QVERIFY2(said.contains(QStringLiteral("El cliente de la empresa \"%1\" ya está abierto en este equipo").arg(company)),
             qPrintable(said));
    second.terminate();
    QVERIFY(second.waitForFinished(StartTimeoutMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    QProcess otherCompany;
    startClient(&otherCompany, clientFolder(QStringLiteral("other"), company + QStringLiteral(" B")));
    QVERIFY(!otherCompany.waitForFinished(2000));

    // Asked by the system to end, each client ends normally.
    for (QProcess* client : {&first, &otherCompany}) {
        client->terminate();
        QVERIFY(client->waitForFinished(StartTimeoutMs));
        QCOMPARE(client->exitStatus(), QProcess::NormalExit);
        QCOMPARE(client->exitCode(), 0);
    }
}

QTEST_MAIN(tst_DolvanClientPanel)
#include "tst_dolvanclientpanel.moc"
