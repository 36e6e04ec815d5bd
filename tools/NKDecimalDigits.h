#ifndef NKDECIMALDIGITS_H
#define NKDECIMALDIGITS_H

#include "DolvanToolsGlobal.h"

#include <QString>

// How a decimal number is typed and how many digits its column holds.
// Users type the comma or the point as the decimal separator; a typed
// number is kept with the point, as numbers travel and are read. A
// DECIMAL column described as "16,2" holds 14 integer digits and 2
// decimals; a column described otherwise bounds neither.
class DOLVAN_TOOLS_EXPORT NKDecimalDigits
{
public:
    // Bounds neither.
    NKDecimalDigits() = default;
    NKDecimalDigits(int integerDigits, int decimals);
    // From a DECIMAL column's type modifier ("precision,scale").
    static NKDecimalDigits ofModifier(const QString& modifier);

    // Puts a point in place of every comma of a number being typed.
    static void takeCommaAsPoint(QString& text);

    // Whether the column's modifier gave its digits.
    bool isBounded() const { return m_integerDigits >= 0; }
    // -1 when not bounded.
    int integerDigits() const { return m_integerDigits; }
    int decimals() const { return m_decimals; }
    // The tighter of the two bounds.
    NKDecimalDigits narrowedTo(const NKDecimalDigits& other) const;

    // Whether a number written plainly (an optional sign, digits, an
    // optional point and decimals) has no more integer digits (leading
    // zeros aside) and no more decimals (trailing zeros aside: "113.0000"
    // of a column of 4 decimals fits one of 2) than the column holds. Texts
    // of another form are not judged here: true.
    bool holds(const QString& number) const;
    // The largest number of the column as text ("999.99" for "5,2").
    QString largest() const;

private:
    int m_integerDigits = -1;
    int m_decimals = -1;
};

#endif // NKDECIMALDIGITS_H
