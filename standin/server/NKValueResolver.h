#ifndef NKVALUERESOLVER_H
#define NKVALUERESOLVER_H

#include "DolvanStandinServerGlobal.h"
#include "NKColumnInfo.h"

#include <QHash>
#include <QString>
#include <QVariant>

class NKActionContext;
class NKTableInfo;

// Turns the values of a write into what is bound to the statement. A
// literal is read, never pasted into SQL; a local id becomes the key it
// names; an expression is evaluated read-only (under the fragment guard)
// against the row being written, or the table for a new row, and its result
// is bound; an expression that gives nothing (NULL, a division by zero) or
// an infinite number fails the write instead of storing the column's
// default. Every value is then checked against its column: whole numbers,
// finite decimals with no more integer digits than the column holds, no
// negative number in an unsigned column, dates "yyyy-MM-dd", times
// "hh:mm:ss", the length of a text, and whether the column may stay empty.
// What a column's description says about its values is read once for each
// column a resolver meets, so that one resolver serves every row of a
// write; the columns are the table's own and its modifiers', which outlive
// it.
class DOLVAN_STANDIN_SERVER_EXPORT NKValueResolver
{
public:
    NKValueResolver(NKActionContext& context, const NKTableInfo& table);

    // The value to store in `column`; `rowKey` names the row an expression
    // is evaluated on (invalid for a new row).
    bool resolve(const QString& raw, const NKColumnInfo& column, const QVariant& rowKey, QVariant* value,
                 QString* error);

    // A key named by a write (a literal, a number or a local id); an
    // invalid value when the text is empty or NULL.
    bool resolveKey(const QString& raw, QVariant* key, QString* error);

private:
    // A `numeric` expression's arithmetic takes numbers only: a text or a
    // blob among its operands fails it, as a typed text does.
    bool evaluate(const QString& expression, const QVariant& rowKey, bool numeric, QVariant* value, QString* error);
    // What a column's description says about the values it takes.
    struct Rules {
        NKColumnInfo::Storage storage = NKColumnInfo::Storage::Text;
        bool isKey = false;
        bool isNullable = false;
        bool isDate = false;
        bool isTime = false;
        bool isDateTime = false;
        bool isUnsigned = false;
        int maxLength = 0;
        int integerDigits = -1;
        QVariant defaultValue;
    };

    const Rules& rulesOf(const NKColumnInfo& column);
    bool checked(const QVariant& value, const NKColumnInfo& column, QVariant* stored, QString* error);
    // Whether a number (value, read from text) fits its column of numbers: no more
    // integer digits than a DECIMAL column holds, nothing negative in an
    // unsigned one.
    bool fits(const QString& text, double value, const NKColumnInfo& column, const Rules& rules,
              QString* error) const;

    NKActionContext& m_context;
    const NKTableInfo& m_table;
    QHash<const NKColumnInfo*, Rules> m_rules;
};

#endif // NKVALUERESOLVER_H
