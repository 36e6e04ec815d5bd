/*
 * Checks a typed decimal in two steps, its form by regular expression and then its digits by the
 * column's limits; either can refuse it.
 */
#include "NKDecimalValidator.h"

namespace {

QString numberPattern(bool signedColumn)
{
    return signedColumn ? QStringLiteral(R"(^-?\d+(\.\d+)?$)") : QStringLiteral(R"(^\d+(\.\d+)?$)");
}

} // namespace

NKDecimalValidator::NKDecimalValidator(bool signedColumn, const NKDecimalDigits& digits, QObject* parent)
    : NKDecimalValidator(numberPattern(signedColumn), digits, parent)
{
}

NKDecimalValidator::NKDecimalValidator(const QString& pattern, const NKDecimalDigits& digits, QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(pattern), parent)
    , m_digits(digits)
{
}

QValidator::State NKDecimalValidator::validate(QString& input, int& pos) const
{
    // Must precede the match, as the plain patterns know only the point. The length is unchanged,
    // so pos stays right.
    NKDecimalDigits::takeCommaAsPoint(input);
    const State state = QRegularExpressionValidator::validate(input, pos);
    // With "5,2", "1234" matches the plain pattern but is refused for its fourth integer digit.
    if (state == Invalid || !m_digits.holds(input))
        return Invalid;
    return state;
}
