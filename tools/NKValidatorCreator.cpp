/*
 * Turns a column description into a new validator by a fixed sequence of tests in which the first
 * match wins: the year keyword, decimal columns, any other pattern, the type's own pattern and
 * last the integer table. The helpers for the type report no match by an empty string or null,
 * which moves control to the next step or, at the end, back to the caller.
 */
#include "NKValidatorCreator.h"

#include "NKDecimalValidator.h"
#include "NKIntValidator.h"
#include "NKToolsLog.h"
#include "NKUIntValidator.h"

#include <QRegularExpressionValidator>

#include <limits>

namespace {

// One row serves both signed and unsigned columns; the unsigned minimum is not stored because
// integerValidator fixes it at 1.
struct IntegerType {
    const char* name;
    quint64 unsignedMax;
    qint64 signedMin;
    qint64 signedMax;
};

// The signed BIGINT range stops one short of the 64-bit limits at both ends.
constexpr IntegerType IntegerTypes[] = {
    { "TINYINT", 255, -128, 127 },
    { "SMALLINT", 65535, -32768, 32767 },
    { "MEDIUMINT", 16777215, -8388608, 8388607 },
    { "INTEGER", 4294967295ULL, -2147483648LL, 2147483647LL },
    { "BIGINT", std::numeric_limits<quint64>::max(), std::numeric_limits<qint64>::min() + 1,
      std::numeric_limits<qint64>::max() - 1 },
};

constexpr quint64 FirstYear = 1900;
constexpr quint64 LastYear = 2999;

// Text that is no keyword comes back unchanged and is then used as a regular expression itself.
QString namedPattern(const QString& name)
{
    if (name == QLatin1String("SPACE"))
        return QStringLiteral(R"(^[a-zA-Z0-9áéíóúÑñ\s_.,@\-]+$)");
    if (name == QLatin1String("TEXT"))
        return QStringLiteral(R"(^[\s/a-zA-Z0-9áéíóúÑñ=\\#\(\)\{\}\%\$\&*+\[\]_.@\-]+$)");
    return name;
}

// Has to know the same keywords as namedPattern: one missing here would reach NKDecimalValidator
// on a decimal column as if it were an expression.
bool isNamedPattern(const QString& pattern)
{
    return pattern == QLatin1String("SPACE") || pattern == QLatin1String("TEXT");
}

bool isDecimal(const QString& type)
{
    return type == QLatin1String("DECIMAL") || type == QLatin1String("UDECIMAL");
}

// An empty result sends createValidator on to the integer types.
QString typePattern(const QString& type)
{
    if (type == QLatin1String("VARCHAR"))
        return QStringLiteral(R"(^[a-zA-Z0-9áéíóúÑñ_.@\-]+$)");
    return QString();
}

// A pattern that is not a valid regular expression accepts nothing.
QValidator* patternValidator(const QString& pattern, QObject* parent)
{
    const QRegularExpression expression(pattern);
    if (!expression.isValid()) {
        qCWarning(lcTools) << "The field pattern" << pattern
                           << "is not a valid regular expression:" << expression.errorString();
    }
    return new QRegularExpressionValidator(expression, parent);
}

QValidator* integerValidator(const QString& type, const QString& modifier, QObject* parent)
{
    for (const IntegerType& integer : IntegerTypes) {
        if (type != QLatin1String(integer.name))
            continue;
        // Any other modifier, an empty one included, gives the signed range.
        if (modifier == QLatin1String("UNSIGNED"))
            return new NKUIntValidator(1, integer.unsignedMax, parent);
        return new NKIntValidator(integer.signedMin, integer.signedMax, parent);
    }
    return nullptr;
}

} // namespace

QValidator* NKValidatorCreator::createValidator(QObject* parent, const QString& type, const QString& modifier,
                                                const QString& pattern)
{
    // Tested first, so the keyword also holds for a decimal column and is never compiled as an
    // expression matching the word itself.
    if (pattern == QLatin1String("YEAR"))
        return new NKUIntValidator(FirstYear, LastYear, parent);
    // A decimal column with a named pattern goes on to the general pattern branch, where the
    // modifier's digits play no part.
    if (isDecimal(type) && !isNamedPattern(pattern)) {
        const NKDecimalDigits digits = NKDecimalDigits::ofModifier(modifier);
        // Only this branch passes the sign on; with a pattern, DECIMAL and UDECIMAL columns are
        // built alike.
        if (pattern.isEmpty())
            return new NKDecimalValidator(type == QLatin1String("DECIMAL"), digits, parent);
        return new NKDecimalValidator(pattern, digits, parent);
    }
    if (!pattern.isEmpty())
        return patternValidator(namedPattern(pattern), parent);
    const QString forType = typePattern(type);
    if (!forType.isEmpty())
        return patternValidator(forType, parent);
    return integerValidator(type, modifier, parent);
}
