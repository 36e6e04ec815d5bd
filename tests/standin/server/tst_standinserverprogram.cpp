#include "NKTestClient.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Company = QStringLiteral("Demo");

} // namespace

// The server program as the run script starts it: a process of its own.
class tst_StandinServerProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void creationNeedsAnAdministratorPassword_data();
    void creationNeedsAnAdministratorPassword();
    void createsAndServesTheDemoDatabase();

private:
    int run(const QStringList& arguments, const QProcessEnvironment& environment, QString* output);
    QProcessEnvironment environment(const QString& adminPassword) const;

    QString m_program;
    QTemporaryDir m_folder;
};

void tst_StandinServerProgram::initTestCase()
{
    m_program = qEnvironmentVariable("DOLVAN_STAGE_DIR") + QStringLiteral("/DolvanStandinServer");
    QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
    QVERIFY(m_folder.isValid());
}

QProcessEnvironment tst_StandinServerProgram::environment(const QString& adminPassword) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DOLVAN_ADMIN_PASSWORD"));
    environment.remove(QStringLiteral("DOLVAN_COMPANY_PASSWORD"));
    if (!adminPassword.isNull())
        environment.insert(QStringLiteral("DOLVAN_ADMIN_PASSWORD"), adminPassword);
    return environment;
}

int tst_StandinServerProgram::run(const QStringList& arguments, const QProcessEnvironment& environment,
                                  QString* output)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(m_program, arguments);
    process.waitForFinished(60000);
    *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void tst_StandinServerProgram::creationNeedsAnAdministratorPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("complaint");

    QTest::newRow("none") << QString() << QStringLiteral("DOLVAN_ADMIN_PASSWORD");
    QTest::newRow("too short") << QStringLiteral("corta") << QStringLiteral("al menos");
}

void tst_StandinServerProgram::creationNeedsAnAdministratorPassword()
{
    QFETCH(QString, password);
    QFETCH(QString, complaint);

    const QString database = m_folder.filePath(QStringLiteral("refused.db"));
    QString output;
    QCOMPARE(run({QStringLiteral("--create"), database}, environment(password), &output), 1);
    QVERIFY2(output.contains(complaint), qPrintable(output));
    QVERIFY(!QFileInfo::exists(database));
}

void tst_StandinServerProgram::createsAndServesTheDemoDatabase()
{
    const QString database = m_folder.filePath(QStringLiteral("demo.db"));
    QProcessEnvironment creation = environment(QStringLiteral("clave-del-admin"));
    creation.insert(QStringLiteral("DOLVAN_COMPANY_PASSWORD"), QStringLiteral("clave-empresa"));
    QString output;
    QCOMPARE(run({QStringLiteral("--create"), QStringLiteral("--demo"), QStringLiteral("--hash-iterations"),
                  QStringLiteral("1000"), database},
                 creation, &output),
             0);
    QVERIFY(!output.contains(QStringLiteral("clave-del-admin")));
    QCOMPARE(run({QStringLiteral("--create"), database}, creation, &output), 1);

    QProcessEnvironment change = environment(QString());
    change.insert(QStringLiteral("DOLVAN_USER_PASSWORD"), QStringLiteral("otra-clave-admin"));
    QCOMPARE(run({QStringLiteral("--set-password"), QStringLiteral("admin"), QStringLiteral("--hash-iterations"),
                  QStringLiteral("1000"), database},
                 change, &output),
             0);

    QProcess server;
    server.setProcessEnvironment(environment(QString()));
    server.start(m_program, {QStringLiteral("--port"), QStringLiteral("0"), database});
    QRegularExpressionMatch listening;
    QString printed;
    QVERIFY(QTest::qWaitFor(
        [&] {
            printed += QString::fromUtf8(server.readAllStandardOutput());
            listening = QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)")).match(printed);
            return listening.hasMatch() || server.state() == QProcess::NotRunning;
        },
        30000));
    QVERIFY2(listening.hasMatch(), qPrintable(printed + QString::fromUtf8(server.readAllStandardError())));

    NKTestClient client(listening.captured(1).toUShort());
    QCOMPARE(client.logIn(Company, QStringLiteral("clave-empresa"), QStringLiteral("admin"), QStringLiteral("clave-del-admin"))
                 .childText(QStringLiteral("Status")),
             QStringLiteral("0"));
    const NKXmlElement login =
        client.logIn(Company, QStringLiteral("clave-empresa"), QStringLiteral("admin"), QStringLiteral("otra-clave-admin"));
    QCOMPARE(login.childText(QStringLiteral("Status")), QStringLiteral("1"));
    QCOMPARE(login.childText(QStringLiteral("UserType")), QStringLiteral("1"));
    QStringList forms;
    for (const NKXmlElement* component : login.childrenNamed(QStringLiteral("Component")))
        forms.append(component->childText(QStringLiteral("Name")));
    QVERIFY(forms.contains(QStringLiteral("FormUser")));

    server.terminate();
    QVERIFY(server.waitForFinished(30000));
    QCOMPARE(server.exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.exitCode(), 0);
}

QTEST_MAIN(tst_StandinServerProgram)
#include "tst_standinserverprogram.moc"
