#ifndef TKDOUBLE_H
#define TKDOUBLE_H

#include "DolvanToolsGlobal.h"

#include <NTL/RR.h>
#include <QString>

// The decimal number type of the forms: money amounts, quantities, rates and
// percentages. An arbitrary-precision base-2 floating-point value; every
// result is rounded to the working precision set with NKMath.
//
// Nothing here ends the program: a text with no number at its start, a
// division by zero, a double that is not finite or a result beyond the
// number library's range gives zero and a warning in the log.
class DOLVAN_TOOLS_EXPORT TKDouble
{
public:
    // Making, copying, moving and ending a value are inline: a result is
    // made and moved at every step of a computation, and a call into the
    // library for each would cost a fifth of a subtraction.
    TKDouble() = default;
    TKDouble(const TKDouble& other) = default;
    TKDouble(TKDouble&& other) noexcept = default;
    // Reads the number at the start of the text: blanks, an optional minus
    // sign, digits with an optional point, an optional exponent. The rest of
    // the text is ignored ("12,5" gives 12); a blank text gives zero.
    // A text that gives no number, one longer than any amount (more digits
    // than the largest double has with the most decimals) or one beyond the
    // range of a double gives zero and a warning.
    explicit TKDouble(const QString& text);
    // Whether the text gives a number (a blank text gives zero): what
    // validators accept at most. Says nothing in the log.
    static bool isReadable(const QString& text);
    // The value the constructor reads when isReadable takes the text, zero
    // when it does not; says nothing in the log. The text is read once.
    static TKDouble readableOrZero(const QString& text);
    // The exact value of the double.
    TKDouble(double value);
    // Takes the value as it is, without rounding it again.
    explicit TKDouble(NTL::RR value);
    ~TKDouble() = default;

    void operator=(const TKDouble& other) { m_value = other.m_value; }
    void operator=(TKDouble&& other) noexcept { m_value.swap(other.m_value); }

    // Exact comparisons; 1 when true, 0 when false.
    long operator==(const TKDouble& other) const;
    long operator!=(const TKDouble& other) const;
    long operator<(const TKDouble& other) const;
    long operator<=(const TKDouble& other) const;
    long operator>(const TKDouble& other) const;
    long operator>=(const TKDouble& other) const;

    TKDouble operator+(const TKDouble& other) const;
    TKDouble operator-(const TKDouble& other) const;
    TKDouble operator*(const TKDouble& other) const;
    TKDouble operator/(const TKDouble& other) const;

    // Stores a rounded to the nearest integer (halves to the even one) in
    // this object and returns a copy.
    TKDouble roundToInt(const TKDouble& a);
    // Stores a rounded to the given number of decimals (halves of the scaled
    // value to the even neighbour) in this object and returns a copy. A
    // negative count rounds to an integer.
    TKDouble roundDec(const TKDouble& a, int decimals);

    // Fixed-point text with at most the given number of decimals, without
    // trailing zeros or a lone point, "." as separator and no grouping. The
    // value passes through a double, so about 16 significant digits survive;
    // a value that rounds to zero prints as "0", never "-0". A value beyond
    // the range of a double (only arithmetic makes one) prints as "0" with a
    // warning.
    QString toQString(int decimals) const;

private:
    NTL::RR m_value;
};

#endif // TKDOUBLE_H
