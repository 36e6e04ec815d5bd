/*
 * Each call parses the whole text and compares the number with two stored bounds; setRange
 * replaces both before it emits changed().
 */
#include "NKIntValidator.h"

NKIntValidator::NKIntValidator(qint64 min, qint64 max, QObject* parent)
    : QValidator(parent)
    , m_min(min)
    , m_max(max)
{
}

qint64 NKIntValidator::min() const
{
    return m_min;
}

qint64 NKIntValidator::max() const
{
    return m_max;
}

void NKIntValidator::setRange(qint64 min, qint64 max)
{
    m_min = min;
    m_max = max;
    emit changed();
}

QValidator::State NKIntValidator::validate(QString& input, int& /*pos*/) const
{
    if (input.isEmpty())
        return Acceptable;
    // A lone minus sign is no number yet, but must pass so that a negative one can be typed.
    if (input == QLatin1String("-"))
        return Intermediate;
    bool isNumber = false;
    const qint64 value = input.toLongLong(&isNumber);
    if (!isNumber)
        return Invalid;
    return value >= m_min && value <= m_max ? Acceptable : Intermediate;
}
