// Cost of the stand-in server against the SQL it runs: a browse of the last
// pack of 100 records of a 100,000-record table, and a save of 1,000 lines
// in one request, each measured end to end over TCP (request built, framed,
// answered and read back) and as the same statements run directly through
// Qt SQL on the same database. Prints both ratios, which should stay below 2.
#include "NKBenchmarkClock.h"
#include "NKDatabaseCreator.h"
#include "NKRecordQuery.h"
#include "NKStandinServerRunner.h"
#include "NKTableCatalog.h"
#include "NKTcpClientSocket.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>


namespace {

constexpr int Records = 100000;
constexpr int PackSize = 100;
constexpr int Lines = 1000;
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
            QTimer::singleShot(60000, &m_loop, &QEventLoop::quit);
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

void fillRecords(const QSqlDatabase& database)
{
    QSqlDatabase(database).transaction();
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO bchRecord (fldName, codGroup, fldAmount, fldDate, fldNotes) "
                                  "VALUES (?, ?, ?, ?, ?)"));
    for (int i = 1; i <= Records; ++i) {
        insert.bindValue(0, QStringLiteral("Registro %1").arg(i));
        insert.bindValue(1, i % 3 + 1);
        insert.bindValue(2, i * 1.25);
        insert.bindValue(3, QStringLiteral("2024-%1-%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        insert.bindValue(4, QStringLiteral("Notas del registro %1").arg(i));
        insert.exec();
    }
    QSqlDatabase(database).commit();
}

QStringList readRows(QSqlQuery& query)
{
    QStringList rows;
    const int columns = query.record().count();
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < columns; ++i)
            values.append(query.value(i).toString());
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

QString browseRequest()
{
    return QStringLiteral("<?xml version=\"1.0\"?><ActionRequest><RuradaDBBrowse ObjectType=\"Component\" "
                          "ObjectName=\"FormBenchRecord\"><CallerComponent/><FillSetModel>1</FillSetModel>"
                          "<Table>bchRecord</Table><ResolveKeys>1</ResolveKeys><Limit>%1,%2</Limit><Pack>1000</Pack>"
                          "<OrderBy/><Stats>-1,0,0</Stats><Where/></RuradaDBBrowse></ActionRequest>")
        .arg(Records - PackSize)
        .arg(PackSize);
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir folder;
    NKServerSettings settings;
    settings.databasePath = folder.filePath(QStringLiteral("bench.db"));
    settings.port = 0;
    settings.moduleFolders = QStringList{QStringLiteral(BENCH_MODULES_DIR)};
    settings.hashIterations = NKPasswordHasher::MinimumIterations;
    NKDatabaseSeed seed;
    seed.companyName = QStringLiteral("Banco");
    seed.administratorPassword = AdminPassword;
    QString error;
    if (!NKDatabaseCreator::create(settings, seed, &error)) {
        out << "cannot create the database: " << error << Qt::endl;
        return 1;
    }

    QString direct;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("direct"));
        database.setDatabaseName(settings.databasePath);
        database.open();
        fillRecords(database);
    }
    QSqlDatabase database = QSqlDatabase::database(QStringLiteral("direct"));
    NKTableCatalog catalog;
    catalog.loadTables(database, &error);
    const NKTableInfo* records = catalog.table(QStringLiteral("bchRecord"));
    const NKTableInfo* lines = catalog.table(QStringLiteral("bchLine"));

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

    // Browse: the counts, the counters and the page, as the server runs them.
    const NKRecordQuery recordQuery(catalog, *records, 1);
    const QStringList browseSql = {
        QStringLiteral("SELECT COUNT(*) FROM \"bchRecord\""),
        recordQuery.count(false),
        QStringLiteral("SELECT fldInserts, fldDeletes, fldEdits FROM sysStatistics WHERE fldTable = 'bchRecord'"),
        recordQuery.select() + QStringLiteral(" ORDER BY ") + recordQuery.keyOrder()
            + QStringLiteral(" LIMIT %1 OFFSET %2").arg(PackSize).arg(Records - PackSize),
    };
    const QString browse = browseRequest();
    int browsedRows = 0;
    const qint64 serverBrowse = bestOf(20, [&] {
        browsedRows = client.request(browse, 1).value(0).count(QStringLiteral("<Row>"));
    });
    const qint64 directBrowse = bestOf(20, [&] {
        for (const QString& sql : browseSql) {
            QSqlQuery query(database);
            query.setForwardOnly(true);
            query.exec(sql);
            readRows(query);
        }
    });

    // Save: the inserts, then each new line read back, in one transaction.
    const NKRecordQuery lineQuery(catalog, *lines, 0);
    const QString save = saveRequest();
    int savedRows = 0;
    const qint64 serverSave = bestOf(10, [&] {
        const QStringList answers = client.request(save, 2);
        savedRows = answers.value(0).count(QStringLiteral("<Row>"));
    });
    const qint64 directSave = bestOf(10, [&] {
        database.transaction();
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral("INSERT INTO main.\"bchLine\" (\"pkyLine\", \"codRecord\", \"fldQuantity\", "
                                      "\"fldPrice\", \"fldText\", \"sysEnabled\", \"sysEditable\", \"sysAuthorized\", "
                                      "\"sysVisible\", \"sysContext\", \"sysAuthorizationGroup\") "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery readBack(database);
        readBack.setForwardOnly(true);
        readBack.prepare(lineQuery.select() + QStringLiteral(" WHERE ") + lineQuery.keyCondition());
        for (int i = 0; i < Lines; ++i) {
            const QVariantList values = {QVariant(), i % Records + 1, double(i % 7 + 1), i * 0.5,
                                         QStringLiteral("Línea %1").arg(i), 1, 1, 1, 1, 0, 0};
            for (int v = 0; v < values.size(); ++v)
                insert.bindValue(v, values.at(v));
            insert.exec();
            readBack.bindValue(0, insert.lastInsertId());
            readBack.exec();
            readRows(readBack);
        }
        QSqlQuery counters(database);
        counters.exec(QStringLiteral("UPDATE sysStatistics SET fldInserts = fldInserts + 1000 WHERE fldTable = 'bchLine'"));
        database.commit();
    });

    const auto report = [&out](const char* what, qint64 server, qint64 direct, int rows) {
        out << what << ": server " << server / 1000 << " us, direct SQL " << direct / 1000 << " us, " << rows
            << " rows, ratio " << QString::number(double(server) / double(direct), 'f', 2) << Qt::endl;
    };
    report("browse of 100 records of 100,000", serverBrowse, directBrowse, browsedRows);
    report("save of 1,000 lines in one request", serverSave, directSave, savedRows);
    return browsedRows == PackSize && savedRows == Lines ? 0 : 1;
}
