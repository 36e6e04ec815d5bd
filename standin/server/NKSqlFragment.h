#ifndef NKSQLFRAGMENT_H
#define NKSQLFRAGMENT_H

#include "DolvanStandinServerGlobal.h"

#include <QHash>
#include <QString>
#include <QStringList>

// A piece of SQL that a client sends (a condition, a field list, a FROM
// clause, an order, an expression). Before it is placed into a statement it
// is read with SQLite's own lexical rules and refused when it could change
// the shape of the statement around it: a ";", a comment, a parameter, or
// parentheses that do not balance. MySQL functions whose names are keywords
// in SQLite (ISNULL, LEFT, RIGHT) are renamed to the server's versions, and
// a doubled backslash inside a text (MySQL's escape) becomes one.
// What the fragment may do when it runs is the business of NKSqlGuard.
class DOLVAN_STANDIN_SERVER_EXPORT NKSqlFragment
{
public:
    NKSqlFragment() = delete;

    static constexpr int MaxLength = 1024 * 1024;

    // The fragment ready to run, or an empty text with `error` set.
    static QString prepare(const QString& fragment, QString* error);
    // The operands of the arithmetic (+ - * / %) at the top of a prepared
    // expression, outside parentheses, CASE ... END and texts:
    // "fldBalance - 40" gives
    // "fldBalance " and " 40"; an expression of one operand gives itself.
    static QStringList operands(const QString& prepared);
    // A prepared fragment with every name of a table of `tables` (lower
    // case), bare or quoted, read as the name it maps to; a name after a
    // dot (a column, or a table of a named schema) stays.
    static QString renamed(const QString& prepared, const QHash<QString, QString>& tables);
};

#endif // NKSQLFRAGMENT_H
