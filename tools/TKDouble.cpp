#include "TKDouble.h"

#include "NKToolsLog.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The library's own steps of writing a number, exported by it though its
// header does not name them.
namespace NTL {
long Lg2(const RR& x);
void ComputeLn2(RR& result);
void ComputeLn10(RR& result);
} // namespace NTL

namespace {

// Results whose binary exponent could reach the number library's limit are
// refused: there the library ends the process instead of reporting an error.
// The exponent of a sum, difference, product or quotient lies within the sum
// of the operands' exponents plus their mantissa lengths, and mantissas are
// shorter than the margin by many orders of magnitude.
constexpr long ExponentLimit = NTL_OVFBND / 2;
// Decimal exponents of a text are read up to this many digits.
constexpr int MaxExponentDigits = 9;
// Counts of decimals beyond this have no meaning at any working precision.
constexpr int MaxDecimals = 1000;
// The most digits a number is written with: the integer digits of the
// largest double and the most decimals. Longer texts are no amount; the
// number library would take time growing with the square of their length to
// read them.
constexpr int MaxNumberDigits = std::numeric_limits<double>::max_exponent10 + 1 + MaxDecimals;
// From this output precision on, a written number reads back as the double
// nearest its value unless the value lies within MidpointMargin of half the
// gap between doubles from a midpoint.
constexpr long SafeOutputDigits = 30;
constexpr double MidpointMargin = 0x1p-20;
// Values from 2 to the minus this to 2 to this are normal doubles, with room.
constexpr long NormalDoubleBinaryLog = 1000;
// Texts are quoted in warnings up to this many characters.
constexpr int QuotedTextLength = 40;

bool mayOverflow(const NTL::RR& a, const NTL::RR& b)
{
    return std::labs(a.exponent()) + std::labs(b.exponent()) >= ExponentLimit;
}

// Whether the value lies beyond the largest double, where amounts end.
bool beyondDoubleRange(const NTL::RR& value)
{
    // The largest double lies between 2^(max_exponent - 1) and
    // 2^max_exponent: a value below the first is within, whatever its digits.
    constexpr long withinBinaryLog = std::numeric_limits<double>::max_exponent - 1;
    if (value.exponent() + NTL::NumBits(value.mantissa()) <= withinBinaryLog)
        return false;
    static const NTL::RR largest = NTL::to_RR(std::numeric_limits<double>::max());
    return NTL::abs(value) > largest;
}

bool isBlankByte(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int skipDigits(const char* text, int position)
{
    while (text[position] >= '0' && text[position] <= '9')
        ++position;
    return position;
}

// The number at the start of a text, as far as it is read.
struct NumberPrefix
{
    // Characters of the number, blanks before it included; 0 when the text
    // does not start with a number or its exponent is out of range.
    int length = 0;
    // Digits before the exponent.
    int digits = 0;
};

// The number is an optional minus sign, digits with an optional point (at
// least one digit), and an exponent taken only when it has digits.
NumberPrefix numberPrefix(const char* text)
{
    NumberPrefix prefix;
    int position = 0;
    while (isBlankByte(text[position]))
        ++position;
    if (text[position] == '-')
        ++position;
    const int integerStart = position;
    position = skipDigits(text, position);
    prefix.digits = position - integerStart;
    if (text[position] == '.') {
        const int fractionStart = ++position;
        position = skipDigits(text, position);
        prefix.digits += position - fractionStart;
    }
    if (prefix.digits == 0)
        return prefix;
    prefix.length = position;
    if (text[position] != 'e' && text[position] != 'E')
        return prefix;
    int exponent = position + 1;
    if (text[exponent] == '-' || text[exponent] == '+')
        ++exponent;
    const int exponentStart = exponent;
    exponent = skipDigits(text, exponent);
    if (exponent == exponentStart)
        return prefix; // a letter e without digits is not part of the number
    int firstSignificant = exponentStart;
    while (firstSignificant < exponent - 1 && text[firstSignificant] == '0')
        ++firstSignificant;
    prefix.length = exponent - firstSignificant > MaxExponentDigits ? 0 : exponent;
    return prefix;
}

QString quoted(const QString& text)
{
    if (text.size() <= QuotedTextLength)
        return text;
    return text.left(QuotedTextLength) + QStringLiteral("... (%1 characters)").arg(text.size());
}

// Appends the digits from the position on to the integer; the position
// after them, the count of digits through digitCount.
int appendDigits(const char* text, int position, NTL::ZZ& integer, long* digitCount)
{
    // Up to eighteen digits at a time in a machine word: the same integer
    // as one digit at a time.
    constexpr int WordDigits = 18;
    while (text[position] >= '0' && text[position] <= '9') {
        long word = 0;
        long scale = 1;
        for (int taken = 0; taken < WordDigits && text[position] >= '0' && text[position] <= '9'; ++taken) {
            word = word * 10 + (text[position++] - '0');
            scale *= 10;
            ++*digitCount;
        }
        NTL::mul(integer, integer, scale);
        NTL::add(integer, integer, word);
    }
    return position;
}

// 10 to the power, exactly (at as many bits as it has). A text's decimals
// are divided by one at every reading: the few counts of decimals that
// amounts have are kept for the thread's next readings.
const NTL::RR& exactPowerOfTen(long exponent)
{
    constexpr long KeptExponents = 64;
    const auto exactly = [](NTL::RR& power, long of) {
        NTL::ZZ integer;
        NTL::power(integer, NTL::to_ZZ(10), of);
        NTL::ConvPrec(power, integer, NTL::NumBits(integer));
    };
    thread_local const std::vector<NTL::RR> kept = [&exactly] {
        std::vector<NTL::RR> powers(KeptExponents);
        for (long of = 0; of < KeptExponents; ++of)
            exactly(powers[size_t(of)], of);
        return powers;
    }();
    if (exponent < KeptExponents)
        return kept[size_t(exponent)];
    thread_local NTL::RR other;
    exactly(other, exponent);
    return other;
}

// Reads the number that numberPrefix found at the start of the text: the
// number library's own steps of reading a number from a stream (digits as
// an integer over a power of ten, the exponent applied at ten bits more),
// the same operations at the same precisions and so the same value,
// without the stream.
void readNumber(const char* text, NTL::RR& value)
{
    int position = 0;
    while (isBlankByte(text[position]))
        ++position;
    const bool negative = text[position] == '-';
    if (negative)
        ++position;
    NTL::ZZ digits;
    long integerDigits = 0;
    long fractionDigits = 0;
    position = appendDigits(text, position, digits, &integerDigits);
    if (text[position] == '.')
        position = appendDigits(text, position + 1, digits, &fractionDigits);
    long exponent = 0;
    const bool hasExponent = text[position] == 'e' || text[position] == 'E';
    if (hasExponent) {
        ++position;
        const bool negativeExponent = text[position] == '-';
        if (text[position] == '-' || text[position] == '+')
            ++position;
        while (text[position] >= '0' && text[position] <= '9')
            exponent = exponent * 10 + (text[position++] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    NTL::RR result;
    {
        NTL::RRPush keepPrecision;
        const long precision = NTL::RR::precision();
        NTL::RR numerator;
        NTL::ConvPrec(numerator, digits, std::max(NTL::NumBits(digits), 1L));
        const NTL::RR& divisor = exactPowerOfTen(fractionDigits);
        if (hasExponent)
            NTL::RR::SetPrecision(precision + 10);
        NTL::div(result, numerator, divisor);
        if (negative)
            NTL::negate(result, result);
        if (hasExponent) {
            NTL::RR::SetPrecision(precision + 10);
            NTL::RR scale;
            NTL::power(scale, NTL::to_RR(10), exponent);
            NTL::mul(result, result, scale);
        }
    }
    // Without an exponent the quotient is already at the working precision.
    if (hasExponent)
        NTL::conv(value, result);
    else
        value.swap(result);
}

// The values of texts read before on the thread, each as read at the
// working precision of its reading: a line's amounts are read again at every
// step of working the line out, and reading one costs the number library a
// division. A text has one place, by its hash, which the next text of that
// place takes over: keeping one costs no allocation once the places hold
// values. Short texts only.
class ReadValues
{
public:
    const NTL::RR* find(const QString& text) const
    {
        const Place& place = m_places[placeOf(text)];
        if (place.precision != NTL::RR::precision() || place.text != text)
            return nullptr;
        return &place.value;
    }

    void keep(const QString& text, const NTL::RR& value)
    {
        if (text.size() > KeptLength)
            return;
        Place& place = m_places[placeOf(text)];
        place.text = text;
        place.value = value;
        place.precision = NTL::RR::precision();
    }

private:
    static constexpr int KeptLength = 40;
    static constexpr uint Places = 1024;

    struct Place
    {
        QString text;
        NTL::RR value;
        long precision = 0;
    };

    static uint placeOf(const QString& text) { return qHash(text) % Places; }

    Place m_places[Places];
};

// A text's characters as Latin-1 bytes, ended by a zero (those beyond it
// as '?', as QString::toLatin1 gives them); an amount's text fits without
// an allocation.
class Latin1Text
{
public:
    explicit Latin1Text(const QString& text)
        : m_bytes(text.size() + 1)
    {
        char* byte = m_bytes.data();
        for (const QChar c : text)
            *byte++ = c.unicode() < 256 ? char(c.unicode()) : '?';
        *byte = '\0';
    }

    const char* constData() const { return m_bytes.constData(); }

private:
    QVarLengthArray<char, 64> m_bytes;
};

// Reads the number at the start of a non-blank text into value; the reason
// when the text gives no number, empty when it does.
QString read(const QString& text, NTL::RR& value)
{
    thread_local ReadValues readValues;
    if (const NTL::RR* known = readValues.find(text)) {
        value = *known;
        return QString();
    }
    NTL::clear(value);
    const Latin1Text latin1(text);
    const NumberPrefix prefix = numberPrefix(latin1.constData());
    if (prefix.digits > MaxNumberDigits)
        return QStringLiteral("A number of %1 digits is longer than any amount").arg(prefix.digits);
    if (prefix.length == 0)
        return QStringLiteral("No readable number at the start of \"%1\"").arg(quoted(text));
    try {
        readNumber(latin1.constData(), value);
    } catch (const std::exception& error) {
        NTL::clear(value);
        return QStringLiteral("The number in \"%1\" could not be read: %2")
            .arg(quoted(text), QString::fromLocal8Bit(error.what()));
    }
    if (!beyondDoubleRange(value)) {
        readValues.keep(text, value);
        return QString();
    }
    NTL::clear(value);
    return QStringLiteral("The number in \"%1\" is beyond the range of amounts").arg(quoted(text));
}

template <typename Operation>
void combine(NTL::RR& result, const NTL::RR& a, const NTL::RR& b, const char* operationName, Operation operation)
{
    if (mayOverflow(a, b)) {
        qCWarning(lcTools, "The %s is beyond the range of numbers - taken as zero", operationName);
        return;
    }
    try {
        operation(result, a, b);
    } catch (const std::exception& error) {
        qCWarning(lcTools, "The %s failed: %s - taken as zero", operationName, error.what());
        NTL::clear(result);
    }
}

bool isBlankText(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

int checkedDecimals(int decimals)
{
    if (decimals >= 0 && decimals <= MaxDecimals)
        return decimals;
    const int bounded = qBound(0, decimals, MaxDecimals);
    qCWarning(lcTools) << "Count of decimals" << decimals << "out of range - taken as" << bounded;
    return bounded;
}

QString withoutTrailingZeros(QString fixed)
{
    const int point = fixed.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        int end = fixed.size();
        while (end > point + 1 && fixed.at(end - 1) == QLatin1Char('0'))
            --end;
        fixed.truncate(end == point + 1 ? point : end);
    }
    if (fixed == QLatin1String("-0"))
        return QStringLiteral("0");
    return fixed;
}

// The decimal digits of a positive integer.
QByteArray decimalDigits(NTL::ZZ integer)
{
    // Nine digits at a time, from the last group to the first.
    constexpr long GroupBase = 1000000000L;
    constexpr int GroupDigits = 9;
    QByteArray digits;
    char group[GroupDigits];
    while (true) {
        long rest = NTL::DivRem(integer, integer, GroupBase);
        int length = 0;
        do {
            group[GroupDigits - ++length] = char('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (!NTL::IsZero(integer)) {
            while (length < GroupDigits)
                group[GroupDigits - ++length] = '0';
        }
        digits.prepend(group + GroupDigits - length, length);
        if (NTL::IsZero(integer))
            return digits;
    }
}

// What writing numbers needs that depends only on the output precision and
// a number's binary magnitude, kept for the thread's next numbers: the
// library computes it anew for each. Computed by the library's own steps,
// so the digits stay the stream's.
class WritingScales
{
public:
    struct Magnitude
    {
        // The precision of the digits' computation.
        long digitsPrecision = 0;
        // The library's estimate of the number's decimal logarithm.
        long decimalLog = 0;
    };

    Magnitude magnitude(long outputDigits, long binaryLog)
    {
        const auto key = std::make_pair(outputDigits, binaryLog);
        const auto known = m_magnitudes.find(key);
        if (known != m_magnitudes.end())
            return known->second;
        NTL::RRPush keepPrecision;
        NTL::RR::SetPrecision(std::max(NTL::NumBits(outputDigits), NTL::NumBits(binaryLog)) + 10);
        NTL::RR ln2;
        NTL::RR ln10;
        NTL::ComputeLn2(ln2);
        NTL::ComputeLn10(ln10);
        const NTL::RR log2Of10 = ln10 / ln2;
        Magnitude magnitude;
        magnitude.digitsPrecision = NTL::to_long(outputDigits * log2Of10) + 20;
        magnitude.decimalLog = NTL::to_long(binaryLog / log2Of10);
        return m_magnitudes.emplace(key, magnitude).first->second;
    }

    // 10 to the power, computed at the precision set now.
    const NTL::RR& powerOfTen(long exponent)
    {
        const auto key = std::make_pair(NTL::RR::precision(), exponent);
        const auto known = m_powers.find(key);
        if (known != m_powers.end())
            return known->second;
        NTL::RR power;
        NTL::power(power, NTL::to_RR(10), exponent);
        return m_powers.emplace(key, power).first->second;
    }

private:
    std::map<std::pair<long, long>, Magnitude> m_magnitudes;
    std::map<std::pair<long, long>, NTL::RR> m_powers;
};

// The nearest double to the value, when the value lies so far from the
// midpoints between doubles that rounding it to the output precision cannot
// carry it across one: then the written digits read back as that double too.
// Holds from SafeOutputDigits on, where the rounding moves a value by less
// than a 10^-29th of it and the margin kept from a midpoint is over a
// 10^-23rd of it.
std::optional<double> nearestDoubleFarFromMidpoints(const NTL::RR& value)
{
    if (NTL::RR::OutputPrecision() < SafeOutputDigits || NTL::IsZero(value))
        return std::nullopt;
    const long mantissaBits = NTL::NumBits(value.mantissa());
    const long binaryLog = value.exponent() + mantissaBits;
    if (binaryLog < -NormalDoubleBinaryLog || binaryLog > NormalDoubleBinaryLog)
        return std::nullopt;
    double nearest = 0.0;
    NTL::conv(nearest, value);
    if (mantissaBits <= std::numeric_limits<double>::digits)
        return nearest; // the value is that double
    NTL::RR distance;
    {
        // Wide enough for the difference to be exact.
        NTL::RRPush keepPrecision;
        NTL::RR::SetPrecision(std::max(mantissaBits, long(std::numeric_limits<double>::digits)) + 2);
        NTL::sub(distance, value, nearest);
    }
    // Half the gap to the neighbouring double on the value's side: below a
    // power of two the gap is half the one above it.
    int exponent = 0;
    const double fraction = std::frexp(nearest, &exponent);
    const bool belowAPowerOfTwo = std::fabs(fraction) == 0.5 && NTL::sign(distance) == -NTL::sign(value);
    const int halfGapExponent = exponent - std::numeric_limits<double>::digits - (belowAPowerOfTwo ? 2 : 1);
    // The distance as a double is off by a 2^53rd of it at most, far within
    // the margin.
    if (std::fabs(NTL::to_double(distance)) >= std::ldexp(1.0 - MidpointMargin, halfGapExponent))
        return std::nullopt;
    return nearest;
}

// The value as the number library's stream writes it (rounded to the output
// precision in significant digits), read back as the nearest double. The
// stream's own steps, the same operations at the same precisions so that
// they give the same digits, without the stream and its text.
double writtenValue(const NTL::RR& value)
{
    if (NTL::IsZero(value))
        return 0.0;
    if (const std::optional<double> nearest = nearestDoubleFarFromMidpoints(value))
        return *nearest;
    thread_local WritingScales scales;
    const long outputDigits = NTL::RR::OutputPrecision();
    const WritingScales::Magnitude magnitude = scales.magnitude(outputDigits, NTL::Lg2(value));
    NTL::RRPush keepPrecision;
    NTL::RR::SetPrecision(magnitude.digitsPrecision);

    // The value scaled into [10^(digits-1), 10^digits), then rounded.
    NTL::RR scaled;
    NTL::abs(scaled, value);
    long exponent = outputDigits - magnitude.decimalLog;
    const NTL::RR& upper = scales.powerOfTen(outputDigits);
    NTL::div(scaled, scaled, scales.powerOfTen(magnitude.decimalLog));
    NTL::mul(scaled, scaled, upper);
    while (scaled < upper) {
        NTL::mul(scaled, scaled, 10);
        ++exponent;
    }
    while (scaled >= upper) {
        NTL::div(scaled, scaled, 10);
        --exponent;
    }
    NTL::add(scaled, scaled, 0.5);
    NTL::ZZ significand;
    NTL::conv(significand, scaled);

    QByteArray text = decimalDigits(significand);
    if (NTL::sign(value) < 0)
        text.prepend('-');
    text += 'e';
    text += QByteArray::number(qlonglong(-exponent));
    return text.toDouble();
}

// The texts of values written before on the thread, by value, output
// precision and count of decimals: a note's amounts and totals are written
// again at every step of working a line out, most of them as they were, and
// writing one costs the number library a division or more. A value has one
// place, by its hash, which the next value of that place takes over:
// keeping one costs no allocation once the places hold values.
class WrittenTexts
{
public:
    const QString* find(const NTL::RR& value, int decimals) const
    {
        const Place& place = m_places[placeOf(value, decimals)];
        if (!place.kept || place.decimals != decimals || place.outputDigits != NTL::RR::OutputPrecision()
            || place.exponent != value.exponent() || place.mantissa != value.mantissa())
            return nullptr;
        return &place.text;
    }

    void keep(const NTL::RR& value, int decimals, const QString& text)
    {
        Place& place = m_places[placeOf(value, decimals)];
        place.mantissa = value.mantissa();
        place.exponent = value.exponent();
        place.decimals = decimals;
        place.outputDigits = NTL::RR::OutputPrecision();
        place.text = text;
        place.kept = true;
    }

private:
    static constexpr uint Places = 1024;
    // The low bits of the mantissa that go into a place's hash.
    static constexpr long HashedBits = 62;

    struct Place
    {
        NTL::ZZ mantissa;
        long exponent = 0;
        int decimals = 0;
        long outputDigits = 0;
        QString text;
        bool kept = false;
    };

    static uint placeOf(const NTL::RR& value, int decimals)
    {
        const NTL::ZZ& mantissa = value.mantissa();
        const uint hash = qHash(qint64(NTL::trunc_long(mantissa, HashedBits))) ^ qHash(qint64(value.exponent()), 1)
            ^ qHash(NTL::sign(mantissa) * (MaxDecimals + 1) + decimals, 2);
        return hash % Places;
    }

    Place m_places[Places];
};

} // namespace

TKDouble::TKDouble(const QString& text)
{
    if (isBlankText(text))
        return;
    const QString failure = read(text, m_value);
    if (!failure.isEmpty())
        qCWarning(lcTools).noquote() << failure << "- taken as zero";
}

bool TKDouble::isReadable(const QString& text)
{
    NTL::RR value;
    return isBlankText(text) || read(text, value).isEmpty();
}

TKDouble TKDouble::readableOrZero(const QString& text)
{
    TKDouble value;
    // A text that gives no number leaves the value cleared.
    if (!isBlankText(text))
        read(text, value.m_value);
    return value;
}

TKDouble::TKDouble(double value)
{
    if (std::isfinite(value))
        NTL::conv(m_value, value);
    else
        qCWarning(lcTools) << "The double" << value << "is not finite - taken as zero";
}

TKDouble::TKDouble(NTL::RR value)
    : m_value(std::move(value))
{
}

long TKDouble::operator==(const TKDouble& other) const
{
    return m_value == other.m_value;
}

long TKDouble::operator!=(const TKDouble& other) const
{
    return m_value != other.m_value;
}

long TKDouble::operator<(const TKDouble& other) const
{
    return m_value < other.m_value;
}

long TKDouble::operator<=(const TKDouble& other) const
{
    return m_value <= other.m_value;
}

long TKDouble::operator>(const TKDouble& other) const
{
    return m_value > other.m_value;
}

long TKDouble::operator>=(const TKDouble& other) const
{
    return m_value >= other.m_value;
}

TKDouble TKDouble::operator+(const TKDouble& other) const
{
    TKDouble sum;
    combine(sum.m_value, m_value, other.m_value, "sum",
            [](NTL::RR& z, const NTL::RR& a, const NTL::RR& b) { NTL::add(z, a, b); });
    return sum;
}

TKDouble TKDouble::operator-(const TKDouble& other) const
{
    TKDouble difference;
    combine(difference.m_value, m_value, other.m_value, "difference",
            [](NTL::RR& z, const NTL::RR& a, const NTL::RR& b) { NTL::sub(z, a, b); });
    return difference;
}

TKDouble TKDouble::operator*(const TKDouble& other) const
{
    TKDouble product;
    combine(product.m_value, m_value, other.m_value, "product",
            [](NTL::RR& z, const NTL::RR& a, const NTL::RR& b) { NTL::mul(z, a, b); });
    return product;
}

TKDouble TKDouble::operator/(const TKDouble& other) const
{
    if (NTL::IsZero(other.m_value)) {
        qCWarning(lcTools) << "Division by zero - the quotient is taken as zero";
        return TKDouble();
    }
    TKDouble quotient;
    combine(quotient.m_value, m_value, other.m_value, "quotient",
            [](NTL::RR& z, const NTL::RR& a, const NTL::RR& b) { NTL::div(z, a, b); });
    return quotient;
}

TKDouble TKDouble::roundToInt(const TKDouble& a)
{
    NTL::round(m_value, a.m_value);
    return *this;
}

TKDouble TKDouble::roundDec(const TKDouble& a, int decimals)
{
    const int count = checkedDecimals(decimals);
    const TKDouble factor(QLatin1Char('1') + QString(count, QLatin1Char('0')));
    TKDouble scaled = a * factor;
    scaled.roundToInt(scaled);
    *this = scaled / factor;
    return *this;
}

QString TKDouble::toQString(int decimals) const
{
    // A count of decimals out of range is told of at every writing.
    const bool keptCount = decimals >= 0 && decimals <= MaxDecimals;
    thread_local WrittenTexts writtenTexts;
    if (keptCount) {
        if (const QString* known = writtenTexts.find(m_value, decimals))
            return *known;
    }
    const double nearest = writtenValue(m_value);
    if (!std::isfinite(nearest)) {
        qCWarning(lcTools) << "A value beyond the range of amounts is printed as 0";
        return QStringLiteral("0");
    }
    const QString text = withoutTrailingZeros(QString::number(nearest, 'f', checkedDecimals(decimals)));
    if (keptCount)
        writtenTexts.keep(m_value, decimals, text);
    return text;
}
