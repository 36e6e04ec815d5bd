/*
 * Lets a text reach TKDouble only after isNumber accepts it, so both conversions share one rule.
 */
#include "NKDecimalText.h"

#include "TKDouble.h"

#include <QRegularExpression>

bool NKDecimalText::isNumber(const QString& text)
{
    // Digits may stand on one side of the point: "5." and ".5" match, "." and "1,5" do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString simplified = text.simplified();
    return number.match(simplified).hasMatch() && TKDouble::isReadable(simplified);
}

TKDouble NKDecimalText::value(const QString& text)
{
    return TKDouble(isNumber(text) ? text.simplified() : QStringLiteral("0"));
}

QString NKDecimalText::canonical(const QString& text, int decimals)
{
    return isNumber(text) ? TKDouble(text.simplified()).toQString(decimals) : QString();
}
