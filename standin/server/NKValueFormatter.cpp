#include "NKValueFormatter.h"

#include "NKColumnInfo.h"

#include <QVariant>

#include <cmath>

QString NKValueFormatter::wireText(const QVariant& value, const NKColumnInfo& column)
{
    const QString text = plainText(value, column);
    if (column.travelsAsBase64() && !text.isEmpty())
        return QString::fromLatin1(text.toUtf8().toBase64());
    return text;
}

QString NKValueFormatter::plainText(const QVariant& value, const NKColumnInfo& column)
{
    if (value.isNull() || column.secret)
        return QString();
    const int type = value.userType();
    if (column.storage() == NKColumnInfo::Storage::Real && type == QMetaType::Double) {
        const int scale = column.scale();
        return scale >= 0 ? QString::number(value.toDouble(), 'f', scale) : realText(value.toDouble());
    }
    if (column.storage() == NKColumnInfo::Storage::Real && (type == QMetaType::LongLong || type == QMetaType::Int)) {
        const int scale = column.scale();
        return scale >= 0 ? QString::number(value.toDouble(), 'f', scale) : value.toString();
    }
    return untypedText(value);
}

QString NKValueFormatter::untypedText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (value.userType() == QMetaType::Double)
        return realText(value.toDouble());
    return value.toString();
}

QString NKValueFormatter::realText(double value)
{
    if (!std::isfinite(value))
        return QString();
    QString text = QString::number(value, 'f', 10);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}
