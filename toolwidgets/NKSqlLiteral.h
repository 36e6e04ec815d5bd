#ifndef NKSQLLITERAL_H
#define NKSQLLITERAL_H

#include "DolvanToolWidgetsGlobal.h"

#include <QString>

// Writes a value typed by a user into the text of a server query as one SQL
// string literal, so that no text can end the literal early and change what
// the query means. The server reads literals the MySQL way, where a backslash
// escapes the character after it; both the single quote and the backslash
// are therefore doubled.
class DOLVAN_TOOLWIDGETS_EXPORT NKSqlLiteral
{
public:
    NKSqlLiteral() = delete;

    // The text between single quotes, each single quote and each backslash
    // doubled: O'Brien gives 'O''Brien'.
    static QString quoted(const QString& text);
    // A key compared in a query's condition: a whole number goes bare, as a
    // key is written; any other text, which may have been typed, goes as
    // one quoted literal.
    static QString key(const QString& text);
};

#endif // NKSQLLITERAL_H
