/*
 * Tells whether a stored record still holds what a client read of it. read() turns the Expected
 * text into one optional text per field; matches(), which uses no state of the object, compares
 * one such text with a stored value. read() must come first, and a field that holds nothing has no
 * text to compare.
 */
#include "NKExpectedState.h"

#include "NKColumnInfo.h"
#include "NKValueFormatter.h"
#include "NKWriteValue.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKExpectedState", text);
}

// A decimal number written the one way it can be: no sign for zero or
// positives, no leading zeros, no trailing zeros after the point; empty
// when the text is no such number.
QString canonicalNumber(const QString& text)
{
    // "+007.50" splits into "+", "7" and "5" and becomes "7.5"; "-0.00" leaves both digit groups
    // empty and becomes "0". The lazy fraction group leaves trailing zeros to the 0* after it.
    static const QRegularExpression number(QStringLiteral("^([+-]?)0*(\\d*)(?:\\.(\\d*?)0*)?$"));
    const QRegularExpressionMatch match = number.match(text.trimmed());
    if (!match.hasMatch() || text.trimmed().isEmpty() || text.trimmed() == QLatin1String("."))
        return QString();
    const QString whole = match.captured(2).isEmpty() ? QStringLiteral("0") : match.captured(2);
    const QString fraction = match.captured(3);
    const QString digits = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
    const bool zero = digits == QLatin1String("0");
    return (match.captured(1) == QLatin1String("-") && !zero ? QStringLiteral("-") : QString()) + digits;
}

} // namespace

bool NKExpectedState::read(const QString& text, int fields, QString* error)
{
    m_values.clear();
    const QStringList parts = NKWriteValue::split(text);
    if (parts.size() != fields) {
        *error = tr("el estado esperado trae %1 valores para %2 campos").arg(parts.size()).arg(fields);
        return false;
    }
    for (const QString& part : parts) {
        // A blank part is stored as nothing, not dropped, so that an index in m_values stays the
        // index of the field.
        if (part.trimmed().isEmpty()) {
            m_values.append(std::nullopt);
            continue;
        }
        const NKWriteValue value = NKWriteValue::parse(part);
        if (value.kind() != NKWriteValue::Kind::Text && value.kind() != NKWriteValue::Kind::Null) {
            *error = tr("el estado esperado lleva '%1', que no es un texto entre comillas").arg(part.trimmed());
            return false;
        }
        m_values.append(value.text());
    }
    return true;
}

bool NKExpectedState::matches(const QVariant& stored, const NKColumnInfo& column, const QString& text)
{
    const QString current = NKValueFormatter::wireText(stored, column);
    if (current == text)
        return true;
    if (column.storage() == NKColumnInfo::Storage::Text)
        return false;
    const QString number = canonicalNumber(current);
    // Texts that are no numbers, such as two different dates, both give an empty string here; the
    // first test keeps them from passing as equal.
    return !number.isEmpty() && number == canonicalNumber(text);
}
