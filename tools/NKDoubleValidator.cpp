#include "NKDoubleValidator.h"

#include "TKDouble.h"

#include <QHash>

namespace {

QString numberPattern(uint decimals)
{
    if (decimals == 0)
        return QStringLiteral("^(-)?[0-9]+$");
    return QStringLiteral("^(-)?[0-9]+(\\.[0-9]{1,%1})?$").arg(decimals);
}

// The whole text in the pattern of that many decimals, compiled once a
// thread: its copies share the compiled pattern. A validator made anew
// compiled its own (a save checks every number of its lines with one).
QRegularExpression numberExpression(uint decimals)
{
    thread_local QHash<uint, QRegularExpression> compiled;
    auto found = compiled.find(decimals);
    if (found == compiled.end()) {
        found = compiled.insert(decimals,
                                QRegularExpression(QRegularExpression::anchoredPattern(numberPattern(decimals))));
        found->optimize();
    }
    return *found;
}

} // namespace

NKDoubleValidator::NKDoubleValidator(qint64 min, qint64 max, uint decimals, QObject* parent)
    : QValidator(parent)
    , m_decimals(decimals)
    , m_min(min)
    , m_max(max)
    , m_least(QString::number(min))
    , m_most(QString::number(max))
    , m_pattern(numberExpression(decimals))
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
    m_least = TKDouble(QString::number(min));
    m_most = TKDouble(QString::number(max));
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
    // As a validator of the pattern judges it: a text that more digits may
    // still bring into the pattern is intermediate.
    const QRegularExpressionMatch match = m_pattern.match(input, 0, QRegularExpression::PartialPreferCompleteMatch);
    if (!match.hasMatch()) {
        if (match.hasPartialMatch())
            return Intermediate;
        pos = input.size();
        return Invalid;
    }
    // A text longer than any amount, or beyond their range, can only get
    // worse with more digits.
    if (!TKDouble::isReadable(input) || !m_columnDigits.holds(input))
        return Invalid;

    const TKDouble value(input);
    if (m_least <= value && value <= m_most)
        return Acceptable;
    // More digits move a number away from zero: a positive number below a
    // positive minimum, or a negative one above a negative maximum, may still
    // reach the range.
    const bool negative = input.startsWith(QLatin1Char('-'));
    const TKDouble zero;
    const bool canReachRange = negative ? (value > m_most && m_most < zero) : (value < m_least && m_least > zero);
    return canReachRange ? Intermediate : Invalid;
}
