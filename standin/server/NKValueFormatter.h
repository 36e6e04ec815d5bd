#ifndef NKVALUEFORMATTER_H
#define NKVALUEFORMATTER_H

#include "DolvanStandinServerGlobal.h"

#include <QString>

class NKColumnInfo;
class QByteArray;
class QVariant;
struct sqlite3_stmt;

// Turns stored values into the texts that travel: NULL as an empty text,
// decimals with the places their column declares ("150.50"), format-5
// columns as the Base64 of their UTF-8 text, secret columns as nothing.
class DOLVAN_STANDIN_SERVER_EXPORT NKValueFormatter
{
public:
    NKValueFormatter() = delete;

    // A value of a known column, as rows carry it.
    static QString wireText(const QVariant& value, const NKColumnInfo& column);
    // The same without Base64, as a label or a looked-up record shows it.
    static QString plainText(const QVariant& value, const NKColumnInfo& column);
    // A value of an expression, whose column is unknown.
    static QString untypedText(const QVariant& value);
    // A real number without exponent and without trailing zeros.
    static QString realText(double value);

    // What the texts of a column's values depend on, worked out once for
    // all the rows of a query.
    struct Column
    {
        bool secret = false;
        bool real = false;
        // Decimal places of a real column; -1 when it declares none.
        int scale = -1;
        bool base64 = false;
    };
    static Column column(const NKColumnInfo& column);
    // A cell of a statement stepped through SQLite's C API: the same text
    // as plainText of the value Qt SQL would read there.
    static QString plainText(sqlite3_stmt* statement, int index, const Column& column);
    // The texts of wireText and plainText of such a cell, appended in UTF-8
    // escaped for an element's content: the cells of an answer's rows.
    static void appendWireText(QByteArray* document, sqlite3_stmt* statement, int index, const Column& column);
    static void appendPlainText(QByteArray* document, sqlite3_stmt* statement, int index, const Column& column);
};

#endif // NKVALUEFORMATTER_H
