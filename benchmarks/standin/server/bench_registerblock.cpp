// What the first block of a large register costs the stand-in server. The
// companies' register, with the tables and indexes of the shipped modules,
// holds 1,000 companies in one database and 100,000 in another; a client
// of each asks for the block a register form shows first (its last block
// of 100 records in the order of the company's name, the keys' labels
// resolved, as the company form asks for it), and the server's answer is
// timed from the framed request's writing to the last byte of the framed
// answer's arrival. Prints the 100,000 block's CPU time (every core of the
// process: the server's thread and the client's reading) as a multiple of
// the 1,000 one, the wall clock beside it, and the same block without the
// name's index, once, for comparison.
#include "NKBenchmarkClock.h"
#include "NKBenchmarkServerClient.h"
#include "NKDatabaseCreator.h"
#include "NKStandinServerRunner.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

constexpr int SmallRegister = 1000;
constexpr int LargeRegister = 100000;
constexpr int Block = 100;
constexpr int Runs = 41;
constexpr double TargetRatio = 1.5;
const QString Company = QStringLiteral("Banco");
const QString AdminPassword = QStringLiteral("clave-de-banco-1");

NKServerSettings settingsFor(const QString& databasePath)
{
    NKServerSettings settings;
    settings.databasePath = databasePath;
    settings.port = 0;
    settings.hashIterations = NKPasswordHasher::MinimumIterations;
    return settings;
}

// Runs SQL on the database beside the server; the error, or nothing.
QString execute(const QString& path, const QStringList& statements)
{
    const QString connection = QStringLiteral("fill");
    QString error;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        QSqlQuery query(database);
        if (!database.open())
            error = database.lastError().text();
        for (const QString& sql : statements) {
            if (error.isEmpty() && !query.exec(sql))
                error = query.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return error;
}

// A database of the shipped modules whose register holds `companies`
// companies, their names in another order than their keys.
bool createDatabase(const QString& path, int companies, QString* error)
{
    NKDatabaseSeed seed;
    seed.companyName = Company;
    seed.administratorPassword = AdminPassword;
    if (!NKDatabaseCreator::create(settingsFor(path), seed, error))
        return false;
    *error = execute(path, {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                           "WHERE i < %1) "
                                           "INSERT INTO agnCompany (fldName, fldNIT, fldWebSite, fldIsClient, "
                                           "fldCreditDays, fldTotalSold, txtDescription) "
                                           "SELECT 'Empresa ' || ((i * 7919) % %1) || ' S.A.', 1000000 + i, "
                                           "'https://empresa' || i || '.com', i % 2, i % 60, i * 1.25, "
                                           "'Empresa número ' || i FROM n")
                                .arg(companies)});
    return error->isEmpty();
}

QString blockRequest(int companies)
{
    return QStringLiteral("<?xml version=\"1.0\"?><ActionRequest><RuradaDBBrowse ObjectType=\"Component\" "
                          "ObjectName=\"FormCompany\"><CallerComponent/><FillSetModel>1</FillSetModel>"
                          "<Table>agnCompany</Table><ResolveKeys>1</ResolveKeys><Limit>%1,%2</Limit>"
                          "<Pack>%3</Pack><OrderBy>fldName</OrderBy><Stats>-1,0,0</Stats><Where/>"
                          "</RuradaDBBrowse></ActionRequest>")
        .arg(companies - Block)
        .arg(Block)
        .arg(companies / Block);
}

// A server on a thread of its own over one database, and its client.
struct Register
{
    std::unique_ptr<NKStandinServerRunner> runner;
    std::unique_ptr<NKBenchmarkServerClient> client;
    QByteArray request;
    QByteArray answer;

    bool start(const QString& path, int companies, QString* error)
    {
        runner = std::make_unique<NKStandinServerRunner>(settingsFor(path));
        if (!runner->start(error))
            return false;
        client = std::make_unique<NKBenchmarkServerClient>(runner->port());
        request = NKBenchmarkServerClient::frame(blockRequest(companies));
        if (client->logIn(Company, QStringLiteral("admin"), AdminPassword))
            return true;
        *error = QStringLiteral("cannot log in");
        return false;
    }
    void ask() { answer = client->exchange(request, 1).value(0); }
    int rows() const { return NKBenchmarkServerClient::document(answer).count(QStringLiteral("<Row>")); }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir folder;
    const QString small = folder.filePath(QStringLiteral("small.db"));
    const QString large = folder.filePath(QStringLiteral("large.db"));
    const QString unindexed = folder.filePath(QStringLiteral("unindexed.db"));
    QString error;
    if (!createDatabase(small, SmallRegister, &error) || !createDatabase(large, LargeRegister, &error)
        || !QFile::copy(large, unindexed)
        || !(error = execute(unindexed, {QStringLiteral("DROP INDEX agnCompanyName")})).isEmpty()) {
        out << "cannot create the databases: " << error << Qt::endl;
        return 1;
    }

    Register smallRegister;
    Register largeRegister;
    Register unindexedRegister;
    if (!smallRegister.start(small, SmallRegister, &error) || !largeRegister.start(large, LargeRegister, &error)
        || !unindexedRegister.start(unindexed, LargeRegister, &error)) {
        out << "cannot start the servers: " << error << Qt::endl;
        return 1;
    }
    smallRegister.ask();
    largeRegister.ask();
    NKBenchmarkTurns blocks;
    blocks.run(Runs, [&] { smallRegister.ask(); }, [&] { largeRegister.ask(); });
    const NKBenchmarkTiming withoutIndex = timed([&] { unindexedRegister.ask(); });

    // The CPU time on every core is the verdict's: on a shared machine the
    // wall clock mostly tells how long the server's thread waited for a core.
    const double ratio = blocks.cpuRatio();
    out << "first block of " << Block << " companies by name, medians of " << Runs
        << " turns; ratios are medians of each turn's ratio\n"
        << "  CPU time on every core: 100,000 companies " << blocks.cpu() / 1000 << " us, 1,000 companies "
        << blocks.baselineCpu() / 1000 << " us, ratio " << QString::number(ratio, 'f', 2) << " (target "
        << TargetRatio << " at most)" << (ratio <= TargetRatio ? "" : "  over target") << "\n"
        << "  wall clock: 100,000 companies " << blocks.wall() / 1000 << " us, 1,000 companies "
        << blocks.baselineWall() / 1000 << " us, ratio " << QString::number(blocks.wallRatio(), 'f', 2) << "\n"
        << "  100,000 companies without the name's index, once: " << withoutIndex.wall / 1000 << " us wall clock, "
        << withoutIndex.cpu / 1000 << " us CPU" << Qt::endl;
    return smallRegister.rows() == Block && largeRegister.rows() == Block && unindexedRegister.rows() == Block ? 0 : 1;
}
