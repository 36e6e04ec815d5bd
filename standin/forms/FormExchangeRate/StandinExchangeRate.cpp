/*
 * Serves dated exchange-rate records and answers requests about them from other forms. Requests
 * return a column name, a key check, the date on display or the text of a query; the query is only
 * composed here, and running it is left to the caller.
 */
#include "StandinExchangeRate.h"

#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QDate>

StandinExchangeRate::StandinExchangeRate()
{
    // Newest date first; among records of the same date the higher key comes first, the same order
    // that "QRYLastER" uses to pick its record.
    _orderBy = QStringLiteral("T0.fldDate DESC, T0.pkyExchangeRate DESC");
}

int StandinExchangeRate::componentType()
{
    return Register;
}

QIcon StandinExchangeRate::icon()
{
    return QIcon();
}

QString StandinExchangeRate::title()
{
    return tr("Tipo de Cambio");
}

QString StandinExchangeRate::componentName()
{
    return QStringLiteral("FormExchangeRate");
}

QString StandinExchangeRate::dbTable()
{
    return QStringLiteral("actExchangeRate");
}

void StandinExchangeRate::uiSetup()
{
    setupUi(this);
}

QVariant StandinExchangeRate::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyExchangeRate");
    // The record filter of the fields that name a rate record: any record
    // key may be named; whether the record exists the lookup tells.
    if (request == QLatin1String("codExchangeRate"))
        return NKSaveValue::isRecordKey(argument.toString().simplified());
    if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (request == QLatin1String("QRYLastER")) {
        // A date that reads as none designates the latest record.
        const QDate date = QDate::fromString(argument.toString(), QStringLiteral("yyyy-MM-dd"));
        // The date is parsed and written out again, so only a real calendar date enters the SQL.
        // "2024-02-30" is invalid and leaves the condition out.
        const QString until = date.isValid()
            ? QStringLiteral(" AND fldDate <= %1").arg(NKSqlLiteral::quoted(date.toString(QStringLiteral("yyyy-MM-dd"))))
            : QString();
        // The digit in "1%1" is the value compared, followed by the placeholder. Without a date
        // the text reads "fldActive = 1 ORDER BY"; otherwise the date condition stands between
        // them.
        return QStringLiteral("SELECT pkyExchangeRate FROM actExchangeRate WHERE fldActive = 1%1 "
                              "ORDER BY fldDate DESC, pkyExchangeRate DESC LIMIT 1")
            .arg(until);
    }
    return QVariant();
}

bool StandinExchangeRate::validateFormRecord(QWidget**)
{
    return true;
}
