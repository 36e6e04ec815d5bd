#ifndef NKBENCHMARKSERVERPROCESS_H
#define NKBENCHMARKSERVERPROCESS_H

#include <QProcess>
#include <QString>
#include <QStringList>

// The stand-in server as the run command starts it: the staged program
// (<stage>/DolvanStandinServer) in a process of its own beside the benchmark,
// on a free port of the loopback. What it holds and does is then none of the
// benchmark's process. Ended with the object.
class NKBenchmarkServerProcess
{
public:
    // What a database made by the program holds.
    struct Database
    {
        QString company;
        QString companyPassword;
        QString adminPassword;
        bool demo = false;
        QStringList moduleFolders;
    };

    // The staged program, found in the stage folder CTest and the
    // benchmarks' folders give (DOLVAN_STAGE_DIR).
    static QString program();
    // Makes a new database at that path with the program, as the run
    // command makes the demo's; false with error set when it fails.
    static bool create(const QString& path, const Database& database, QString* error);

    NKBenchmarkServerProcess() = default;
    ~NKBenchmarkServerProcess();
    NKBenchmarkServerProcess(const NKBenchmarkServerProcess&) = delete;
    NKBenchmarkServerProcess& operator=(const NKBenchmarkServerProcess&) = delete;

    // Serves the database with those module folders applied and waits until
    // the program listens; false with error set when it ends or stays
    // silent first. Its log goes to logFile.
    bool start(const QString& path, const QStringList& moduleFolders, const QString& logFile, QString* error);
    quint16 port() const { return _port; }
    qint64 processId() const { return _server.processId(); }

private:
    QProcess _server;
    quint16 _port = 0;
};

#endif // NKBENCHMARKSERVERPROCESS_H
