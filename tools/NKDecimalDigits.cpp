/*
 * Reads a column's digit limits from its type modifier and checks number texts against them by
 * counting characters, without converting them to a number, so no precision is lost. A negative
 * count means no limit.
 */
#include "NKDecimalDigits.h"

#include <QStringList>

#include <algorithm>

namespace {

// Digits of a type modifier beyond which no column is described.
constexpr int MostDigits = 65;

// A negative bound gives way to the other one: -1 and 2 give 2, and so do 4 and 2.
int tighter(int first, int second)
{
    if (first < 0)
        return second;
    if (second < 0)
        return first;
    return std::min(first, second);
}

} // namespace

NKDecimalDigits::NKDecimalDigits(int integerDigits, int decimals)
    : m_integerDigits(integerDigits)
    , m_decimals(decimals)
{
}

NKDecimalDigits NKDecimalDigits::ofModifier(const QString& modifier)
{
    const QStringList parts = modifier.split(QLatin1Char(','));
    if (parts.size() != 2)
        return NKDecimalDigits();
    bool precisionRead = false;
    bool scaleRead = false;
    const int precision = parts.at(0).trimmed().toInt(&precisionRead);
    const int scale = parts.at(1).trimmed().toInt(&scaleRead);
    // A scale above the precision would make the integer digits negative, which isBounded reads as
    // no limit. "2,2" is accepted and leaves 0 integer digits.
    if (!precisionRead || !scaleRead || precision <= 0 || precision > MostDigits || scale < 0 || scale > precision)
        return NKDecimalDigits();
    return NKDecimalDigits(precision - scale, scale);
}

void NKDecimalDigits::takeCommaAsPoint(QString& text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
}

NKDecimalDigits NKDecimalDigits::narrowedTo(const NKDecimalDigits& other) const
{
    return NKDecimalDigits(tighter(m_integerDigits, other.m_integerDigits), tighter(m_decimals, other.m_decimals));
}

bool NKDecimalDigits::holds(const QString& number) const
{
    if (!isBounded())
        return true;
    QString digits = number.trimmed();
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    const int point = digits.indexOf(QLatin1Char('.'));
    QString integer = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // Only the digits that count remain: "-007.50" becomes "7" and "5", and "0.5" is left without
    // integer digits, so it fits a "2,2" column.
    while (integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return integer.size() <= m_integerDigits && (m_decimals < 0 || fraction.size() <= m_decimals);
}

QString NKDecimalDigits::largest() const
{
    if (!isBounded())
        return QString();
    // Without integer digits a zero still stands before the point: "2,2" gives "0.99".
    const QString integer = m_integerDigits > 0 ? QString(m_integerDigits, QLatin1Char('9')) : QStringLiteral("0");
    return m_decimals > 0 ? integer + QLatin1Char('.') + QString(m_decimals, QLatin1Char('9')) : integer;
}
