/*
 * Turns the raw text sent for a field into the value to store, or into an error message for the
 * user. A raw text is parsed into a kind; local ids are looked up in the request's context,
 * expressions are run by SQLite, and whatever results goes through the same column checks, ending
 * with the range test for numbers. Keys take a narrower path that refuses expressions. The methods
 * report failure by returning false with the message set, and the output value counts only when
 * they return true.
 */
#include "NKValueResolver.h"

#include "NKActionContext.h"
#include "NKServerDatabase.h"
#include "NKSqlFragment.h"
#include "NKSqlGuard.h"
#include "NKTableBuilder.h"
#include "NKTableInfo.h"
#include "NKValueFormatter.h"
#include "NKWriteValue.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QTime>

#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKValueResolver", text);
}

// A prefix test, so that "0000-00-00 00:00:00" counts as empty too.
bool isEmptyDate(const QString& text)
{
    return text.isEmpty() || text.startsWith(QLatin1String("0000-00-00"));
}

// An expression's result is stored only when it is a value: never the
// nothing of a division by zero, nor an infinite number.
bool isStorable(const QVariant& result)
{
    return !result.isNull() && (result.userType() != QMetaType::Double || std::isfinite(result.toDouble()));
}

// An operand of a written number's arithmetic: a number, nothing, or a
// text that reads as a number (a typed '12'); never a blob, nor a text
// that SQLite would take as 0.
bool isNumberOperand(const QString& type, const QVariant& value)
{
    if (type == QLatin1String("blob"))
        return false;
    if (type != QLatin1String("text"))
        return true;
    bool number = false;
    const double read = value.toString().trimmed().toDouble(&number);
    return number && std::isfinite(read);
}

} // namespace

NKValueResolver::NKValueResolver(NKActionContext& context, const NKTableInfo& table)
    : m_context(context)
    , m_table(table)
{
}

bool NKValueResolver::resolve(const QString& raw, const NKColumnInfo& column, const QVariant& rowKey,
                              QVariant* value, QString* error)
{
    const NKWriteValue parsed = NKWriteValue::parse(raw, column.travelsAsBase64());
    QVariant candidate;
    switch (parsed.kind()) {
    // The candidate stays invalid, and the checks then choose between NULL, the column's default
    // and an error.
    case NKWriteValue::Kind::Null:
        break;
    case NKWriteValue::Kind::Number:
    case NKWriteValue::Kind::Text:
        candidate = parsed.text();
        break;
    case NKWriteValue::Kind::LocalId:
        // The id must already be registered in the context, so the record it stands for has to be
        // known before this value is resolved.
        candidate = m_context.localIds().key(parsed.localTable(), parsed.localLine());
        if (!candidate.isValid()) {
            *error = tr("el identificador local '%1' no corresponde a ningún registro de esta petición")
                         .arg(parsed.text());
            return false;
        }
        break;
    case NKWriteValue::Kind::Expression:
        // Operands are examined only for columns that store numbers; a text column may work with
        // texts.
        if (!evaluate(parsed.text(), rowKey, column.storage() != NKColumnInfo::Storage::Text, &candidate, error))
            return false;
        break;
    }
    return checked(candidate, column, value, error);
}

// Success does not mean there is a key: an empty raw text returns true with a null key, and
// callers must tell that case apart. Other values follow the checks of the key column.
bool NKValueResolver::resolveKey(const QString& raw, QVariant* key, QString* error)
{
    const NKWriteValue parsed = NKWriteValue::parse(raw);
    switch (parsed.kind()) {
    case NKWriteValue::Kind::Null:
        *key = QVariant();
        return true;
    // An expression needs a row to be evaluated on, and here the row is what the key has yet to
    // name.
    case NKWriteValue::Kind::Expression:
        *error = tr("'%1' no sirve como llave de '%2'").arg(raw.trimmed(), m_table.name);
        return false;
    default:
        break;
    }
    QVariant candidate;
    if (!resolve(raw, m_table.keyColumn(), QVariant(), &candidate, error))
        return false;
    *key = candidate;
    return true;
}

bool NKValueResolver::evaluate(const QString& expression, const QVariant& rowKey, bool numeric, QVariant* value,
                               QString* error)
{
    QString problem;
    // An empty result means the fragment was refused, with the reason left in problem.
    const QString prepared = m_context.access().withLinkedRows(NKSqlFragment::prepare(expression, &problem));
    if (prepared.isEmpty()) {
        *error = tr("la expresión '%1' no se admite: %2").arg(expression, problem);
        return false;
    }
    // The value, then the type and value of each operand of its arithmetic.
    QStringList selected{QStringLiteral("(%1)").arg(prepared)};
    // Column 0 is the result, followed by a pair for each operand: "a + b" selects (a + b),
    // typeof((a)), (a), typeof((b)), (b). A single operand adds no pair, as there is no arithmetic
    // to check.
    const QStringList operands = numeric ? NKSqlFragment::operands(prepared) : QStringList();
    for (const QString& operand : operands) {
        if (operands.size() > 1)
            selected << QStringLiteral("typeof((%1))").arg(operand) << QStringLiteral("(%1)").arg(operand);
    }
    const QString list = selected.join(QLatin1String(", "));
    // The row it is written to, as its writer reads it: whole, and the
    // other rows of a table whose linked rows he reads as he reads them.
    const QString linked = m_context.access().linkedRows(m_table.name);
    const QString table = NKTableBuilder::quoted(linked.isEmpty() ? m_table.name : linked);
    QStringList attempts;
    // With a key there is one attempt, on that very row. The texts are filled in by a single arg
    // call, so a "%2" inside the expression is not mistaken for a placeholder.
    if (rowKey.isValid()) {
        attempts.append(QStringLiteral("SELECT %1 FROM %2 WHERE %2.%3 = ?")
                            .arg(list, table, NKTableBuilder::quoted(m_table.keyColumn().name)));
    } else {
        // Without a key, any row serves to evaluate on. If the table is empty this attempt yields
        // nothing, and the next one evaluates without a table, which is enough for "7 * 6" but
        // fails for an expression that names a column.
        attempts.append(QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(list, table));
        attempts.append(QStringLiteral("SELECT %1").arg(list));
    }
    // Must stay open through the whole loop, so that the guard applies the rules for writing this
    // table and row while the statements are prepared and run.
    NKSqlGuard::FragmentScope scope(m_context.database()->guard(), NKSqlGuard::Purpose::Write, m_table.name, rowKey);
    // Each failed attempt overwrites problem, so the message reports the last one.
    for (const QString& sql : qAsConst(attempts)) {
        QSqlQuery query(m_context.database()->connection());
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            // When the guard refused the statement, its own reason is preferred to SQLite's error
            // text.
            problem = m_context.database()->guard()->refusalOr(NKServerDatabase::errorText(query));
            continue;
        }
        if (rowKey.isValid())
            query.addBindValue(rowKey);
        if (!query.exec()) {
            problem = NKServerDatabase::errorText(query);
            continue;
        }
        if (query.next()) {
            // Types sit at odd positions with their values right after, so i = 3 belongs to
            // operand (3 - 1) / 2 = 1. This comes before the result is used because SQLite takes
            // 'abc' as 0: 5 + 'abc' would give a plausible 5.
            for (int i = 1; i + 1 < selected.size(); i += 2) {
                if (!isNumberOperand(query.value(i).toString(), query.value(i + 1))) {
                    *error = tr("la expresión '%1' opera con '%2', que no es un número")
                                 .arg(expression, operands.at((i - 1) / 2).trimmed());
                    return false;
                }
            }
            // The result is handed on as text and then checked like a typed value. A real number
            // keeps at most ten decimals on the way: 1.0 / 3 becomes "0.3333333333".
            const QVariant result = query.value(0);
            if (!isStorable(result)) {
                *error = tr("la expresión '%1' no da un valor que se pueda grabar (¿una división por cero o un "
                            "número fuera de rango?)")
                             .arg(expression);
                return false;
            }
            *value = NKValueFormatter::untypedText(result);
            return true;
        }
        problem = tr("no hay registro sobre el cual evaluarla");
    }
    *error = tr("la expresión '%1' no se pudo evaluar: %2").arg(expression, problem);
    return false;
}

// Works out a column's rules once and keeps them under the column's address, so the NKColumnInfo
// objects must stay where they are while this resolver is in use.
const NKValueResolver::Rules& NKValueResolver::rulesOf(const NKColumnInfo& column)
{
    const auto known = m_rules.constFind(&column);
    if (known != m_rules.constEnd())
        return known.value();
    Rules rules;
    rules.storage = column.storage();
    rules.isKey = column.name == m_table.keyColumn().name;
    rules.isNullable = column.isNullable();
    rules.isDate = column.isDate();
    rules.isTime = column.isTime();
    rules.isDateTime = column.type == QLatin1String("DATETIME");
    rules.isUnsigned = column.isUnsigned();
    rules.maxLength = column.maxLength();
    rules.integerDigits = column.integerDigits();
    rules.defaultValue = column.defaultValue();
    return m_rules.insert(&column, rules).value();
}

bool NKValueResolver::checked(const QVariant& value, const NKColumnInfo& column, QVariant* stored, QString* error)
{
    const Rules& rules = rulesOf(column);
    const QString text = value.isNull() ? QString() : value.toString();
    const bool isNumber = rules.storage != NKColumnInfo::Storage::Text;
    // Spaces around a number are dropped; a text column keeps its text exactly as sent.
    const QString trimmed = isNumber ? text.trimmed() : QString();
    // An empty string in an ordinary text column is not empty in this sense and is stored as "".
    // It is for numbers, dates and times, and so is a zero date; the time "00:00:00" is a real
    // value.
    const bool empty = value.isNull() || (isNumber && trimmed.isEmpty())
        || ((rules.isDate || rules.isDateTime) && isEmptyDate(text))
        || (rules.isTime && text.isEmpty());
    // Has to precede the general case, where a key column that admits no NULL and has no default
    // would be rejected.
    if (empty && rules.isKey) {
        // An empty key: the database assigns one, or the insert refuses it.
        *stored = QVariant();
        return true;
    }
    // A nullable column gets NULL even if it declares a default; the default serves only columns
    // that admit no NULL, and without one the write fails.
    if (empty) {
        *stored = rules.isNullable ? QVariant() : rules.defaultValue;
        if (!stored->isNull() || rules.isNullable)
            return true;
        *error = tr("el campo '%1' de '%2' no puede quedar vacío").arg(column.alias, m_table.alias);
        return false;
    }
    bool ok = false;
    switch (rules.storage) {
    case NKColumnInfo::Storage::Integer: {
        // Read as an integer first, because a double would round long numbers beyond 2^53. Only
        // then are forms such as "12.0" or "1e3" accepted, if they have no fraction: "12.5" fails.
        // The limit 9.2e18 lies below 2^63, so an accepted number fits.
        qlonglong number = trimmed.toLongLong(&ok);
        if (!ok) {
            const double real = trimmed.toDouble(&ok);
            ok = ok && std::isfinite(real) && std::trunc(real) == real && std::fabs(real) < 9.2e18;
            number = static_cast<qlonglong>(real);
        }
        // Only boolean columns take the words, in any case: "TRUE" stores 1 and "False" stores 0.
        if (!ok && column.format == NKColumnInfo::BooleanFormat) {
            ok = trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
            number = trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        }
        *stored = number;
        break;
    }
    case NKColumnInfo::Storage::Real: {
        const double number = trimmed.toDouble(&ok);
        ok = ok && std::isfinite(number);
        *stored = number;
        break;
    }
    // Dates and times are checked but not rewritten: "08:30" is stored without seconds, and a
    // DATETIME may hold a date alone. "2024-02-30" fails because no such day exists. A maxLength
    // of 0 means no limit.
    case NKColumnInfo::Storage::Text:
        if (rules.isDate)
            ok = QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
        else if (rules.isTime)
            ok = QTime::fromString(text, QStringLiteral("hh:mm:ss")).isValid()
                || QTime::fromString(text, QStringLiteral("hh:mm")).isValid();
        else if (rules.isDateTime)
            ok = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid()
                || QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
        else
            ok = rules.maxLength == 0 || text.size() <= rules.maxLength;
        *stored = text;
        // Only an overlong text gets this message; a bad date or time falls through to the general
        // one below.
        if (!ok && !rules.isDate && !rules.isTime && !rules.isDateTime) {
            *error = tr("el campo '%1' de '%2' admite %3 caracteres como máximo")
                         .arg(column.alias, m_table.alias).arg(rules.maxLength);
            return false;
        }
        break;
    }
    if (!ok) {
        *error = tr("'%1' no es un valor válido para el campo '%2' de '%3'").arg(text, column.alias, m_table.alias);
        return false;
    }
    // The output is already assigned when the range test runs, so it must be ignored if this
    // returns false.
    return !isNumber || fits(trimmed, stored->toDouble(), column, rules, error);
}

bool NKValueResolver::fits(const QString& text, double value, const NKColumnInfo& column, const Rules& rules,
                           QString* error) const
{
    if (value < 0 && rules.isUnsigned) {
        *error = tr("el campo '%1' de '%2' no admite números negativos: '%3' no se grabó")
                     .arg(column.alias, m_table.alias, text);
        return false;
    }
    // A negative count means no limit. With 3 digits, 999.99 fits while 1000 and -1000 do not;
    // with 0, only values strictly between -1 and 1 fit. The number of decimals is not examined.
    const int digits = rules.integerDigits;
    if (digits >= 0 && std::fabs(value) >= std::pow(10.0, digits)) {
        *error = tr("'%1' no cabe en el campo '%2' de '%3', que admite %4 dígitos enteros")
                     .arg(text, column.alias, m_table.alias)
                     .arg(digits);
        return false;
    }
    return true;
}
