/*
 * Formats database cells as text along two routes: one takes a QVariant already read, the other
 * reads the cell straight from a SQLite statement and can append it to a UTF-8 document without an
 * intermediate QString. The two must agree on the text of a cell, so a change to decimals, NULL or
 * secret columns in one route has to be repeated in the other. Both share realText for numbers
 * without declared places and untypedText for what has no rule of its own.
 */
#include "NKValueFormatter.h"

#include "NKColumnInfo.h"
#include "NKReplyWriter.h"

#include <QVariant>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <iterator>

namespace {

QString base64Text(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

void appendInteger(QByteArray* document, qint64 value)
{
    // The longest qint64, "-9223372036854775808", takes 20 characters, so the conversion cannot
    // run out of room. No terminator is written; the length comes from end.ptr.
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    document->append(digits, int(end.ptr - digits));
}

// `value` with `scale` decimal places, as QByteArray::number(value, 'f',
// scale) writes it, without its allocations when the value is the one
// nearest to a decimal of that many places (any stored decimal) well
// within a double's precision; QByteArray::number otherwise.
void appendDecimal(QByteArray* document, double value, int scale)
{
    // The size of this table limits the short path to 8 places, which also keeps the digits within
    // fraction[16]. The scale must not be negative, since it is used as an index; callers test
    // that first.
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    // Below 2^53 (about 9.007e15), so units converts back to double exactly and the comparison
    // further down can be trusted to the last digit.
    constexpr double largestExact = 1e15;
    if (scale < int(std::size(powers)) && std::isfinite(value)) {
        const double scaled = value * powers[scale];
        if (std::fabs(scaled) < largestExact) {
            // With scale 2, 150.5 gives 15050 units, and 15050 / 100 is 150.5 again, so the digits
            // are written from the integer. 1.2345 gives 123 units, 1.23 differs, and the general
            // conversion at the end does the rounding.
            const qint64 units = std::llround(scaled);
            // The nearest double to units / 10^scale is that quotient, rounded
            // once; a negative zero reads as zero, as QByteArray::number has it.
            if (double(units) / powers[scale] == value) {
                // The sign is written apart because the whole part may be zero: -0.05 is -5 units
                // and would lose its minus if only 0 were written before the point.
                const qint64 magnitude = units < 0 ? -units : units;
                const qint64 power = qint64(powers[scale]);
                if (units < 0)
                    document->append('-');
                appendInteger(document, magnitude / power);
                if (scale > 0) {
                    char fraction[16];
                    qint64 rest = magnitude % power;
                    // Filled from the right so that leading zeros stay: a rest of 5 with scale 2
                    // becomes "05".
                    for (int i = scale - 1; i >= 0; --i, rest /= 10)
                        fraction[i] = char('0' + rest % 10);
                    document->append('.');
                    document->append(fraction, scale);
                }
                return;
            }
        }
    }
    document->append(QByteArray::number(value, 'f', scale));
}

} // namespace

QString NKValueFormatter::wireText(const QVariant& value, const NKColumnInfo& column)
{
    const QString text = plainText(value, column);
    return column.travelsAsBase64() && !text.isEmpty() ? base64Text(text) : text;
}

QString NKValueFormatter::plainText(const QVariant& value, const NKColumnInfo& column)
{
    // A secret value leaves here before any conversion and looks the same as NULL.
    if (value.isNull() || column.secret)
        return QString();
    const int type = value.userType();
    if (column.storage() == NKColumnInfo::Storage::Real && type == QMetaType::Double) {
        const int scale = column.scale();
        return scale >= 0 ? QString::number(value.toDouble(), 'f', scale) : realText(value.toDouble());
    }
    // SQLite types each cell, not the column, so a decimal column can hold the integer 150; with
    // scale 2 it must still read "150.00".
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

// Ten decimals are written and the spare zeros cut: 150.5 passes through "150.5000000000" to
// "150.5", and 3 through "3." to "3". Digits beyond the tenth place are rounded off, and an
// infinite value or NaN gives an empty text.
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
    // A tiny negative number can round to zero and keep its sign after the cut.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// The result holds plain copies, so formatting a cell needs no further call to the column object.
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
    // Base64 contains no character that needs escaping in XML, so the encoded text is appended as
    // it is; the plain route escapes its texts itself.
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
    // The type is asked before the value is read, since reading a cell as another type may convert
    // it. Digits, sign and point need no escaping, so numbers go straight into the document.
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_column_int64(statement, index);
        if (column.real && column.scale >= 0)
            appendDecimal(document, double(value), column.scale);
        else
            appendInteger(document, value);
        return;
    }
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(statement, index);
        if (column.real && column.scale >= 0)
            appendDecimal(document, value, column.scale);
        else
            document->append(realText(value).toLatin1());
        return;
    }
    case SQLITE_TEXT:
        NKReplyWriter::appendEscaped(document, reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                                     sqlite3_column_bytes(statement, index));
        return;
    // What remains is a blob, whose bytes may not be valid UTF-8; it passes through a QString
    // before being escaped.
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
        // The explicit length keeps a text with an embedded zero character from being cut there.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                                 sqlite3_column_bytes(statement, index));
    default:
        // A blob reads as Qt SQL would give it.
        return untypedText(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                                      sqlite3_column_bytes(statement, index)));
    }
}
