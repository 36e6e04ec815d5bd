#ifndef NKCONTROLCODE_H
#define NKCONTROLCODE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QString>

// The control code that the tax authority checks on every computer-issued
// invoice: pairs of upper-case hexadecimal digits joined with "-", computed
// from the authorization number, the invoice number, the client's tax
// number, the invoice date, the amount and the authorization's control key
// (check digits, an RC4 cipher and a number written in base 64).
//
// One wrong table entry or arithmetic step makes every invoice wrong, so
// each step is exposed for the tests. Nothing here is logged: neither the
// key nor anything derived from it.
class DOLVAN_FRAMEWORK_EXPORT NKControlCode
{
public:
    // The invoice data, each as text.
    struct Invoice
    {
        QString authorization; // decimal digits
        QString number; // decimal digits
        QString taxNumber; // decimal digits
        QString date; // "yyyyMMdd"
        QString amount; // decimal digits, optionally a "." and decimals
        QString key; // the authorization's control key
    };

    // The values the computation passes through, in its order.
    struct Steps
    {
        QString number; // each with its two check digits
        QString taxNumber;
        QString date;
        QString amount; // rounded to whole units first
        QString sumWithCheckDigits; // the sum of the four, with five check digits
        QList<int> lengths; // the lengths of the five pieces of the key
        QString cipherKey;
        QString cipheredMessage;
        qint64 total = 0; // the sum of the character codes of the ciphered message
        QList<qint64> partialSums; // the same over every fifth character
        qint64 base = 0; // the number written in base 64
        QString base64;
        QString code;
    };

    enum Outcome { Computed, NotDigits, TooLarge, KeyNotLatin1 };

    NKControlCode() = delete;

    // Computes the code; on any outcome but Computed, steps->code is empty.
    static Outcome compute(const Invoice& invoice, Steps* steps);
    // The code alone; empty when the data cannot give one.
    static QString code(const Invoice& invoice);

    // The Verhoeff check digit of a digit string (0 for an empty one).
    static int verhoeffDigit(const QString& digits);
    // Appends count check digits, each computed over the string as it then stands.
    static QString appendVerhoeffDigits(const QString& digits, int count);
    // The amount rounded to whole units: only the first decimal counts; an
    // amount not rounded up keeps its integer part as written. Empty when the
    // integer part does not fit a 64-bit number.
    static QString roundedAmount(const QString& amount);
    // RC4 of the message's Latin-1 bytes under the key's, as upper-case hex pairs.
    static QString rc4Hex(const QString& message, const QString& key);
    // A non-negative number in base 64, most significant digit first.
    static QString base64Number(quint64 value);
    // "ABCDEF" as "AB-CD-EF".
    static QString grouped(const QString& hex);

private:
    static bool isDigits(const QString& text);
    static bool isAmount(const QString& text);
};

#endif // NKCONTROLCODE_H
