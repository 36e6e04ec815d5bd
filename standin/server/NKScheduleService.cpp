#include "NKScheduleService.h"

#include "NKServerDatabase.h"
#include "NKServerSession.h"
#include "NKXmlElement.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKScheduleService", text);
}

} // namespace

bool NKScheduleService::store(NKServerDatabase* database, const NKServerSession& session,
                              const NKXmlElement& schedule, QString* error)
{
    if (!session.isLoggedIn()) {
        *error = tr("debe iniciar sesión para programar tareas");
        return false;
    }
    const QString sourceUser = schedule.childText(QStringLiteral("SourceUser")).trimmed();
    if (sourceUser != QString::number(session.userKey())) {
        *error = tr("solo puede programar tareas a su propio nombre");
        return false;
    }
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
        const QString text = schedule.childText(elements.at(i));
        query->bindValue(i + 1, text.isNull() ? QStringLiteral("") : text);
    }
    query->bindValue(elements.size() + 1, QDateTime::currentDateTime().toString(Qt::ISODate));
    if (query->exec())
        return true;
    *error = NKServerDatabase::errorText(*query);
    return false;
}
