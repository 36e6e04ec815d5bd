/*
 * Takes amounts as text, computes with TKDouble and returns text again; it keeps no state, so the
 * calls need no order.
 */
#include "SalaryRaise.h"

#include "NKDecimalText.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

bool SalaryRaise::isZero(const QString& amount)
{
    const QString text = amount.simplified().remove(QLatin1Char(' '));
    return text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("0.00")
        || NKDecimalText::value(text) == TKDouble();
}

QString SalaryRaise::raised(const QString& salary, const QString& amount, bool percent, int decimals)
{
    const TKDouble current = NKDecimalText::value(salary);
    const TKDouble raise = NKDecimalText::value(amount);
    // With a salary of 2000 and an amount of 5, percent gives 2000 + 2000 * 5 / 100 = 2100;
    // otherwise the result is 2005.
    const TKDouble result = percent ? current + current * raise / TKDouble(100.0) : current + raise;
    return NKDecimalText::canonical(result.toQString(decimals), decimals);
}

QString SalaryRaise::movementDescription(const QString& number, const QString& description)
{
    const QString literal = QStringLiteral("'Generado automáticamente por Reintegro número : %1\n'").arg(number)
        + NKSqlLiteral::quoted(description);
    return QString::fromLatin1(literal.toUtf8().toBase64());
}
