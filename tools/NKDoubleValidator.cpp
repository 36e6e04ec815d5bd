#include "NKDoubleValidator.h"

#include "TKDouble.h"

#include <QRegularExpressionValidator>

namespace {

QString numberPattern(uint decimals)
{
    if (decimals == 0)
        return QStringLiteral("^(-)?[0-9]+$");
    return QStringLiteral("^(-)?[0-9]+(\\.[0-9]{1,%1})?$").arg(decimals);
}

} // namespace

NKDoubleValidator::NKDoubleValidator(qint64 min, qint64 max, uint decimals, QObject* parent)
    : QValidator(parent)
    , m_decimals(decimals)
    , m_min(min)
    , m_max(max)
    , m_patternValidator(new QRegularExpressionValidator(QRegularExpression(numberPattern(decimals)), this))
{
}

qint64 NKDoubleValidator::min() const
{
    return m_min;
}

qint64 NKDoubleValidator::max() const
{
    return m_max;
}

uint NKDoubleValidator::decimals() const
{
    return m_decimals;
}

void NKDoubleValidator::setRange(qint64 min, qint64 max)
{
    m_min = min;
    m_max = max;
    emit changed();
}

QValidator::State NKDoubleValidator::validate(QString& input, int& pos) const
{
    if (input.isEmpty())
        return Intermediate;
    NKDecimalDigits::takeCommaAsPoint(input);
    // No number below a range from zero up starts with a minus sign.
    if (input.startsWith(QLatin1Char('-')) && m_min >= 0)
        return Invalid;
    const State patternState = m_patternValidator->validate(input, pos);
    if (patternState != Acceptable)
        return patternState;
    // A text longer than any amount, or beyond their range, can only get
    // worse with more digits.
    if (!TKDouble::isReadable(input) || !m_columnDigits.holds(input))
        return Invalid;

    const TKDouble value(input);
    const TKDouble min(QString::number(m_min));
    const TKDouble max(QString::number(m_max));
    if (min <= value && value <= max)
        return Acceptable;
    // More digits move a number away from zero: a positive number below a
    // positive minimum, or a negative one above a negative maximum, may still
    // reach the range.
    const bool negative = input.startsWith(QLatin1Char('-'));
    const TKDouble zero;
    const bool canReachRange = negative ? (value > max && max < zero) : (value < min && min > zero);
    return canReachRange ? Intermediate : Invalid;
}
