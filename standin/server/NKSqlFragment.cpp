/*
 * Turns client SQL into text that can be placed in a statement, working on characters and words
 * without a full parse. In prepare() a Scanner walks the fragment once, copies it token by token
 * and stops at the first error. operands() and renamed() expect the output of prepare(), because
 * they rely on closed quotes and balanced parentheses. They share quoteEnd() and the identifier
 * tests, so that text inside quotes is not mistaken for operators or bare names.
 */
#include "NKSqlFragment.h"

#include <QCoreApplication>
#include <QHash>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKSqlFragment", text);
}

bool isIdentifierStart(QChar c)
{
    // Everything from 0x80 up counts as a letter, as in SQLite, so a word ends here where it ends
    // for SQLite's own tokenizer.
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || c.isDigit() || c == QLatin1Char('$');
}

bool opensQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[');
}

// The position of the character that closes the text or quoted name that
// opens at `pos` of a prepared fragment: the closing character doubled
// stands for itself.
int quoteEnd(const QString& prepared, int pos)
{
    // Brackets have no doubled form: a name opened by [ ends at the first ], while 'it''s' runs on
    // to its last quote. Without a closing character the result is the size of the text.
    const QChar close = prepared.at(pos) == QLatin1Char('[') ? QLatin1Char(']') : prepared.at(pos);
    int end = pos + 1;
    while (end < prepared.size()) {
        if (prepared.at(end) == close) {
            if (close == QLatin1Char(']') || end + 1 >= prepared.size() || prepared.at(end + 1) != close)
                break;
            ++end;
        }
        ++end;
    }
    return end;
}

// MySQL functions whose names SQLite reads as keywords.
const QHash<QString, QString>& renamedFunctions()
{
    // The keys are upper case because word() looks them up that way; the values must match names
    // registered in NKSqlFunctions.
    static const QHash<QString, QString> names = {
        {QStringLiteral("ISNULL"), QStringLiteral("dolvan_isnull")},
        {QStringLiteral("LEFT"), QStringLiteral("dolvan_left")},
        {QStringLiteral("RIGHT"), QStringLiteral("dolvan_right")},
    };
    return names;
}

class Scanner
{
public:
    explicit Scanner(const QString& text) : m_text(text) { m_out.reserve(text.size() + 16); }

    QString run(QString* error)
    {
        while (m_pos < m_text.size() && m_error.isEmpty())
            step();
        // A depth below zero was already refused in step(), so this catches parentheses left open.
        if (m_error.isEmpty() && m_depth != 0)
            m_error = tr("los paréntesis no están balanceados");
        if (!m_error.isEmpty()) {
            *error = m_error;
            return QString();
        }
        return m_out;
    }

private:
    // Past the end this gives a null character, which matches none of the characters tested for,
    // so callers can look ahead without checking the size.
    QChar at(int pos) const { return pos < m_text.size() ? m_text.at(pos) : QChar(); }

    int skipSpaces(int pos) const
    {
        while (pos < m_text.size() && m_text.at(pos).isSpace())
            ++pos;
        return pos;
    }

    void step()
    {
        const QChar c = m_text.at(m_pos);
        // Comes before the plain operators are copied: even 5--3 is refused, since SQLite would
        // take the two signs as a comment and drop the rest of the line.
        if ((c == QLatin1Char('-') && at(m_pos + 1) == QLatin1Char('-'))
            || (c == QLatin1Char('/') && at(m_pos + 1) == QLatin1Char('*'))) {
            m_error = tr("no se admiten comentarios");
        } else if (c == QLatin1Char(';')) {
            m_error = tr("no se admite ';'");
        } else if (c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('@')
                   || c == QLatin1Char('$')) {
            // This is reached only at the start of a token; the $ inside a name such as a$b is
            // consumed by word().
            m_error = tr("no se admiten parámetros");
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quoted(c, c);
        } else if (c == QLatin1Char('[')) {
            quoted(c, QLatin1Char(']'));
        } else if (c == QLatin1Char('(')) {
            ++m_depth;
            m_out += c;
            ++m_pos;
        } else if (c == QLatin1Char(')')) {
            // Checked at each closing parenthesis and not just at the end: in "a) OR (b" the
            // counts are equal, yet the first one would close a parenthesis of the surrounding
            // statement.
            if (--m_depth < 0)
                m_error = tr("los paréntesis no están balanceados");
            m_out += c;
            ++m_pos;
        } else if (isIdentifierStart(c)) {
            word();
        } else if (c.isDigit()) {
            // Takes a number together with its letters, so that the e of 1e5 does not start a
            // word. In 1e-5 the sign is copied by the next step, and then the 5.
            while (m_pos < m_text.size() && (isIdentifierPart(m_text.at(m_pos)) || m_text.at(m_pos) == QLatin1Char('.')))
                m_out += m_text.at(m_pos++);
        } else {
            m_out += c;
            ++m_pos;
        }
    }

    // A string or quoted name; the closing character doubled stands for itself.
    void quoted(QChar open, QChar close)
    {
        int pos = m_pos + 1;
        for (;;) {
            if (pos >= m_text.size()) {
                m_error = open == QLatin1Char('\'') ? tr("un texto entre comillas no está cerrado")
                                                    : tr("un nombre entre comillas no está cerrado");
                return;
            }
            if (m_text.at(pos) == close) {
                if (open != QLatin1Char('[') && at(pos + 1) == close) {
                    pos += 2;
                    continue;
                }
                break;
            }
            ++pos;
        }
        const QStringRef token = m_text.midRef(m_pos, pos + 1 - m_pos);
        // Texts come MySQL-style, a backslash doubled; SQLite reads one.
        if (open == QLatin1Char('\''))
            m_out += token.toString().replace(QLatin1String("\\\\"), QLatin1String("\\"));
        else
            m_out += token;
        m_pos = pos + 1;
    }

    void word()
    {
        const int start = m_pos;
        while (m_pos < m_text.size() && isIdentifierPart(m_text.at(m_pos)))
            ++m_pos;
        const QString word = m_text.mid(start, m_pos - start);
        const QString upper = word.toUpper();
        // Looks past spaces without moving m_pos, so the parenthesis itself still goes through
        // step() and is counted in m_depth.
        const int next = skipSpaces(m_pos);
        const bool call = at(next) == QLatin1Char('(');
        // SQLite would accept an empty list, which MySQL refuses. Spaces make no difference: IN (
        // ) is caught too.
        if (upper == QLatin1String("IN") && call && at(skipSpaces(next + 1)) == QLatin1Char(')')) {
            m_error = tr("IN () no tiene valores");
            return;
        }
        const auto renamed = renamedFunctions().constFind(upper);
        // Only a call is renamed: LEFT(a, 2) becomes dolvan_left(a, 2), while LEFT JOIN keeps its
        // keyword.
        m_out += call && renamed != renamedFunctions().constEnd() ? renamed.value() : word;
    }

    // A reference and not a copy: the fragment must outlive the scanner, as it does in prepare().
    const QString& m_text;
    QString m_out;
    QString m_error;
    int m_pos = 0;
    int m_depth = 0;
};

} // namespace

QStringList NKSqlFragment::operands(const QString& prepared)
{
    static const QString arithmetic = QStringLiteral("+-*/%");
    QStringList found;
    QString operand;
    int depth = 0;
    for (int pos = 0; pos < prepared.size(); ++pos) {
        const QChar c = prepared.at(pos);
        if (opensQuote(c)) {
            // A text or quoted name, whole.
            const int end = quoteEnd(prepared, pos);
            operand += prepared.midRef(pos, end + 1 - pos);
            pos = end;
            continue;
        }
        if (isIdentifierStart(c) && (pos == 0 || !isIdentifierPart(prepared.at(pos - 1)))) {
            // CASE ... END nests like parentheses.
            int end = pos;
            while (end < prepared.size() && isIdentifierPart(prepared.at(end)))
                ++end;
            const QString word = prepared.mid(pos, end - pos).toUpper();
            // In "CASE WHEN a - b > 0 THEN 1 END - 2" the first minus is at depth 1 and stays; END
            // brings the depth back to 0, so the second one splits.
            depth += word == QLatin1String("CASE") ? 1 : word == QLatin1String("END") ? -1 : 0;
            operand += prepared.midRef(pos, end - pos);
            // The loop's own increment then lands on the first character after the word.
            pos = end - 1;
            continue;
        }
        depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
        // A sign after a number's exponent (1e-5) or at an operand's start
        // (a * -1) belongs to the operand.
        const bool exponent = operand.size() >= 2 && operand.back().toLower() == QLatin1Char('e')
            && operand.at(operand.size() - 2).isDigit();
        // In "a * -1" the * ends the operand "a "; when the minus comes only a space has been
        // collected, so it joins the second operand, " -1".
        if (depth == 0 && arithmetic.contains(c) && !operand.trimmed().isEmpty() && !exponent) {
            found.append(operand);
            operand.clear();
            continue;
        }
        operand += c;
    }
    // The last operand is added even when it is empty, so the list has at least one entry.
    found.append(operand);
    return found;
}

QString NKSqlFragment::prepare(const QString& fragment, QString* error)
{
    // An empty fragment also gives an empty text, but leaves `error` untouched, so callers must
    // look at `error` to tell a refusal.
    if (fragment.size() > MaxLength) {
        *error = tr("el fragmento SQL es demasiado largo");
        return QString();
    }
    return Scanner(fragment).run(error);
}

QString NKSqlFragment::renamed(const QString& prepared, const QHash<QString, QString>& tables)
{
    if (tables.isEmpty())
        return prepared;
    QString out;
    out.reserve(prepared.size() + 32);
    const auto afterDot = [&out] {
        // Reads back over the output already written, skipping spaces, so a name counts as
        // following a dot in "main . t" as well as in "main.t".
        for (int i = out.size() - 1; i >= 0; --i) {
            if (!out.at(i).isSpace())
                return out.at(i) == QLatin1Char('.');
        }
        return false;
    };
    const auto name = [&](const QString& word, const QString& written) {
        // With t1 mapped to v1, "T1.a = x.t1" becomes "v1.a = x.t1": the lookup ignores case, and
        // the name after the dot is not looked up.
        const auto found = afterDot() ? tables.constEnd() : tables.constFind(word.toLower());
        out += found == tables.constEnd() ? written : found.value();
    };
    for (int pos = 0; pos < prepared.size();) {
        const QChar c = prepared.at(pos);
        if (opensQuote(c)) {
            const int end = quoteEnd(prepared, pos);
            const QString written = prepared.mid(pos, end + 1 - pos);
            // Single quotes hold a text, which is copied as it is. Other quoted names are looked
            // up without their quotes, and a match replaces the quotes too.
            if (c == QLatin1Char('\''))
                out += written;
            else
                name(written.mid(1, written.size() - 2), written);
            pos = end + 1;
        } else if (isIdentifierStart(c) && (pos == 0 || !isIdentifierPart(prepared.at(pos - 1)))) {
            int end = pos;
            while (end < prepared.size() && isIdentifierPart(prepared.at(end)))
                ++end;
            const QString word = prepared.mid(pos, end - pos);
            name(word, word);
            pos = end;
        } else {
            out += c;
            ++pos;
        }
    }
    return out;
}
