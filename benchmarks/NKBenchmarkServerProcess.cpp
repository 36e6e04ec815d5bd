/*
 * Runs the staged server program as a separate process: one run makes a database and ends, another
 * serves it until the object is destroyed. create() judges its run by the exit code, while start()
 * reads the listening port from the program's standard output and keeps it in _port, where 0 means
 * not listening. Both find the program through DOLVAN_STAGE_DIR, which must be set before, and
 * both write to error on failure, so it must not be null.
 */
#include "NKBenchmarkServerProcess.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

// Making a database applies every module file (and the demo's records).
constexpr int CreateTimeoutMs = 120000;
// Serving first checks the module files and applies new ones.
constexpr int ListenTimeoutMs = 60000;
constexpr int EndTimeoutMs = 10000;

// Folders a and b become --modules a --modules b; an empty list adds nothing.
QStringList moduleArguments(const QStringList& folders)
{
    QStringList arguments;
    for (const QString& folder : folders)
        arguments << QStringLiteral("--modules") << folder;
    return arguments;
}

} // namespace

QString NKBenchmarkServerProcess::program()
{
    return qEnvironmentVariable("DOLVAN_STAGE_DIR") + QStringLiteral("/DolvanStandinServer");
}

bool NKBenchmarkServerProcess::create(const QString& path, const Database& database, QString* error)
{
    QProcess creator;
    // Passwords through the environment, never on the command line.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DOLVAN_ADMIN_PASSWORD"), database.adminPassword);
    environment.insert(QStringLiteral("DOLVAN_COMPANY_PASSWORD"), database.companyPassword);
    creator.setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral("--create"), QStringLiteral("--company"), database.company};
    if (database.demo)
        arguments << QStringLiteral("--demo");
    creator.start(program(), arguments + moduleArguments(database.moduleFolders) + QStringList{path});
    // The wait is false both for a program that could not start and for one that ran out of time;
    // status and code are looked at only after it has ended.
    if (!creator.waitForFinished(CreateTimeoutMs) || creator.exitStatus() != QProcess::NormalExit
        || creator.exitCode() != 0) {
        *error = QStringLiteral("the server program made no database: %1")
                     .arg(QString::fromUtf8(creator.readAllStandardError()).trimmed());
        creator.kill();
        creator.waitForFinished(EndTimeoutMs);
        return false;
    }
    return true;
}

NKBenchmarkServerProcess::~NKBenchmarkServerProcess()
{
    if (_server.state() == QProcess::NotRunning)
        return;
    _server.terminate();
    // Killed only when it has not ended within 10 seconds of being asked to.
    if (!_server.waitForFinished(EndTimeoutMs)) {
        _server.kill();
        _server.waitForFinished(EndTimeoutMs);
    }
}

bool NKBenchmarkServerProcess::start(const QString& path, const QStringList& moduleFolders, const QString& logFile,
                                     QString* error)
{
    _server.setStandardErrorFile(logFile);
    _server.start(program(), QStringList{QStringLiteral("--port"), QStringLiteral("0")}
                                 + moduleArguments(moduleFolders) + QStringList{path});
    // "DolvanStandinServer escucha en 127.0.0.1:<port>"
    const QRegularExpression listening(QStringLiteral(":(\\d+)\\s*$"));
    QString output;
    // One deadline spans all rounds of the loop, so output that names no port cannot stretch the
    // wait.
    const QDeadlineTimer deadline(ListenTimeoutMs);
    while (_port == 0 && _server.waitForReadyRead(int(deadline.remainingTime()))) {
        output += QString::fromUtf8(_server.readAllStandardOutput());
        // Without a match the captured text is empty and reads 0, so the loop goes on; output
        // ending in ":40123" sets 40123 and ends it.
        _port = quint16(listening.match(output.trimmed()).captured(1).toUInt());
    }
    if (_port == 0)
        *error = QStringLiteral("the server program did not start (its log: %1): %2").arg(logFile, output.trimmed());
    return _port != 0;
}
