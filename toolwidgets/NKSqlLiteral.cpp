/*
 * Builds SQL text from values: quoted() escapes, and key() uses it for whatever is not a whole
 * number.
 */
#include "NKSqlLiteral.h"

#include <QRegularExpression>

QString NKSqlLiteral::quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString NKSqlLiteral::key(const QString& text)
{
    // -7 stays bare, 4.2 is quoted; \z also refuses a trailing line break.
    static const QRegularExpression wholeNumber(QStringLiteral("\\A-?\\d+\\z"));
    return wholeNumber.match(text).hasMatch() ? text : quoted(text);
}
