/*
 * Gives SQLite the MySQL functions that it lacks or treats differently, as callbacks that the
 * constructor registers on one connection from a table. The callbacks read their arguments through
 * shared helpers that turn values into text or dates, and hand the result back through the SQLite
 * context. The object passes itself as user data, so it must stay at its address for as long as
 * the connection can call them; setUser() changes the user without registering anything again.
 */
#include "NKSqlFunctions.h"

#include "NKValueFormatter.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <cmath>

namespace {

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

bool isNull(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

QString textOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        // NULL becomes an empty text here, so a function that must tell the two apart checks for
        // NULL first.
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return NKValueFormatter::realText(sqlite3_value_double(value));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                 sqlite3_value_bytes(value));
    }
}

void resultText(sqlite3_context* context, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone once this function returns.
    sqlite3_result_text(context, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
}

bool anyNull(int count, sqlite3_value** values)
{
    for (int i = 0; i < count; ++i) {
        if (isNull(values[i]))
            return true;
    }
    return false;
}

QDate dateOf(sqlite3_value* value)
{
    // Only the first ten characters count, so "2024-03-05 10:00:00" is read as 5 March 2024. NULL
    // and malformed text give an invalid date, which callers turn into NULL.
    return QDate::fromString(textOf(value).left(10), QStringLiteral("yyyy-MM-dd"));
}

void isNullFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    sqlite3_result_int(context, isNull(values[0]) ? 1 : 0);
}

void leftFunction(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (anyNull(count, values))
        return sqlite3_result_null(context);
    // Negative lengths are raised to 0, because QString::left() would return the whole text for
    // them.
    resultText(context, textOf(values[0]).left(qMax(0, sqlite3_value_int(values[1]))));
}

void rightFunction(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (anyNull(count, values))
        return sqlite3_result_null(context);
    resultText(context, textOf(values[0]).right(qMax(0, sqlite3_value_int(values[1]))));
}

template<int Part>
void datePartFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    const QDate date = dateOf(values[0]);
    if (!date.isValid())
        return sqlite3_result_null(context);
    sqlite3_result_int(context, Part == 0 ? date.year() : Part == 1 ? date.month() : date.day());
}

void concatFunction(sqlite3_context* context, int count, sqlite3_value** values)
{
    // One NULL makes the whole result NULL, unlike in CONCAT_WS below.
    if (anyNull(count, values))
        return sqlite3_result_null(context);
    QString text;
    for (int i = 0; i < count; ++i)
        text += textOf(values[i]);
    resultText(context, text);
}

void concatWithSeparatorFunction(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (count < 1 || isNull(values[0]))
        return sqlite3_result_null(context);
    QStringList parts;
    for (int i = 1; i < count; ++i) {
        // NULL parts are left out along with their separator: CONCAT_WS('-', 'a', NULL, 'b') gives
        // 'a-b'. Only a NULL separator makes the result NULL.
        if (!isNull(values[i]))
            parts.append(textOf(values[i]));
    }
    resultText(context, parts.join(textOf(values[0])));
}

void ifFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    // The condition is taken as a number, so NULL, 0 and a text that does not start with a number
    // choose the third argument. The chosen value is passed on with its own type.
    const bool condition = !isNull(values[0]) && sqlite3_value_double(values[0]) != 0.0;
    sqlite3_result_value(context, values[condition ? 1 : 2]);
}

template<int Part>
void clockFunction(sqlite3_context* context, int, sqlite3_value**)
{
    // Local time, read anew at each call, which is why these functions are not registered as
    // deterministic.
    const QDateTime now = QDateTime::currentDateTime();
    static const char* const formats[] = {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd", "hh:mm:ss"};
    resultText(context, now.toString(QLatin1String(formats[Part])));
}

template<bool Left>
void padFunction(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (anyNull(count, values))
        return sqlite3_result_null(context);
    const QString text = textOf(values[0]);
    // The upper bound limits the memory that one call can ask for.
    const int length = qBound(0, sqlite3_value_int(values[1]), 65535);
    const QString pad = textOf(values[2]);
    // A text that is long enough is cut: LPAD('1234', 3, '0') gives '123'. An empty pad must leave
    // here too, since the loop below would never end with it.
    if (text.size() >= length || pad.isEmpty())
        return resultText(context, text.left(length));
    QString padding;
    while (padding.size() < length - text.size())
        padding += pad;
    // Whole copies of the pad may overshoot: RPAD('a', 4, 'xy') collects 'xyxy', keeps 'xyx' and
    // gives 'axyx'.
    padding.truncate(length - text.size());
    resultText(context, Left ? padding + text : text + padding);
}

void truncateFunction(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (anyNull(count, values))
        return sqlite3_result_null(context);
    // Negative digits cut to the left of the point: for TRUNCATE(127, -2) the factor is 0.01, 1.27
    // is cut to 1, and the result is 100. Cutting goes towards zero, so -1.99 with one digit gives
    // -1.9.
    const double factor = std::pow(10.0, qBound(-15, sqlite3_value_int(values[1]), 15));
    sqlite3_result_double(context, std::trunc(sqlite3_value_double(values[0]) * factor) / factor);
}

void locateFunction(sqlite3_context* context, int count, sqlite3_value** values)
{
    if (anyNull(count, values))
        return sqlite3_result_null(context);
    const int from = count > 2 ? qMax(1, sqlite3_value_int(values[2])) : 1;
    // SQL positions start at 1 and Qt's at 0. LOCATE('b', 'abcb', 3) searches from index 2, finds
    // index 3 and gives 4; when nothing is found, -1 becomes 0.
    sqlite3_result_int(context, textOf(values[1]).indexOf(textOf(values[0]), from - 1) + 1);
}

void dateDifferenceFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    const QDate first = dateOf(values[0]);
    const QDate second = dateOf(values[1]);
    if (!first.isValid() || !second.isValid())
        return sqlite3_result_null(context);
    // Counts from the second date to the first, so a later first date gives a positive number:
    // '2024-03-01' and '2024-02-28' give 2.
    sqlite3_result_int64(context, second.daysTo(first));
}

void userFunction(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int64(context, static_cast<NKSqlFunctions*>(sqlite3_user_data(context))->userKey());
}

void userTypeFunction(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int(context, static_cast<NKSqlFunctions*>(sqlite3_user_data(context))->userType());
}

struct Registration
{
    const char* name;
    int arguments;
    Function function;
    // Lets SQLite reuse a result for equal arguments, so it must stay false where the answer
    // depends on the clock or the user.
    bool deterministic;
};

// SQLite tells functions apart by name and argument count, hence the two LOCATE rows; a count of
// -1 accepts any number.
const Registration registrations[] = {
    {"dolvan_isnull", 1, isNullFunction, true},
    {"dolvan_left", 2, leftFunction, true},
    {"dolvan_right", 2, rightFunction, true},
    {"YEAR", 1, datePartFunction<0>, true},
    {"MONTH", 1, datePartFunction<1>, true},
    {"DAY", 1, datePartFunction<2>, true},
    {"DAYOFMONTH", 1, datePartFunction<2>, true},
    {"CONCAT", -1, concatFunction, true},
    {"CONCAT_WS", -1, concatWithSeparatorFunction, true},
    {"IF", 3, ifFunction, true},
    {"NOW", 0, clockFunction<0>, false},
    {"CURDATE", 0, clockFunction<1>, false},
    {"CURTIME", 0, clockFunction<2>, false},
    {"LPAD", 3, padFunction<true>, true},
    {"RPAD", 3, padFunction<false>, true},
    {"TRUNCATE", 2, truncateFunction, true},
    {"LOCATE", 2, locateFunction, true},
    {"LOCATE", 3, locateFunction, true},
    {"DATEDIFF", 2, dateDifferenceFunction, true},
    {"dolvan_user", 0, userFunction, false},
    {"dolvan_user_type", 0, userTypeFunction, false},
};

} // namespace

NKSqlFunctions::NKSqlFunctions(sqlite3* handle)
{
    for (const Registration& registration : registrations) {
        const int flags = SQLITE_UTF8 | (registration.deterministic ? SQLITE_DETERMINISTIC : 0);
        // A failure clears m_valid, but the remaining functions are still registered.
        if (sqlite3_create_function_v2(handle, registration.name, registration.arguments, flags, this,
                                       registration.function, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            m_valid = false;
    }
}

void NKSqlFunctions::setUser(qint64 key, int type)
{
    m_userKey = key;
    m_userType = type;
}
