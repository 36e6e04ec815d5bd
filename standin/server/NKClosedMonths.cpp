/*
 * Tells whether a date, or the date a stored record carries, falls in a month that has been
 * closed. allowsRecord() reads the record's date and leaves the decision to allowsDate(), which
 * looks the month up in the month table. Both return false with a text in error, for a closed
 * month and for a failed query alike.
 */
#include "NKClosedMonths.h"

#include "NKActionContext.h"
#include "NKServerDatabase.h"
#include "NKTableBuilder.h"
#include "NKTableInfo.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QSqlQuery>

const QString NKClosedMonths::MonthTable = QStringLiteral("actFiscalMonth");

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKClosedMonths", text);
}

// The day a stored or written date names ("yyyy-MM-dd", a time may follow).
QDate dayOf(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

NKClosedMonths::NKClosedMonths(NKActionContext& context, const NKTableInfo& table)
    : m_context(context)
    , m_table(table)
{
    // The date column is set only if the table names one and the catalog has the month table;
    // without both there are no months to check against.
    if (!table.dateColumn.isEmpty() && context.database()->catalog().table(MonthTable))
        m_dateColumn = table.column(table.dateColumn);
}

bool NKClosedMonths::allowsDate(const QVariant& date, QString* error) const
{
    const QDate day = dayOf(date);
    // A null or unreadable date belongs to no month and is allowed.
    if (!applies() || !day.isValid())
        return true;
    // Only a row in force with fldOpen 0 closes a month, so a month without a row counts as open.
    // "2024-03-15 10:22:00" looks for year 2024 and month 3.
    QSqlQuery* closed = m_context.database()->cachedQuery(
        QStringLiteral("SELECT 1 FROM main.%1 WHERE fldYear = ? AND fldMonth = ? AND fldOpen = 0 "
                       "AND sysEnabled <> 0 LIMIT 1")
            .arg(NKTableBuilder::quoted(MonthTable)),
        error);
    if (!closed)
        return false;
    closed->bindValue(0, day.year());
    closed->bindValue(1, day.month());
    if (!closed->exec()) {
        *error = NKServerDatabase::errorText(*closed);
        return false;
    }
    const bool isClosed = closed->next();
    // Finishing resets the cached statement, so it does not keep a read open after the answer is
    // known.
    closed->finish();
    if (!isClosed)
        return true;
    *error = tr("%1 de %2 es un mes cerrado: no se graban, modifican ni anulan registros de '%3' con esa fecha")
                 .arg(QLocale(QLocale::Spanish).monthName(day.month()))
                 .arg(day.year())
                 .arg(m_table.alias);
    return false;
}

bool NKClosedMonths::allowsRecord(const QVariant& key, QString* error) const
{
    if (!applies())
        return true;
    // A record that meets the exemption is filtered out of the SELECT. No row means a null date,
    // which allowsDate() lets through.
    const QString exempted = m_table.dateExemption.isEmpty()
        ? QString()
        : QStringLiteral(" AND NOT (%1)").arg(m_table.dateExemption);
    QSqlQuery* stored = m_context.database()->cachedQuery(
        QStringLiteral("SELECT %1 FROM main.%2 WHERE %3 = ?%4")
            .arg(NKTableBuilder::quoted(m_dateColumn->name), NKTableBuilder::quoted(m_table.name),
                 NKTableBuilder::quoted(m_table.keyColumn().name), exempted),
        error);
    if (!stored)
        return false;
    stored->bindValue(0, key);
    if (!stored->exec()) {
        *error = NKServerDatabase::errorText(*stored);
        return false;
    }
    const QVariant date = stored->next() ? stored->value(0) : QVariant();
    stored->finish();
    return allowsDate(date, error);
}
