#ifndef NKSAVEVALUE_H
#define NKSAVEVALUE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>

class TKDouble;

// What the save needs to know of a column to write one of its values.
struct DOLVAN_FRAMEWORK_EXPORT NKSaveColumn
{
    bool keyColumn = false; // column 0, the record key
    int format = 0; // the column's display format (5 text as Base64, 12 boolean)
    QString defaultText; // the literal that stands for an empty value
    bool unquoted = false; // the form writes SQL expressions into this column
};

// The values that write requests carry. A record's values travel as one
// text joined with "|" in the order of the request's fields; record
// modifiers follow them. Values enter the server's SQL, so text always
// travels as a quoted literal; only what cannot change a statement's meaning
// (a whole-number key, NULL, a local id) travels bare, and the expressions
// that a form itself writes into a column it marked as unquoted.
class DOLVAN_FRAMEWORK_EXPORT NKSaveValue
{
public:
    NKSaveValue() = delete;

    enum Format { Base64TextFormat = 5, BooleanFormat = 12 };

    // The SQL text of one cell of a saved record:
    // - a boolean column gives 1 or 0;
    // - an empty value gives NULL for the key and the column's default
    //   literal for any other column;
    // - a key that is a whole number or a local id, and a local id in any
    //   column, travel bare, and so does every value of a column the form
    //   marked as holding expressions (those never come from typing);
    // - a text that merely starts like a local id is quoted like any text;
    // - anything else is a quoted literal (NKSqlLiteral::quoted);
    // - a Base64 text column finally sends the Base64 of that SQL text.
    static QString cellValue(const QString& text, const NKSaveColumn& column);

    // "LID - <table> - <number>": a record created in the same request.
    static QString localId(const QString& table, qint64 number);
    static bool isLocalId(const QString& text);
    static bool isWholeNumber(const QString& text);
    // A key that may travel in a request: a whole number or a local id.
    static bool isRecordKey(const QString& text);

    // The value of an update that moves a column by change from whatever
    // the record holds when the server writes it ("fldBalance + 12.5",
    // "fldBalance - 3"), so that a change another user made meanwhile stays.
    static QString relativeChange(const QString& column, const TKDouble& change, int decimals = 2);

    // Exactly six modifiers: those given, the defaults for any missing.
    static QList<int> completeModifiers(const QList<int>& modifiers);
    // Six modifiers read from texts; a missing one, or one that is not a
    // whole number, takes its default.
    static QList<int> modifiersFromTexts(const QStringList& texts);
    // The values followed by the modifiers, joined with "|".
    static QString recordValues(const QStringList& values, const QList<int>& modifiers = {});
    // A deleted record: its key followed by its six modifiers, joined with ",".
    static QString deleteValue(const QString& key, const QList<int>& modifiers);
};

#endif // NKSAVEVALUE_H
