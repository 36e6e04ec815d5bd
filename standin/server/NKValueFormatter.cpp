#include "NKValueFormatter.h"

#include "NKColumnInfo.h"
#include "NKReplyWriter.h"

#include <QVariant>

#include <sqlite3.h>

#include <charconv>
#include <cmath>

namespace {

QString base64Text(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace

QString NKValueFormatter::wireText(const QVariant& value, const NKColumnInfo& column)
{
    const QString text = plainText(value, column);
    return column.travelsAsBase64() && !text.isEmpty() ? base64Text(text) : text;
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

NKValueFormatter::Column NKValueFormatter::column(const NKColumnInfo& column)
{
    Column format;
    format.secret = column.secret;
    format.real = column.storage() == NKColumnInfo::Storage::Real;
    format.scale = column.scale();
    format.base64 = column.travelsAsBase64();
    return format;
}

void NKValueFormatter::appendWireText(QByteArray* document, sqlite3_stmt* statement, int index, const Column& column)
{
    if (!column.base64) {
        appendPlainText(document, statement, index, column);
        return;
    }
    const QString text = plainText(statement, index, column);
    if (!text.isEmpty())
        document->append(text.toUtf8().toBase64());
}

void NKValueFormatter::appendPlainText(QByteArray* document, sqlite3_stmt* statement, int index,
                                       const Column& column)
{
    if (column.secret)
        return;
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_column_int64(statement, index);
        if (column.real && column.scale >= 0) {
            document->append(QByteArray::number(double(value), 'f', column.scale));
        } else {
            char digits[24];
            const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
            document->append(digits, int(end.ptr - digits));
        }
        return;
    }
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(statement, index);
        document->append(column.real && column.scale >= 0 ? QByteArray::number(value, 'f', column.scale)
                                                          : realText(value).toLatin1());
        return;
    }
    case SQLITE_TEXT:
        NKReplyWriter::appendEscaped(document, reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                                     sqlite3_column_bytes(statement, index));
        return;
    default:
        NKReplyWriter::appendEscaped(document, plainText(statement, index, column));
    }
}

QString NKValueFormatter::plainText(sqlite3_stmt* statement, int index, const Column& column)
{
    if (column.secret)
        return QString();
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_column_int64(statement, index);
        return column.real && column.scale >= 0 ? QString::number(double(value), 'f', column.scale)
                                                : QString::number(value);
    }
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(statement, index);
        return column.real && column.scale >= 0 ? QString::number(value, 'f', column.scale) : realText(value);
    }
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                                 sqlite3_column_bytes(statement, index));
    default:
        // A blob reads as Qt SQL would give it.
        return untypedText(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                                      sqlite3_column_bytes(statement, index)));
    }
}
