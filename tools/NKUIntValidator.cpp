/*
 * Checks text against an unsigned range and a zero flag; changing either emits changed().
 */
#include "NKUIntValidator.h"

NKUIntValidator::NKUIntValidator(quint64 min, quint64 max, QObject* parent)
    : QValidator(parent)
    , m_min(min)
    , m_max(max)
{
}

quint64 NKUIntValidator::min() const
{
    return m_min;
}

quint64 NKUIntValidator::max() const
{
    return m_max;
}

void NKUIntValidator::setRange(quint64 min, quint64 max)
{
    m_min = min;
    m_max = max;
    emit changed();
}

void NKUIntValidator::setIncludeZero(bool includeZero)
{
    m_includeZero = includeZero;
    emit changed();
}

QValidator::State NKUIntValidator::validate(QString& input, int& /*pos*/) const
{
    if (input.isEmpty())
        return Acceptable;
    // The text is tested, not the value: 007 is refused although it reads as 7.
    if (!m_includeZero && input.startsWith(QLatin1Char('0')))
        return Invalid;
    bool isNumber = false;
    const quint64 value = input.toULongLong(&isNumber);
    // More digits never make a number smaller, so one above max is refused at once, while 19 may
    // still grow into 1900.
    if (!isNumber || value > m_max)
        return Invalid;
    return value >= m_min ? Acceptable : Intermediate;
}
