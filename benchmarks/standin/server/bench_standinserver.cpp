// Cost of the stand-in server against the SQL it runs. A browse of a whole
// register of 10,000 records by 20 columns (three of them keys of catalogues
// whose labels the answer carries) and a save of 1,000 lines in one request, each
// measured over TCP from the framed request's writing to the last byte of the
// framed answers' arrival (the server reads the request, runs it, writes
// every cell as text into the answer, compresses it at the level the client
// negotiated and frames it), against the same statements run directly through
// SQLite's C API on the same database: prepared once, stepped, every column
// read as text, the save in one transaction. Prints both ratios, of the wall
// clock and of the CPU time the process spent on every core (the server
// compresses on other cores while it reads the rows), and the browse's
// against SQLite's statements plus compressing the same answer the same way,
// the work the server cannot do without. Then the peak
// memory of a server program that answers a browse of 100,000 records.
#include "NKBenchmarkClock.h"
#include "NKBenchmarkFolders.h"
#include "NKBenchmarkServerClient.h"
#include "NKBenchmarkServerProcess.h"
#include "NKDatabaseCreator.h"
#include "NKFrameCodec.h"
#include "NKProcessFigures.h"
#include "NKRecordQuery.h"
#include "NKStandinServerRunner.h"
#include "NKTableCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <sched.h>
#include <sqlite3.h>

#include <algorithm>

namespace {

constexpr int Records = 10000;
constexpr int LargeRecords = 100000;
constexpr int Lines = 1000;
constexpr int Runs = 15;
constexpr double TargetRatio = 2.0;
// Against SQLite and the compression of the same answer, which the server
// cannot do without.
constexpr double TargetCompressedRatio = 1.5;
constexpr double TargetMemoryMiB = 64.0;
const QString AdminPassword = QStringLiteral("clave-de-banco-1");
constexpr int ClientLevel = NKBenchmarkServerClient::ClientLevel;

NKServerSettings settingsFor(const QString& databasePath)
{
    NKServerSettings settings;
    settings.databasePath = databasePath;
    settings.port = 0;
    settings.moduleFolders = QStringList{QStringLiteral(BENCH_MODULES_DIR)};
    settings.hashIterations = NKPasswordHasher::MinimumIterations;
    return settings;
}

bool createDatabase(const NKServerSettings& settings, int records, QString* error)
{
    NKDatabaseSeed seed;
    seed.companyName = QStringLiteral("Banco");
    seed.administratorPassword = AdminPassword;
    if (!NKDatabaseCreator::create(settings, seed, error))
        return false;
    const QString connection = QStringLiteral("fill");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(settings.databasePath);
        database.open();
        database.transaction();
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral("INSERT INTO bchRecord (fldName, codGroup, codCategory, codPlace, fldCode, "
                                      "fldAmount, fldQuantity, fldPrice, fldDiscount, fldDate, fldDueDate, fldTime, "
                                      "fldActive, fldReference, fldPhone, fldAddress, fldCity, fldEmail, fldNotes) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const auto date = [](int year, int i) {
            return QStringLiteral("%1-%2-%3")
                .arg(year)
                .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        };
        for (int i = 1; i <= records; ++i) {
            const QVariantList values{
                QStringLiteral("Registro %1").arg(i), i % 3 + 1, i % 5 + 1, i % 4 + 1,
                QStringLiteral("C-%1").arg(i, 6, 10, QLatin1Char('0')), i * 1.25, i % 97 + 0.5, i % 1000 + 0.99,
                i % 20, date(2024, i), date(2025, i),
                QStringLiteral("%1:%2:00").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                i % 2, QStringLiteral("Ref. %1/%2").arg(i % 500).arg(2024),
                QStringLiteral("7%1").arg(i % 10000000, 7, 10, QLatin1Char('0')),
                QStringLiteral("Calle %1 número %2").arg(i % 300).arg(i % 90 + 1),
                QStringLiteral("Ciudad %1").arg(i % 40), QStringLiteral("registro%1@ejemplo.com").arg(i),
                QStringLiteral("Notas del registro %1").arg(i)};
            for (int value = 0; value < values.size(); ++value)
                insert.bindValue(value, values.at(value));
            insert.exec();
        }
        database.commit();
    }
    QSqlDatabase::removeDatabase(connection);
    return true;
}

QString browseRequest()
{
    return QStringLiteral("<?xml version=\"1.0\"?><ActionRequest><RuradaDBBrowse ObjectType=\"Component\" "
                          "ObjectName=\"FormBenchRecord\"><CallerComponent/><FillSetModel>1</FillSetModel>"
                          "<Table>bchRecord</Table><ResolveKeys>1</ResolveKeys><Limit/><Pack>1</Pack>"
                          "<OrderBy/><Stats>-1,0,0</Stats><Where/></RuradaDBBrowse></ActionRequest>");
}

QString saveRequest()
{
    QString request = QStringLiteral("<?xml version=\"1.0\"?><ActionRequest><RuradaDBInsert ObjectType=\"Component\" "
                                     "ObjectName=\"FormBenchLine\"><Table>bchLine</Table><Fields>pkyLine,codRecord,"
                                     "fldQuantity,fldPrice,fldText,sysEnabled,sysEditable,sysAuthorized,sysVisible,"
                                     "sysContext,sysAuthorizationGroup</Fields><LineNumbers>");
    QStringList lines;
    for (int i = 0; i < Lines; ++i)
        lines.append(QString::number(i));
    request += lines.join(QLatin1Char(',')) + QStringLiteral("</LineNumbers><Log>0</Log>");
    for (int i = 0; i < Lines; ++i)
        request += QStringLiteral("<Values>NULL|%1|'%2'|'%3'|'Línea %4'|1|1|1|1|0|0</Values>")
                       .arg(i % Records + 1)
                       .arg(i % 7 + 1)
                       .arg(i * 0.5, 0, 'f', 2)
                       .arg(i);
    return request + QStringLiteral("</RuradaDBInsert></ActionRequest>");
}

// SQLite's C API, as a program would use it without the server around it.
class DirectSql
{
public:
    explicit DirectSql(const QString& path)
    {
        // Without SQLite's own locking, as the server's connection opens it.
        sqlite3_open_v2(path.toUtf8().constData(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
    }
    ~DirectSql()
    {
        for (sqlite3_stmt* statement : qAsConst(m_statements))
            sqlite3_finalize(statement);
        sqlite3_close(m_database);
    }

    sqlite3_stmt* prepare(const QString& sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_database, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            qFatal("cannot prepare %s: %s", qPrintable(sql), sqlite3_errmsg(m_database));
        m_statements.append(statement);
        return statement;
    }

    void execute(const char* sql) { sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr); }

    // Steps through the rows, reading every column as text; the rows read.
    static int readRows(sqlite3_stmt* statement, qint64* bytes)
    {
        int rows = 0;
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < columns; ++column) {
                sqlite3_column_text(statement, column);
                *bytes += sqlite3_column_bytes(statement, column);
            }
            ++rows;
        }
        sqlite3_reset(statement);
        return rows;
    }

    sqlite3_int64 lastInsertId() const { return sqlite3_last_insert_rowid(m_database); }

private:
    sqlite3* m_database = nullptr;
    QVector<sqlite3_stmt*> m_statements;
};

// The cores this process may run on (fewer than the machine's under taskset).
int usableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    return sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
}

// A server program of its own answers a browse of every record of a large
// table: its peak memory, and the records that arrived.
bool measureLargeBrowse(const QString& folder, qint64* loggedInKiB, qint64* peakKiB, int* rows, QString* error)
{
    const NKServerSettings settings = settingsFor(QDir(folder).filePath(QStringLiteral("large.db")));
    if (!createDatabase(settings, LargeRecords, error))
        return false;
    NKBenchmarkServerProcess server;
    if (!server.start(settings.databasePath, {QStringLiteral(BENCH_MODULES_DIR)},
                      QDir(folder).filePath(QStringLiteral("large.log")), error))
        return false;
    const quint16 port = server.port();
    NKBenchmarkServerClient client(port);
    if (!client.logIn(QStringLiteral("Banco"), QStringLiteral("admin"), AdminPassword)) {
        *error = QStringLiteral("cannot log in to the server program");
        return false;
    }
    *loggedInKiB = NKProcessFigures::peakResidentKiB(server.processId());
    const QByteArray answer = client.exchange(NKBenchmarkServerClient::frame(browseRequest()), 1).value(0);
    *peakKiB = NKProcessFigures::peakResidentKiB(server.processId());
    *rows = NKBenchmarkServerClient::document(answer).count(QStringLiteral("<Row>"));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    // The server's program is found in the build's stage.
    setBenchmarkFolders();
    QTemporaryDir folder;
    const NKServerSettings settings = settingsFor(folder.filePath(QStringLiteral("bench.db")));
    QString error;
    if (!createDatabase(settings, Records, &error)) {
        out << "cannot create the database: " << error << Qt::endl;
        return 1;
    }

    // The statements the server runs, as its own classes write them.
    NKTableCatalog catalog;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("catalog"));
        database.setDatabaseName(settings.databasePath);
        database.open();
        catalog.loadTables(database, &error);
    }
    const NKTableInfo* records = catalog.table(QStringLiteral("bchRecord"));
    const NKTableInfo* lines = catalog.table(QStringLiteral("bchLine"));
    const NKRecordQuery recordQuery(catalog, *records, 1);
    const NKRecordQuery lineQuery(catalog, *lines, 0);

    NKStandinServerRunner runner(settings);
    if (!runner.start(&error)) {
        out << "cannot start the server: " << error << Qt::endl;
        return 1;
    }
    NKBenchmarkServerClient client(runner.port());
    if (!client.logIn(QStringLiteral("Banco"), QStringLiteral("admin"), AdminPassword)) {
        out << "cannot log in" << Qt::endl;
        return 1;
    }
    DirectSql direct(settings.databasePath);

    // Browse: the counts, the counters and every record.
    QVector<sqlite3_stmt*> browseStatements;
    const QStringList browseSql = {
        QStringLiteral("SELECT COUNT(*) FROM \"bchRecord\""), recordQuery.count(false),
        QStringLiteral("SELECT fldInserts, fldDeletes, fldEdits FROM sysStatistics WHERE fldTable = 'bchRecord'"),
        recordQuery.select() + QStringLiteral(" ORDER BY ") + recordQuery.keyOrder()};
    for (const QString& sql : browseSql)
        browseStatements << direct.prepare(sql);
    const QByteArray browse = NKBenchmarkServerClient::frame(browseRequest());
    QByteArray browseAnswer;
    int directRows = 0;
    qint64 bytes = 0;
    const auto directBrowse = [&] {
        for (sqlite3_stmt* statement : qAsConst(browseStatements))
            directRows = DirectSql::readRows(statement, &bytes);
    };
    NKBenchmarkTurns browsing;
    browsing.run(Runs, directBrowse, [&] { browseAnswer = client.exchange(browse, 1).value(0); });
    // The least the server must do: SQLite's work and compressing the same
    // answer at the negotiated level, in parts on the cores as it does.
    const QByteArray answerBytes = NKBenchmarkServerClient::document(browseAnswer).toUtf8();
    NKBenchmarkTurns browsingAndCompressing;
    browsingAndCompressing.run(
        Runs,
        [&] {
            directBrowse();
            NKFrameCodec::encodeInParts(answerBytes, ClientLevel);
        },
        [&] { browseAnswer = client.exchange(browse, 1).value(0); });

    // Save: the inserts, each new line read back, the counters, in one transaction.
    sqlite3_stmt* insert = direct.prepare(
        QStringLiteral("INSERT INTO main.\"bchLine\" (\"pkyLine\", \"codRecord\", \"fldQuantity\", \"fldPrice\", "
                       "\"fldText\", \"sysEnabled\", \"sysEditable\", \"sysAuthorized\", \"sysVisible\", "
                       "\"sysContext\", \"sysAuthorizationGroup\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    sqlite3_stmt* readBack = direct.prepare(lineQuery.select() + QStringLiteral(" WHERE ") + lineQuery.keyCondition());
    sqlite3_stmt* counters = direct.prepare(
        QStringLiteral("UPDATE sysStatistics SET fldInserts = fldInserts + ? WHERE fldTable = 'bchLine'"));
    const QByteArray save = NKBenchmarkServerClient::frame(saveRequest());
    QByteArray saveAnswer;
    int directSaved = 0;
    const auto directSave = [&] {
        directSaved = 0;
        direct.execute("BEGIN");
        for (int i = 0; i < Lines; ++i) {
            const QByteArray text = QStringLiteral("Línea %1").arg(i).toUtf8();
            sqlite3_bind_null(insert, 1);
            sqlite3_bind_int(insert, 2, i % Records + 1);
            sqlite3_bind_double(insert, 3, i % 7 + 1);
            sqlite3_bind_double(insert, 4, i * 0.5);
            sqlite3_bind_text(insert, 5, text.constData(), text.size(),
                              SQLITE_TRANSIENT);
            for (int modifier = 6; modifier <= 11; ++modifier)
                sqlite3_bind_int(insert, modifier, modifier <= 9 ? 1 : 0);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            sqlite3_bind_int64(readBack, 1, direct.lastInsertId());
            directSaved += DirectSql::readRows(readBack, &bytes);
        }
        sqlite3_bind_int(counters, 1, Lines);
        sqlite3_step(counters);
        sqlite3_reset(counters);
        direct.execute("COMMIT");
    };
    NKBenchmarkTurns saving;
    saving.run(Runs, directSave, [&] { saveAnswer = client.exchange(save, 2).value(0); });

    const int browsedRows = answerBytes.count("<Row>");
    const int savedRows = NKBenchmarkServerClient::document(saveAnswer).count(QStringLiteral("<Row>"));
    // What compressing that answer as the server does (in parts, on every
    // core) costs on its own, and what it would cost in one go.
    QVector<qint64> inParts;
    QVector<qint64> inOneGo;
    for (int run = 0; run < Runs; ++run) {
        inParts << timed([&] { NKFrameCodec::encodeInParts(answerBytes, ClientLevel); }).wall;
        inOneGo << timed([&] { NKFrameCodec::encode(answerBytes, ClientLevel); }).wall;
    }

    qint64 loggedInKiB = 0;
    qint64 peakKiB = 0;
    int largeRows = 0;
    if (!measureLargeBrowse(folder.path(), &loggedInKiB, &peakKiB, &largeRows, &error)) {
        out << error << Qt::endl;
        return 1;
    }

    const auto report = [&](const QString& what, const NKBenchmarkTurns& turns, const QString& baseline,
                            double target) {
        const auto verdict = [target](double ratio) { return ratio <= target ? "" : "  over target"; };
        out << what << ":\n"
            << "  wall clock: server " << turns.wall() / 1000 << " us, " << baseline << " "
            << turns.baselineWall() / 1000
            << " us, ratio " << QString::number(turns.wallRatio(), 'f', 2) << " (target " << target
            << " at most)" << verdict(turns.wallRatio()) << "\n"
            << "  CPU time on every core: server " << turns.cpu() / 1000 << " us, " << baseline << " "
            << turns.baselineCpu() / 1000 << " us, ratio " << QString::number(turns.cpuRatio(), 'f', 2)
            << " (target " << target << " at most)" << verdict(turns.cpuRatio()) << Qt::endl;
    };
    out << "medians of " << Runs << " runs, the sides taking turns; ratios are medians of each turn's ratio"
        << Qt::endl;
    report(QStringLiteral("browse of all 10,000 records of 20 columns, %1 rows").arg(browsedRows), browsing,
           QStringLiteral("direct SQLite"), TargetRatio);
    report(QStringLiteral("the same browse"), browsingAndCompressing,
           QStringLiteral("direct SQLite and compressing the same answer"), TargetCompressedRatio);
    out << "  of which compressing the answer (" << answerBytes.size() / 1024 << " KiB, level " << ClientLevel
        << ") " << medianOf(inParts) / 1000 << " us on " << usableCores() << " cores ("
        << medianOf(inOneGo) / 1000 << " us in one go)" << Qt::endl;
    report(QStringLiteral("save of 1,000 lines in one request, %1 rows").arg(savedRows), saving,
           QStringLiteral("direct SQLite"), TargetRatio);
    const double peakMiB = peakKiB / 1024.0;
    out << "browse of all 100,000 records: " << largeRows << " rows, server peak memory "
        << QString::number(peakMiB, 'f', 1) << " MiB (target below " << TargetMemoryMiB << " MiB)"
        << (peakMiB < TargetMemoryMiB ? "" : "  over target") << "; "
        << QString::number(loggedInKiB / 1024.0, 'f', 1) << " MiB before it" << Qt::endl;
    return browsedRows == Records && directRows == Records && savedRows == Lines && directSaved == Lines
            && largeRows == LargeRecords
        ? 0
        : 1;
}
