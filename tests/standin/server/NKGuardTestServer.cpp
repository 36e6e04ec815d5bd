/*
 * Sets up a complete server for the guards' tests and gives a test two ways in: writes sent over
 * TCP as the administrator, and SQL run directly on the same database file. start has to succeed
 * before anything else is used, since it creates the client and the named connection that the
 * other calls rely on.
 */
#include "NKGuardTestServer.h"

#include "FileTestSupport.h"
#include "NKStandinServer.h"
#include "NKTestClient.h"
#include "NKTestDatabase.h"
#include "NKTestSections.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString Company = QStringLiteral("Prueba");
const QString CompanyPassword = QStringLiteral("empresa-123");
const QString AdminPassword = QStringLiteral("clave-admin-1");

} // namespace

// Connection names are shared by the whole process, so only one of these servers may exist at a
// time.
NKGuardTestServer::NKGuardTestServer()
    : m_connection(QStringLiteral("guard tests"))
{
}

NKGuardTestServer::~NKGuardTestServer()
{
    // The client goes before the server it talks to. The connection is removed last, when no query
    // or database handle uses it any more, and still before the temporary folder is deleted with
    // the members.
    m_client.reset();
    m_server.reset();
    QSqlDatabase::removeDatabase(m_connection);
}

bool NKGuardTestServer::start(QString* error)
{
    if (!m_folder.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    // Set before the database is created, because create receives the settings by pointer and the
    // server is built from them afterwards.
    m_settings.moduleFolders = QStringList{FileTestSupport::sourcePath("tests/standin/server/guardmodules")};
    if (!NKTestDatabase::create(&m_settings, m_folder.filePath(QStringLiteral("server.db")), Company,
                                CompanyPassword, AdminPassword, error))
        return false;
    m_server = std::make_unique<NKStandinServer>(m_settings);
    if (!m_server->start(error))
        return false;
    m_client = std::make_unique<NKTestClient>(m_server->port());
    if (m_client->logIn(Company, CompanyPassword, QStringLiteral("admin"), AdminPassword).isNull()) {
        *error = QStringLiteral("the administrator did not log in");
        return false;
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    database.setDatabaseName(m_settings.databasePath);
    if (database.open())
        return true;
    *error = database.lastError().text();
    return false;
}

QString NKGuardTestServer::refusal(const QString& document)
{
    // Such a document gets a single answer of its own. NKTestClient::refusal would keep waiting
    // for a LogMessage until its timeout, so one answer is read here instead. With an insert,
    // update or delete beside the modifiers, the usual path applies.
    const bool modifiersAlone = document.contains(QLatin1String("<RuradaDBChangeModifiers"))
        && !document.contains(QLatin1String("<RuradaDBInsert")) && !document.contains(QLatin1String("<RuradaDBUpdate"))
        && !document.contains(QLatin1String("<RuradaDBDelete"));
    if (!modifiersAlone)
        return m_client->refusal(document);
    const QVector<NKXmlElement> answers = m_client->request(document, 1);
    if (answers.isEmpty())
        return QStringLiteral("no answer");
    const NKXmlElement& kind = NKTestClient::kind(answers.first());
    // A LogMessage here means a refusal; any other kind of answer means the change was stored.
    return kind.name() == QLatin1String("LogMessage") ? kind.childText(QStringLiteral("Message")) : QString();
}

bool NKGuardTestServer::run(const QString& sql, QString* error)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (query.exec(sql))
        return true;
    *error = sql + QStringLiteral(": ") + query.lastError().text();
    return false;
}

QString NKGuardTestServer::newRecords(const QString& form, const QString& table, const QString& fields,
                                      const QStringList& rows)
{
    QStringList withModifiers;
    // Adds one value for each of the six columns appended below, so "7|Norte" becomes
    // "7|Norte|1|2|1|2|0|0".
    for (const QString& row : rows)
        withModifiers << row + QStringLiteral("|1|2|1|2|0|0");
    return insertSection(form, table,
                         fields + QStringLiteral(",sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,"
                                                 "sysAuthorizationGroup"),
                         withModifiers, true);
}

QStringList NKGuardTestServer::rows(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // A failed query comes back as a single row starting with "error: ", so a comparison with the
    // expected rows fails and shows the reason.
    if (!query.exec(sql))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList rows;
    while (query.next()) {
        QStringList values;
        // A null value becomes an empty string, so it looks the same as an empty text.
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}
