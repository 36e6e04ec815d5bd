/*
 * Stores a planner's task for the user who sent it, first as the texts that came and then, when
 * the catalogue has srvTaskScheduler, as numbers in that table. store refuses a session without
 * login or a foreign source user before it writes, and ends by calling addTask. Both report a
 * failure as false with its text in the error. No transaction is opened here, so whether the first
 * row outlives a failed second one depends on the caller.
 */
#include "NKScheduleService.h"

#include "NKServerDatabase.h"
#include "NKServerSession.h"
#include "NKXmlElement.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKScheduleService", text);
}

const QString TaskTable = QStringLiteral("srvTaskScheduler");

} // namespace

bool NKScheduleService::store(NKServerDatabase* database, const NKServerSession& session,
                              const NKXmlElement& schedule, QString* error)
{
    if (!session.isLoggedIn()) {
        *error = tr("debe iniciar sesión para programar tareas");
        return false;
    }
    // The keys are compared as text: for user 7, " 7 " passes once trimmed, but "07" does not.
    const QString sourceUser = schedule.childText(QStringLiteral("SourceUser")).trimmed();
    if (sourceUser != QString::number(session.userKey())) {
        *error = tr("solo puede programar tareas a su propio nombre");
        return false;
    }
    // The order must match the column list of the INSERT below: element i goes to parameter i + 1,
    // after the user key at 0. The 14 elements fill 1 to 14, and the time of receipt takes 15.
    static const QStringList elements = {
        QStringLiteral("TargetGroup"), QStringLiteral("TaskType"), QStringLiteral("DifferDateAndTime"),
        QStringLiteral("Year"), QStringLiteral("Month"), QStringLiteral("Day"), QStringLiteral("Weekday"),
        QStringLiteral("Hour"), QStringLiteral("Minute"), QStringLiteral("Period"), QStringLiteral("RequestDate"),
        QStringLiteral("ID"), QStringLiteral("Users"), QStringLiteral("Command"),
    };
    QSqlQuery* query = database->cachedQuery(
        QStringLiteral("INSERT INTO sysSchedule (codSourceUser, fldTargetGroup, fldTaskType, fldDifferDateAndTime, "
                       "fldYear, fldMonth, fldDay, fldWeekday, fldHour, fldMinute, fldPeriod, fldRequestDate, fldID, "
                       "fldUsers, fldCommand, fldReceived) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        error);
    if (!query)
        return false;
    query->bindValue(0, session.userKey());
    for (int i = 0; i < elements.size(); ++i) {
        // A null QString would be bound as SQL NULL, so a text is put in its place.
        const QString text = schedule.childText(elements.at(i));
        query->bindValue(i + 1, text.isNull() ? QStringLiteral("") : text);
    }
    query->bindValue(elements.size() + 1, QDateTime::currentDateTime().toString(Qt::ISODate));
    if (!query->exec()) {
        *error = NKServerDatabase::errorText(*query);
        return false;
    }
    return addTask(database, session, schedule, error);
}

bool NKScheduleService::addTask(NKServerDatabase* database, const NKServerSession& session,
                                const NKXmlElement& schedule, QString* error)
{
    // Without the table there is nothing to list, and the task already stored in sysSchedule
    // counts as a success.
    if (!database->catalog().table(TaskTable))
        return true;
    // The pattern's numbers; what is not a number counts as 0 (every ...).
    static const QStringList numbers = {QStringLiteral("Year"), QStringLiteral("Month"), QStringLiteral("Day"),
                                        QStringLiteral("Weekday"), QStringLiteral("Hour"), QStringLiteral("Minute"),
                                        QStringLiteral("Period")};
    QSqlQuery* query = database->cachedQuery(
        QStringLiteral("INSERT INTO main.srvTaskScheduler (codSourceUser, codTargetGroup, fldYear, fldMonth, fldDay, "
                       "fldWeekDay, fldHour, fldMinute, fldPeriod, fldID, fldRequestDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        error);
    if (!query)
        return false;
    // Unlike the pattern's numbers, a group that is not a number becomes NULL and not 0: "12" is
    // stored as 12, "abc" as NULL.
    bool ok = false;
    const qint64 group = schedule.childText(QStringLiteral("TargetGroup")).trimmed().toLongLong(&ok);
    query->bindValue(0, session.userKey());
    query->bindValue(1, ok ? QVariant(group) : QVariant(QVariant::LongLong));
    for (int i = 0; i < numbers.size(); ++i)
        query->bindValue(i + 2, schedule.childText(numbers.at(i)).trimmed().toLongLong());
    // The seven numbers took the parameters 2 to 8, so the ID is at 9 and the request date at 10.
    query->bindValue(numbers.size() + 2, schedule.childText(QStringLiteral("ID")));
    // A date that does not exist, such as 2023-02-30, is stored as NULL and does not stop the
    // task.
    const QDate requested = QDate::fromString(schedule.childText(QStringLiteral("RequestDate")).trimmed(), Qt::ISODate);
    query->bindValue(numbers.size() + 3, requested.isValid() ? QVariant(requested.toString(Qt::ISODate))
                                                             : QVariant(QVariant::String));
    if (!query->exec()) {
        *error = NKServerDatabase::errorText(*query);
        return false;
    }
    // Reached only once the insert has gone through, so a refused task is not noted as a write.
    database->noteWrite(TaskTable);
    return true;
}
