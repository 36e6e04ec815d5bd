/*
 * Hands a port, a database path and a work text to a child copy of the running test program
 * through environment variables. The parent sets them in run() and waits; in the child,
 * isOtherTill() tests the port variable and exec() passes the three values to the test's callback.
 * The outcome comes back only as the child's exit code.
 */
#include "NKOtherTill.h"

#include "NKFormTestSession.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

namespace {

const char portVariable[] = "DOLVAN_OTHER_TILL_PORT";
const char databaseVariable[] = "DOLVAN_OTHER_TILL_DATABASE";
const char workVariable[] = "DOLVAN_OTHER_TILL_WORK";
constexpr int tillMs = 120000;

} // namespace

bool NKOtherTill::run(const NKFormTestSession& session, const QString& work)
{
    return run(session.port(), session.databasePath(), work);
}

bool NKOtherTill::run(quint16 port, const QString& databasePath, const QString& work)
{
    QProcess till;
    // The child writes to this program's own output, so its warnings show in the test log.
    till.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(portVariable), QString::number(port));
    environment.insert(QLatin1String(databaseVariable), databasePath);
    environment.insert(QLatin1String(workVariable), work);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    till.setProcessEnvironment(environment);
    till.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!till.waitForStarted()) {
        qWarning() << "The other till did not start:" << till.errorString();
        return false;
    }
    if (!QTest::qWaitFor([&till] { return till.state() == QProcess::NotRunning; }, tillMs)) {
        qWarning() << "The other till did not end:" << work;
        till.kill();
        // Reaps the killed child before the QProcess goes out of scope.
        till.waitForFinished();
        return false;
    }
    // Both are tested because a crashed process has no valid exit code.
    return till.exitStatus() == QProcess::NormalExit && till.exitCode() == 0;
}

bool NKOtherTill::isOtherTill()
{
    return !qEnvironmentVariableIsEmpty(portVariable);
}

int NKOtherTill::exec(const Work& work)
{
    const QString what = qEnvironmentVariable(workVariable);
    if (work(qEnvironmentVariable(portVariable).toUShort(), qEnvironmentVariable(databaseVariable), what))
        return 0;
    qWarning() << "The other till could not do its work:" << what;
    return 1;
}
