/*
 * Sorts the raw text of a written value into a kind by its form alone, without consulting the
 * database. split cuts a row into raw values, parse undoes Base64 where the column calls for it,
 * and classify tries each form in turn, leaving whatever matches none as an expression. split and
 * readLiteral must agree on quoting: a doubled quote stays inside a literal, and a backslash does
 * not escape a quote.
 */
#include "NKWriteValue.h"

#include <QRegularExpression>

namespace {

// Takes ASCII digits only and returns pos unchanged when there are none, which is how isNumber
// notices a missing part.
int skipDigits(const QString& text, int pos)
{
    while (pos < text.size() && text.at(pos).unicode() >= '0' && text.at(pos).unicode() <= '9')
        ++pos;
    return pos;
}

// [+-] digits [. digits] [e [+-] digits], with digits on one side of the point.
bool isNumber(const QString& text)
{
    int pos = text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int integerEnd = skipDigits(text, pos);
    bool digits = integerEnd > pos;
    pos = integerEnd;
    if (pos < text.size() && text.at(pos) == QLatin1Char('.')) {
        const int fractionEnd = skipDigits(text, pos + 1);
        // One side of the point is enough: "5." and ".5" pass, "." does not.
        digits = digits || fractionEnd > pos + 1;
        pos = fractionEnd;
    }
    if (digits && pos < text.size() && (text.at(pos) == QLatin1Char('e') || text.at(pos) == QLatin1Char('E'))) {
        int exponent = pos + 1;
        if (exponent < text.size() && (text.at(exponent) == QLatin1Char('+') || text.at(exponent) == QLatin1Char('-')))
            ++exponent;
        pos = skipDigits(text, exponent);
        // An exponent mark needs digits after it, so "1e" and "1e+" are no numbers.
        digits = pos > exponent;
    }
    return digits && pos == text.size();
}

bool isStrictBase64(const QString& text)
{
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$"));
    return text.size() % 4 == 0 && base64.match(text).hasMatch();
}

} // namespace

NKWriteValue NKWriteValue::parse(const QString& raw, bool base64Column)
{
    const QString text = raw.trimmed();
    if (base64Column && isStrictBase64(text)) {
        const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
        const QString decoded = QString::fromUtf8(bytes).trimmed();
        // Plain text can look like Base64 by chance. "NULL" has four valid characters but decodes
        // to the bytes 35 42 CB, which are not UTF-8; they do not survive the round trip, so the
        // text is classified as it stands.
        if (decoded.toUtf8() == bytes.trimmed()) {
            const NKWriteValue value = classify(decoded);
            // Only a decoded null, number or literal is accepted; for the other kinds the
            // undecoded text is classified instead.
            if (value.kind() != Kind::Expression && value.kind() != Kind::LocalId)
                return value;
        }
    }
    return classify(text);
}

// The order of the tests matters: a quoted 'NULL' is a text because only the bare word matches the
// first test, and the expression must come last since it accepts everything.
NKWriteValue NKWriteValue::classify(const QString& text)
{
    static const QRegularExpression localId(QStringLiteral("^LID\\s*-\\s*(.+?)\\s*-\\s*(\\d{1,9})$"));
    NKWriteValue value;
    if (text.isEmpty() || text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
        value.m_kind = Kind::Null;
    } else if (isNumber(text)) {
        value.m_kind = Kind::Number;
        value.m_text = text;
    } else if (readLiteral(text, &value.m_text)) {
        value.m_kind = Kind::Text;
    } else if (const QRegularExpressionMatch match = localId.match(text); match.hasMatch()) {
        value.m_kind = Kind::LocalId;
        value.m_text = text;
        value.m_localTable = match.captured(1);
        value.m_localLine = match.captured(2).toInt();
    } else {
        value.m_kind = Kind::Expression;
        value.m_text = text;
    }
    return value;
}

// Values keep their quotes and spaces, and empty ones count: "1|'a|b'|" gives "1", "'a|b'" and "".
// After an unclosed quote the rest of the row stays one value.
QStringList NKWriteValue::split(const QString& row)
{
    QStringList values;
    int start = 0;
    bool inLiteral = false;
    for (int i = 0; i < row.size(); ++i) {
        const QChar c = row.at(i);
        if (c == QLatin1Char('\'')) {
            // Inside a literal a doubled quote stands for one quote.
            if (inLiteral && i + 1 < row.size() && row.at(i + 1) == QLatin1Char('\''))
                ++i;
            else
                inLiteral = !inLiteral;
        } else if (c == QLatin1Char('|') && !inLiteral) {
            values.append(row.mid(start, i - start));
            start = i + 1;
        }
    }
    values.append(row.mid(start));
    return values;
}

bool NKWriteValue::readLiteral(const QString& text, QString* contents)
{
    if (text.size() < 2 || !text.startsWith(QLatin1Char('\'')) || !text.endsWith(QLatin1Char('\'')))
        return false;
    QString result;
    result.reserve(text.size());
    const int end = text.size() - 1;
    for (int i = 1; i < end; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'')) {
            // A lone quote before the end means more than one literal, as in 'a' || 'b', which
            // classify then takes for an expression. The contents are written only on success.
            if (i + 1 >= end || text.at(i + 1) != QLatin1Char('\''))
                return false;
            ++i;
        } else if (c == QLatin1Char('\\') && i + 1 < end && text.at(i + 1) == QLatin1Char('\\')) {
            ++i;
        }
        result += c;
    }
    *contents = result;
    return true;
}

QString NKWriteValue::relativeAmount(const QString& raw, const QString& column)
{
    const QString text = raw.trimmed();
    if (!text.startsWith(column, Qt::CaseInsensitive))
        return QString();
    const QString change = text.mid(column.size()).trimmed();
    const QString amount = change.mid(1).trimmed();
    const bool adds = change.startsWith(QLatin1Char('+'));
    // A second sign is refused, since "a - -4" would otherwise yield "--4". This test also rejects
    // a longer column name: for "fldBalance2 + 1" and column "fldBalance" the change starts with
    // "2".
    if ((!adds && !change.startsWith(QLatin1Char('-'))) || amount.startsWith(QLatin1Char('+'))
        || amount.startsWith(QLatin1Char('-')) || !isNumber(amount))
        return QString();
    return adds ? amount : QLatin1Char('-') + amount;
}
