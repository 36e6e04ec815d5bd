/*
 * Turns cell texts, keys and modifiers into the text that write requests carry. cellValue decides
 * for one cell whether it travels bare, as a quoted literal or as Base64, and leans on the key and
 * local id tests to do so. recordValues and deleteValue then join finished values with modifiers,
 * and the two modifier functions fill gaps from NKVersion's defaults.
 */
#include "NKSaveValue.h"

#include "NKSqlLiteral.h"
#include "NKVersion.h"
#include "TKDouble.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace {

constexpr int modifierCount = 6;

bool matchesWhole(const QRegularExpression& pattern, const QString& text)
{
    return pattern.match(text).hasMatch();
}

QStringList asTexts(const QList<int>& numbers)
{
    QStringList texts;
    for (int number : numbers)
        texts << QString::number(number);
    return texts;
}

// Line breaks as a plain-text editor gives them back.
QString normalisedPlainText(const QString& text)
{
    QTextDocument document;
    document.setPlainText(text);
    return document.toPlainText();
}

} // namespace

QString NKSaveValue::cellValue(const QString& text, const NKSaveColumn& column)
{
    QString value = column.format == Base64TextFormat ? normalisedPlainText(text) : text;
    // Decided before the empty test, so an empty boolean cell gives 0 and not the column's
    // default; only "1" and lower-case "true" give 1.
    if (column.format == BooleanFormat)
        return value == QLatin1String("true") || value == QLatin1String("1") ? QStringLiteral("1")
                                                                              : QStringLiteral("0");
    // A text of blanks alone counts as empty, but simplified() serves only the test: " a " keeps
    // its spaces.
    if (value.simplified().isEmpty())
        return column.keyColumn ? QStringLiteral("NULL") : column.defaultText;

    // The unquoted mark has no effect on the key column: a key of 12 goes bare, 12a is quoted.
    const bool bare = column.keyColumn ? isRecordKey(value) : column.unquoted || isLocalId(value);
    if (!bare)
        value = NKSqlLiteral::quoted(value);
    // Encoding comes last, so the quotes end up inside the Base64.
    if (column.format == Base64TextFormat)
        value = QString::fromLatin1(value.toUtf8().toBase64());
    return value;
}

// The table must be a plain identifier, or isLocalId will not recognise the result and cellValue
// will quote it.
QString NKSaveValue::localId(const QString& table, qint64 number)
{
    return QStringLiteral("LID - %1 - %2").arg(table).arg(number);
}

bool NKSaveValue::isLocalId(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^LID - [A-Za-z_][A-Za-z0-9_]* - \\d+$"));
    // Most texts are no local id: their start tells, without the pattern.
    static const QString start = QStringLiteral("LID - ");
    return text.startsWith(start) && matchesWhole(pattern, text);
}

bool NKSaveValue::isWholeNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^-?\\d+$"));
    return matchesWhole(pattern, text);
}

bool NKSaveValue::isRecordKey(const QString& text)
{
    return isWholeNumber(text) || isLocalId(text);
}

// The sign is written apart from the amount: a change of -3 becomes "-" followed by 0 - (-3) = 3.
// A change of zero takes "+".
QString NKSaveValue::relativeChange(const QString& column, const TKDouble& change, int decimals)
{
    const TKDouble zero;
    const bool less = change < zero;
    return QStringLiteral("%1 %2 %3")
        .arg(column, less ? QStringLiteral("-") : QStringLiteral("+"), (less ? zero - change : change).toQString(decimals));
}

QList<int> NKSaveValue::completeModifiers(const QList<int>& modifiers)
{
    // Surplus modifiers are cut off. With four given, the loop adds the defaults at positions 4
    // and 5.
    QList<int> complete = modifiers.mid(0, modifierCount);
    const QList<int> defaults = NKVersion::defaultModifiers();
    for (int index = complete.size(); index < modifierCount; ++index)
        complete << defaults.value(index);
    return complete;
}

QList<int> NKSaveValue::modifiersFromTexts(const QStringList& texts)
{
    const QList<int> defaults = NKVersion::defaultModifiers();
    QList<int> modifiers;
    for (int index = 0; index < modifierCount; ++index) {
        bool isNumber = false;
        // Past the end of texts, value() gives an empty string, which fails toInt and so takes the
        // default like any unreadable text.
        const int value = texts.value(index).trimmed().toInt(&isNumber);
        modifiers << (isNumber ? value : defaults.value(index));
    }
    return modifiers;
}

QString NKSaveValue::recordValues(const QStringList& values, const QList<int>& modifiers)
{
    // The modifiers go in as given, without being completed, so an empty list adds nothing.
    return (values + asTexts(modifiers)).join(QLatin1Char('|'));
}

QString NKSaveValue::deleteValue(const QString& key, const QList<int>& modifiers)
{
    return (QStringList{key} + asTexts(completeModifiers(modifiers))).join(QLatin1Char(','));
}
