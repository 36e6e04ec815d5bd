/*
 * Makes one-time write failures out of two halves that share a name: a trigger in the database
 * file and an entry in a set held by this process. The trigger's condition calls refusalFunction,
 * which takes the name out of the set and so answers 1 only once. A mutex guards the set, as the
 * test arms a refusal on one thread while a server may ask on another.
 */
#include "NKTestRefusals.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace {

const char functionName[] = "dolvan_test_refusal";

// The refusals armed and not yet given, by their trigger's name; the
// servers of tests of the whole client ask from threads of their own.
QMutex& armedLock()
{
    static QMutex lock;
    return lock;
}

QSet<QString>& armedRefusals()
{
    static QSet<QString> names;
    return names;
}

// Stays false when SQLite turns the registration down too, so refuseOnce then fails instead of
// making a trigger.
bool installed = false;

// dolvan_test_refusal(name): 1 the first time the armed refusal of that
// name is asked for, 0 ever after.
void refusalFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    // An SQL NULL becomes the empty name, which is never armed, so the answer is 0.
    const QString name = QString::fromUtf8(text ? text : "");
    const QMutexLocker locker(&armedLock());
    // The removal reports whether the name was there, so asking and disarming are one step under
    // the lock: of two threads asking at once, one gets 1 and the other 0.
    sqlite3_result_int(context, armedRefusals().remove(name) ? 1 : 0);
}

int registerFunction(sqlite3* handle, const char**, const sqlite3_api_routines*)
{
    return sqlite3_create_function_v2(handle, functionName, 1, SQLITE_UTF8, nullptr, &refusalFunction,
                                      nullptr, nullptr, nullptr);
}

// A text as an SQL string literal.
QString literal(QString text)
{
    // Doubling the quotes keeps the text one literal: it's becomes 'it''s'.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString triggerName()
{
    // With the process id, the counter keeps names apart: the second trigger of process 4321 is
    // dolvan_refuse_once_4321_2.
    static std::atomic<int> made{0};
    return QStringLiteral("dolvan_refuse_once_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++made);
}

} // namespace

void NKTestRefusals::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        installed = sqlite3_auto_extension(reinterpret_cast<void (*)()>(&registerFunction)) == SQLITE_OK;
    });
}

QString NKTestRefusals::defaultMessage()
{
    return QStringLiteral("la prueba rechaza esta grabación una vez");
}

bool NKTestRefusals::refuseOnce(const QString& databasePath, const QString& table, Write write,
                                const QString& message, QString* error)
{
    // The table stands unquoted in the SQL, so only plain identifiers pass: accUser does, "acc
    // User" does not.
    static const QRegularExpression tableName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!installed) {
        *error = QStringLiteral("NKTestRefusals::install() was not called before the server started");
        return false;
    }
    if (!tableName.match(table).hasMatch()) {
        *error = QStringLiteral("'%1' is not a table name").arg(table);
        return false;
    }
    const QString name = triggerName();
    // One arg call fills all the places in a single pass, so a message that itself contains %1
    // stays as written.
    const QString sql = QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4(%5) "
                                       "BEGIN SELECT RAISE(ABORT, %6); END")
                            .arg(name, write == Insert ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"),
                                 table, QLatin1String(functionName), literal(name), literal(message));
    const QString connection = QStringLiteral("refusals of the tests");
    bool made = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(databasePath);
        QSqlQuery query(database);
        made = database.open() && query.exec(sql);
        if (!made)
            *error = QStringLiteral("%1: %2").arg(sql, query.lastError().text());
    }
    QSqlDatabase::removeDatabase(connection);
    // Arming comes last, so a failed creation leaves no name in the set. The trigger stays in the
    // database after its refusal and lets later writes through.
    if (made) {
        const QMutexLocker locker(&armedLock());
        armedRefusals().insert(name);
    }
    return made;
}
