#include "NKOtherTill.h"

#include "NKFormTestSession.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

namespace {

const char portVariable[] = "DOLVAN_OTHER_TILL_PORT";
const char databaseVariable[] = "DOLVAN_OTHER_TILL_DATABASE";
const char taskVariable[] = "DOLVAN_OTHER_TILL_TASK";
// The other till logs in, opens its forms and saves once.
constexpr int tillMs = 120000;

} // namespace

QString NKOtherTill::task()
{
    return qEnvironmentVariable(taskVariable);
}

quint16 NKOtherTill::port()
{
    return quint16(qEnvironmentVariableIntValue(portVariable));
}

QString NKOtherTill::databasePath()
{
    return qEnvironmentVariable(databaseVariable);
}

bool NKOtherTill::run(const NKFormTestSession& session, const QString& task)
{
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(portVariable), QString::number(session.port()));
    environment.insert(QLatin1String(databaseVariable), session.databasePath());
    environment.insert(QLatin1String(taskVariable), task);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    other.setProcessEnvironment(environment);
    other.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!other.waitForStarted())
        return false;
    // This till's connection stays served meanwhile.
    return QTest::qWaitFor([&other] { return other.state() == QProcess::NotRunning; }, tillMs)
        && other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0;
}
