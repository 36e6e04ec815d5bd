/*
 * Gives the rate forms the names, browse order, query conditions and column width they share,
 * without keeping any state. An empty result stands for "no answer" throughout, and it passes
 * along: a column without a field name gives an empty condition, which tells the caller not to
 * browse.
 */
#include "NKRateLines.h"

#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKSaveValue.h"

#include <QStandardItemModel>

QString NKRateLines::currencyForm()
{
    return QStringLiteral("FormCurrency");
}

QString NKRateLines::exchangeRateForm()
{
    return QStringLiteral("FormExchangeRate");
}

QString NKRateLines::regionForm()
{
    return QStringLiteral("FormRegionConfig");
}

QString NKRateLines::orderBy()
{
    return QStringLiteral("codBaseCurrency, codTargetCurrency");
}

QMap<QString, QVariant> NKRateLines::currencies(NKComponentBase& asker, NKComponentBase* currency)
{
    if (!currency)
        return {};
    if (!currency->initComplete()) {
        currency->activate();
        if (!asker.waitComponentInit(currency))
            return {};
    }
    return currency->dataBrowseFields(QString());
}

QString NKRateLines::lastRateCondition(const QString& recordColumn, NKComponentBase* exchangeRate,
                                       const QString& date)
{
    if (!exchangeRate || recordColumn.isEmpty())
        return QString();
    const QString record =
        exchangeRate->processRequestExec(QStringLiteral("QRYLastER"), date).toString().trimmed();
    // An answer made of blanks was trimmed to nothing and counts as no record.
    if (record.isEmpty())
        return QString();
    return QStringLiteral("%1 = (%2)").arg(recordColumn, record);
}

QString NKRateLines::recordCondition(const QString& recordColumn, const QString& recordKey)
{
    // Trimmed before the test, so blanks around a key do not rule it out; key 12 on column "rec"
    // gives "rec = (12)".
    const QString key = recordKey.trimmed();
    if (recordColumn.isEmpty() || !NKSaveValue::isWholeNumber(key))
        return QString();
    return QStringLiteral("%1 = (%2)").arg(recordColumn, key);
}

QString NKRateLines::columnName(const QStandardItemModel& lines, int column)
{
    // The name is read from its own role, not from the header text the user sees.
    return lines.headerData(column, Qt::Horizontal, NKItemRoles::FieldNameRole).toString();
}

int NKRateLines::columnWidth(const QVariant& country, int fallback)
{
    // Compared as text, so a country given as the number 1 or as "1" gets the same width.
    const QString code = country.toString();
    if (code == QLatin1String("1"))
        return 40;
    if (code == QLatin1String("176"))
        return 70;
    return fallback;
}
