#ifndef NKWRITEVALUE_H
#define NKWRITEVALUE_H

#include "DolvanStandinServerGlobal.h"

#include <QString>
#include <QStringList>

// One value of an insert or update as the client writes it: NULL, a bare
// number, a single-quoted literal (quotes doubled inside, MySQL's "\\" for
// one backslash), a local id "LID - <table> - <n>", or an expression to be
// evaluated (a column plus a number, CONCAT(...), a sub-select, ...). In a
// column of format 5 the value travels as the Base64 of such a text.
class DOLVAN_STANDIN_SERVER_EXPORT NKWriteValue
{
public:
    enum class Kind { Null, Number, Text, LocalId, Expression };

    // Reads one raw value; `base64Column` for columns of format 5.
    static NKWriteValue parse(const QString& raw, bool base64Column = false);

    // Splits the values of one row at "|", except inside quoted literals.
    static QStringList split(const QString& row);

    // The contents of a quoted literal, or false when `text` is not exactly
    // one literal.
    static bool readLiteral(const QString& text, QString* contents);

    // The number by which `raw` moves the column, signed ("-40" of
    // "fldBalance - 40"), when it is "<column> + <number>" or
    // "<column> - <number>"; empty for anything else.
    static QString relativeAmount(const QString& raw, const QString& column);

    Kind kind() const { return m_kind; }
    // The number, the literal's contents or the expression.
    QString text() const { return m_text; }
    QString localTable() const { return m_localTable; }
    int localLine() const { return m_localLine; }

private:
    static NKWriteValue classify(const QString& text);

    Kind m_kind = Kind::Null;
    QString m_text;
    QString m_localTable;
    int m_localLine = 0;
};

#endif // NKWRITEVALUE_H
