/*
 * Computes an invoice's control code from decimal texts and a key. compute() checks the input,
 * adds Verhoeff check digits to four of the fields, and lets the check digits of their sum cut the
 * key into five pieces. Fields and pieces are interleaved and ciphered with RC4; sums over the
 * resulting hex text give one number, which is written in base 64 and ciphered again. Each step
 * works on the exact text of the one before, so letter case, leading zeros and order all matter.
 */
#include "NKControlCode.h"

#include <QRegularExpression>

#include <array>

namespace {

// The multiplication table of the dihedral group of order 10.
constexpr int Multiplication[10][10] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 0, 6, 7, 8, 9, 5},
    {2, 3, 4, 0, 1, 7, 8, 9, 5, 6}, {3, 4, 0, 1, 2, 8, 9, 5, 6, 7},
    {4, 0, 1, 2, 3, 9, 5, 6, 7, 8}, {5, 9, 8, 7, 6, 0, 4, 3, 2, 1},
    {6, 5, 9, 8, 7, 1, 0, 4, 3, 2}, {7, 6, 5, 9, 8, 2, 1, 0, 4, 3},
    {8, 7, 6, 5, 9, 3, 2, 1, 0, 4}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}};

// Row i is row i - 1 composed with row 1.
constexpr int Permutation[8][10] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 5, 7, 6, 2, 8, 3, 0, 9, 4},
    {5, 8, 0, 3, 7, 9, 6, 1, 4, 2}, {8, 9, 1, 6, 0, 4, 3, 5, 2, 7},
    {9, 4, 5, 3, 1, 2, 6, 8, 7, 0}, {4, 2, 8, 6, 5, 7, 3, 9, 0, 1},
    {2, 7, 9, 3, 8, 0, 6, 4, 1, 5}, {7, 0, 4, 6, 9, 1, 3, 2, 5, 8}};

// Inverse[d] is the value that brings d back to 0 in the multiplication table:
// Multiplication[1][4] is 0, so 1 and 4 swap, while 5 to 9 are their own inverses.
constexpr int Inverse[10] = {0, 4, 3, 2, 1, 5, 6, 7, 8, 9};

constexpr int PieceCount = 5;

const QString Base64Digits =
    QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/");

bool addUnsigned(quint64 a, quint64 b, quint64* sum)
{
    *sum = a + b;
    return *sum >= a;
}

bool readUnsigned(const QString& digits, quint64* value)
{
    bool ok = false;
    *value = digits.toULongLong(&ok, 10);
    return ok;
}

bool isLatin1(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

// 32-bit signed arithmetic as the scheme does it: products wrap around.
qint32 product32(qint64 a, qint64 b)
{
    // Multiplying as unsigned keeps the wrap well defined: 70000 times 40000 is 2800000000, which
    // comes back as -1494967296.
    return static_cast<qint32>(static_cast<quint32>(a) * static_cast<quint32>(b));
}

} // namespace

bool NKControlCode::isDigits(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

bool NKControlCode::isAmount(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral("^[0-9]+(\\.[0-9]*)?$"));
    return amount.match(text).hasMatch();
}

int NKControlCode::verhoeffDigit(const QString& digits)
{
    int check = 0;
    const int length = digits.size();
    for (int position = 0; position < length; ++position) {
        const int digit = digits.at(length - 1 - position).digitValue();
        if (digit < 0 || digit > 9)
            return 0;
        // Digits are taken from the right, and starting at permutation row 1 leaves row 0 for the
        // check digit to be appended. For "12" the check goes from 0 to 7 and then to 4, whose
        // inverse gives 1.
        check = Multiplication[check][Permutation[(position + 1) % 8][digit]];
    }
    return Inverse[check];
}

QString NKControlCode::appendVerhoeffDigits(const QString& digits, int count)
{
    // The second digit also covers the first: with a count of 2, "12" becomes "121" and then
    // "1214".
    QString result = digits;
    for (int i = 0; i < count; ++i)
        result += QString::number(verhoeffDigit(result));
    return result;
}

QString NKControlCode::roundedAmount(const QString& amount)
{
    const int point = amount.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? amount : amount.left(point);
    const QString decimals = point < 0 ? QString() : amount.mid(point + 1);
    // "12.49" gives "12" and "12.5" gives "13"; "007.2" keeps its zeros, but "007.5" goes through
    // a number and gives "8".
    if (decimals.isEmpty() || decimals.at(0).digitValue() < 5)
        return whole;
    quint64 value = 0;
    if (!readUnsigned(whole, &value) || !addUnsigned(value, 1, &value))
        return QString();
    return QString::number(value);
}

QString NKControlCode::rc4Hex(const QString& message, const QString& key)
{
    const QByteArray keyBytes = key.toLatin1();
    const QByteArray messageBytes = message.toLatin1();
    std::array<int, 256> state{};
    for (int i = 0; i < 256; ++i)
        state[i] = i;
    // Without a key byte the modulo below would divide by zero; an empty key leaves the state in
    // its starting order.
    if (!keyBytes.isEmpty()) {
        int j = 0;
        for (int i = 0; i < 256; ++i) {
            j = (j + state[i] + static_cast<quint8>(keyBytes.at(i % keyBytes.size()))) % 256;
            std::swap(state[i], state[j]);
        }
    }
    QString hex;
    hex.reserve(messageBytes.size() * 2);
    int x = 0;
    int y = 0;
    for (const char byte : messageBytes) {
        x = (x + 1) % 256;
        y = (y + state[x]) % 256;
        std::swap(state[x], state[y]);
        const int cipher = static_cast<quint8>(byte) ^ state[(state[x] + state[y]) % 256];
        // The padding and upper case are part of the result, because compute() sums the character
        // codes of this text.
        hex += QStringLiteral("%1").arg(cipher, 2, 16, QLatin1Char('0')).toUpper();
    }
    return hex;
}

QString NKControlCode::base64Number(quint64 value)
{
    QString digits;
    // The loop body runs once even for 0, which gives "0"; 100 gives "1a".
    do {
        digits.prepend(Base64Digits.at(static_cast<int>(value % 64)));
        value /= 64;
    } while (value > 0);
    return digits;
}

QString NKControlCode::grouped(const QString& hex)
{
    QStringList pairs;
    for (int i = 0; i < hex.size(); i += 2)
        pairs << hex.mid(i, 2);
    return pairs.join(QLatin1Char('-'));
}

NKControlCode::Outcome NKControlCode::compute(const Invoice& invoice, Steps* steps)
{
    *steps = Steps();
    if (!isDigits(invoice.authorization) || !isDigits(invoice.number)
        || !isDigits(invoice.taxNumber) || !isDigits(invoice.date) || !isAmount(invoice.amount))
        return NotDigits;
    if (!isLatin1(invoice.key))
        return KeyNotLatin1;
    const QString rounded = roundedAmount(invoice.amount);
    if (rounded.isEmpty())
        return TooLarge;

    Steps s;
    s.number = appendVerhoeffDigits(invoice.number, 2);
    s.taxNumber = appendVerhoeffDigits(invoice.taxNumber, 2);
    s.date = appendVerhoeffDigits(invoice.date, 2);
    s.amount = appendVerhoeffDigits(rounded, 2);

    quint64 sum = 0;
    for (const QString& part : {s.number, s.taxNumber, s.date, s.amount}) {
        quint64 value = 0;
        if (!readUnsigned(part, &value) || !addUnsigned(sum, value, &sum))
            return TooLarge;
    }
    s.sumWithCheckDigits = appendVerhoeffDigits(QString::number(sum), PieceCount);
    const QString lastFive = s.sumWithCheckDigits.right(PieceCount);
    // Adding 1 keeps the lengths between 1 and 10, so the division below never meets a zero: last
    // digits 04291 give lengths 1, 5, 3, 10 and 2.
    for (const QChar digit : lastFive)
        s.lengths << digit.digitValue() + 1;

    QStringList pieces;
    int start = 0;
    for (const int length : qAsConst(s.lengths)) {
        pieces << invoice.key.mid(start, length);
        start += length;
    }
    const QString message = invoice.authorization + pieces.at(0) + s.number + pieces.at(1)
        + s.taxNumber + pieces.at(2) + s.date + pieces.at(3) + s.amount + pieces.at(4);
    s.cipherKey = invoice.key + lastFive;
    s.cipheredMessage = rc4Hex(message, s.cipherKey);

    s.partialSums = QList<qint64>{0, 0, 0, 0, 0};
    for (int i = 0; i < s.cipheredMessage.size(); ++i) {
        const int code = s.cipheredMessage.at(i).unicode();
        s.total += code;
        s.partialSums[i % PieceCount] += code;
    }
    // Each quotient drops its fraction before it is added; dividing in one go at the end would
    // give another number.
    for (int k = 0; k < PieceCount; ++k)
        s.base += product32(s.total, s.partialSums.at(k)) / static_cast<qint32>(s.lengths.at(k));
    // A wrapped product can be negative, and a negative sum cannot be written by base64Number.
    if (s.base < 0)
        return TooLarge;

    s.base64 = base64Number(static_cast<quint64>(s.base));
    s.code = grouped(rc4Hex(s.base64, s.cipherKey));
    *steps = s;
    // The earlier returns leave steps in its reset state, so a caller sees the values of a
    // complete run or none.
    return Computed;
}

QString NKControlCode::code(const Invoice& invoice)
{
    Steps steps;
    compute(invoice, &steps);
    return steps.code;
}
