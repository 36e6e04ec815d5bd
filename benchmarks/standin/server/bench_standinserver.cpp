// Cost of the stand-in server against the SQL it runs. A browse of a whole
// table of 10,000 records and a save of 1,000 lines in one request, each
// measured end to end over TCP (request framed, answered, read back by the
// client's connection), against the same statements run directly through
// SQLite's C API on the same database: prepared, stepped, every column read
// as text, the save in one transaction. Prints both ratios. Then the peak
// memory of a server program that answers a browse of 100,000 records.
#include "NKBenchmarkClock.h"
#include "NKDatabaseCreator.h"
#include "NKFrameCodec.h"
#include "NKRecordQuery.h"
#include "NKServerSession.h"
#include "NKStandinServerRunner.h"
#include "NKTableCatalog.h"
#include "NKTcpClientSocket.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>

namespace {

constexpr int Records = 10000;
constexpr int LargeRecords = 100000;
constexpr int Lines = 1000;
constexpr int Runs = 15;
constexpr double TargetRatio = 2.0;
constexpr double TargetMemoryMiB = 64.0;
const QString AdminPassword = QStringLiteral("clave-de-banco-1");

// The client side: the real connection, waiting for a number of answers.
class Client
{
public:
    explicit Client(quint16 port) : m_port(port)
    {
        QObject::connect(&m_socket, &NKTcpClientSocket::requestArrived, [this](const QString& answer) {
            m_answers.append(answer);
            if (m_answers.size() >= m_expected)
                m_loop.quit();
        });
    }

    bool logIn()
    {
        m_socket.connectToServer(QStringLiteral("127.0.0.1"), QString::number(m_port),
                                 QStringLiteral("<NegotiateConnection><Company>Banco</Company>"
                                                "<CompanyPassword/><CompressionFactor>5</CompressionFactor>"
                                                "</NegotiateConnection>"));
        wait(1);
        const QStringList answers = request(QStringLiteral("<Authenticate><Login>admin</Login><Password>%1</Password>"
                                                           "</Authenticate>")
                                                .arg(AdminPassword),
                                            1);
        return answers.size() == 1 && answers.first().contains(QStringLiteral("<Status>1</Status>"));
    }

    QStringList request(const QString& document, int answers)
    {
        m_socket.writeData(document, 5);
        return wait(answers);
    }

private:
    QStringList wait(int answers)
    {
        m_expected = answers;
        if (m_answers.size() < answers) {
            QTimer::singleShot(120000, &m_loop, &QEventLoop::quit);
            m_loop.exec();
        }
        const QStringList received = m_answers;
        m_answers.clear();
        return received;
    }

    quint16 m_port;
    NKTcpClientSocket m_socket;
    QEventLoop m_loop;
    QStringList m_answers;
    int m_expected = 0;
};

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
        insert.prepare(QStringLiteral("INSERT INTO bchRecord (fldName, codGroup, fldAmount, fldDate, fldNotes) "
                                      "VALUES (?, ?, ?, ?, ?)"));
        for (int i = 1; i <= records; ++i) {
            insert.bindValue(0, QStringLiteral("Registro %1").arg(i));
            insert.bindValue(1, i % 3 + 1);
            insert.bindValue(2, i * 1.25);
            insert.bindValue(3, QStringLiteral("2024-%1-%2")
                                    .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
            insert.bindValue(4, QStringLiteral("Notas del registro %1").arg(i));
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
        sqlite3_open_v2(path.toUtf8().constData(), &m_database, SQLITE_OPEN_READWRITE, nullptr);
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

qint64 median(const std::function<void()>& work)
{
    QVector<qint64> times;
    for (int run = 0; run < Runs; ++run)
        times << bestOf(1, work);
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// The most resident memory the process has had, in kiB; 0 when unknown.
qint64 peakResidentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression peak(QStringLiteral("^VmHWM:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    return peak.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

// A server program of its own answers a browse of every record of a large
// table: its peak memory, and the records that arrived.
bool measureLargeBrowse(const QString& folder, qint64* loggedInKiB, qint64* peakKiB, int* rows, QString* error)
{
    const NKServerSettings settings = settingsFor(QDir(folder).filePath(QStringLiteral("large.db")));
    if (!createDatabase(settings, LargeRecords, error))
        return false;
    QProcess server;
    server.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../stage/DolvanStandinServer"));
    server.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--modules"),
                         QStringLiteral(BENCH_MODULES_DIR), settings.databasePath});
    server.start();
    const QRegularExpression listening(QStringLiteral(":(\\d+)\\s*$"));
    QString output;
    while (server.waitForReadyRead(10000)) {
        output += QString::fromUtf8(server.readAllStandardOutput());
        if (listening.match(output.trimmed()).hasMatch())
            break;
    }
    const quint16 port = quint16(listening.match(output.trimmed()).captured(1).toUInt());
    if (port == 0) {
        *error = QStringLiteral("the server program did not start: ") + output
            + QString::fromUtf8(server.readAllStandardError());
        return false;
    }
    Client client(port);
    if (!client.logIn()) {
        *error = QStringLiteral("cannot log in to the server program");
        return false;
    }
    *loggedInKiB = peakResidentKiB(server.processId());
    *rows = client.request(browseRequest(), 1).value(0).count(QStringLiteral("<Row>"));
    *peakKiB = peakResidentKiB(server.processId());
    server.terminate();
    server.waitForFinished();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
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
    Client client(runner.port());
    if (!client.logIn()) {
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
    const QString browse = browseRequest();
    int browsedRows = 0;
    QString browseAnswer;
    int directRows = 0;
    qint64 bytes = 0;
    qint64 serverBrowse = 0;
    qint64 directBrowse = 0;
    // The two sides take turns, so that a busy moment weighs on both alike.
    for (int round = 0; round < 2; ++round) {
        serverBrowse = median([&] { browseAnswer = client.request(browse, 1).value(0); });
        directBrowse = median([&] {
            for (sqlite3_stmt* statement : qAsConst(browseStatements))
                directRows = DirectSql::readRows(statement, &bytes);
        });
    }

    // Save: the inserts, each new line read back, the counters, in one transaction.
    sqlite3_stmt* insert = direct.prepare(
        QStringLiteral("INSERT INTO main.\"bchLine\" (\"pkyLine\", \"codRecord\", \"fldQuantity\", \"fldPrice\", "
                       "\"fldText\", \"sysEnabled\", \"sysEditable\", \"sysAuthorized\", \"sysVisible\", "
                       "\"sysContext\", \"sysAuthorizationGroup\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    sqlite3_stmt* readBack = direct.prepare(lineQuery.select() + QStringLiteral(" WHERE ") + lineQuery.keyCondition());
    sqlite3_stmt* counters = direct.prepare(
        QStringLiteral("UPDATE sysStatistics SET fldInserts = fldInserts + ? WHERE fldTable = 'bchLine'"));
    const QString save = saveRequest();
    int savedRows = 0;
    int directSaved = 0;
    const qint64 serverSave = median([&] {
        savedRows = client.request(save, 2).value(0).count(QStringLiteral("<Row>"));
    });
    const qint64 directSave = median([&] {
        directSaved = 0;
        direct.execute("BEGIN");
        for (int i = 0; i < Lines; ++i) {
            const QByteArray text = QStringLiteral("Línea %1").arg(i).toUtf8();
            sqlite3_bind_null(insert, 1);
            sqlite3_bind_int(insert, 2, i % Records + 1);
            sqlite3_bind_double(insert, 3, i % 7 + 1);
            sqlite3_bind_double(insert, 4, i * 0.5);
            sqlite3_bind_text(insert, 5, text.constData(), text.size(), SQLITE_TRANSIENT);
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
    });

    browsedRows = browseAnswer.count(QStringLiteral("<Row>"));
    // What the protocol's compression of that answer costs on its own, at
    // the level the server compresses it at for a client asking for 5.
    const QByteArray answerBytes = browseAnswer.toUtf8();
    NKServerSession session;
    session.negotiate(QString(), 5);
    const int answerLevel = session.replyLevel(answerBytes.size());
    const qint64 compression = median([&] { NKFrameCodec::encode(answerBytes, answerLevel); });

    qint64 loggedInKiB = 0;
    qint64 peakKiB = 0;
    int largeRows = 0;
    if (!measureLargeBrowse(folder.path(), &loggedInKiB, &peakKiB, &largeRows, &error)) {
        out << error << Qt::endl;
        return 1;
    }

    const auto report = [&out](const char* what, qint64 server, qint64 direct, int rows) {
        const double ratio = double(server) / double(direct);
        out << what << ": server " << server / 1000 << " us, direct SQLite " << direct / 1000 << " us, " << rows
            << " rows, ratio " << QString::number(ratio, 'f', 2) << " (target " << TargetRatio << " at most)"
            << (ratio <= TargetRatio ? "" : "  over target") << Qt::endl;
    };
    out << "medians of " << Runs << " runs" << Qt::endl;
    report("browse of all 10,000 records", serverBrowse, directBrowse, browsedRows);
    out << "  of which compressing the answer (" << answerBytes.size() / 1024 << " KiB, level " << answerLevel << ") "
        << compression / 1000 << " us" << Qt::endl;
    report("save of 1,000 lines in one request", serverSave, directSave, savedRows);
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
