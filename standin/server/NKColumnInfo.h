#ifndef NKCOLUMNINFO_H
#define NKCOLUMNINFO_H

#include "DolvanStandinServerGlobal.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// One column of a module table as its metadata row describes it.
class DOLVAN_STANDIN_SERVER_EXPORT NKColumnInfo
{
public:
    // How SQLite stores the column's values.
    enum class Storage { Integer, Real, Text };

    // Display formats that change what travels.
    static constexpr int Base64Format = 5;
    static constexpr int BooleanFormat = 12;

    QString name;
    QString alias;
    QString toolTip;
    QString nullText = QStringLiteral("TRUE");
    // In capitals, as the catalog reads it.
    QString type;
    QString typeModifier;
    QString defaultText = QStringLiteral("NULL");
    QString regExp;
    int format = 3;
    QString foreignTable;
    bool secret = false;
    // Sent back like any column, never written into a log or a recording.
    bool masked = false;

    // Whether its values are replaced by a mask in logs and recordings.
    bool keptFromLogs() const { return secret || masked; }

    // One of the six modifier columns every table carries, by index
    // (enabled, editable, authorized, visible, context, authorization group).
    static NKColumnInfo modifier(int index);
    static const QStringList& modifierNames();
    // Whether `type` (in capitals) is a type the metadata may name.
    static bool isKnownType(const QString& type);

    Storage storage() const;
    bool isNullable() const { return nullText.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0; }
    bool isDate() const;
    bool isTime() const;
    bool travelsAsBase64() const { return format == Base64Format; }
    // Decimal places of a DECIMAL column ("12,2" gives 2), -1 when not given.
    int scale() const;
    // Integer digits of a DECIMAL column ("12,2" gives 10), -1 when not given.
    int integerDigits() const;
    // Whether the column takes no negative number: UDECIMAL, or a type
    // with the modifier UNSIGNED.
    bool isUnsigned() const;
    // Longest text of a VARCHAR or CHAR column, 0 when unbounded.
    int maxLength() const;
    // The type SQLite declares for the column.
    QString declaredType() const;
    // The value the column takes when an insert leaves it out, or a write
    // empties a column that may not stay empty: the metadata's default when
    // it is a literal, otherwise 0 for numbers, and for texts an empty text,
    // or nothing (NULL) when the column may stay empty.
    QVariant defaultValue() const;
};

#endif // NKCOLUMNINFO_H
