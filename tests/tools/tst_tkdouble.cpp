/*
 * Checks a number type built on NTL's RR: reading texts, comparing, computing, rounding, printing
 * and its handling of failures. Reading is compared with what NTL's own stream reads, and printing
 * with the stream's text read back as a double and formatted by Qt. Both depend on a working
 * precision and an output precision that are set outside the numbers themselves, so init()
 * restores them before each test and each table row. Failures are expected to give zero and a
 * warning, which a test must announce before the call that causes it.
 */
#include "NKMath.h"
#include "TKDouble.h"

#include <QElapsedTimer>
#include <QtTest>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

// The working precision counts bits, the output precision decimal digits. 150 bits hold about 45
// decimal digits, so 40 written digits stay within what is computed.
constexpr int WorkingPrecision = 150;
constexpr int OutputPrecision = 40;

// Announces one warning and must be called before the statement that logs it, once for each. Qt
// Test fails the test if the message does not come. The expression covers both wordings, "taken as
// zero" and "taken as 0".
void expectZeroWarning()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("taken as (zero|0)")));
}

// Messages logged while it lives.
class LoggedMessages
{
public:
    // The handler replaces Qt Test's own, so messages announced with ignoreMessage() are not seen
    // while an object lives. The counter is shared by all objects and starts again at zero here,
    // so they must not be nested.
    LoggedMessages() { s_count = 0; m_previous = qInstallMessageHandler(&LoggedMessages::count); }
    // Puts the former handler back also when a failed check leaves the scope early.
    ~LoggedMessages() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    // Static because Qt takes a plain function pointer, which carries no object; the count has to
    // be static for the same reason.
    static void count(QtMsgType, const QMessageLogContext&, const QString&) { ++s_count; }
    static int s_count;
    QtMessageHandler m_previous;
};

int LoggedMessages::s_count = 0;

TKDouble number(const char* text)
{
    return TKDouble(QString::fromLatin1(text));
}

} // namespace

class tst_TKDouble : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readsTheNumberAtTheStartOfAText_data();
    void readsTheNumberAtTheStartOfAText();
    void readsWhatTheLibrarysStreamReads_data();
    void readsWhatTheLibrarysStreamReads();
    void readsTheSameAgainAtEachPrecision_data();
    void readsTheSameAgainAtEachPrecision();
    void comparesExactly_data();
    void comparesExactly();
    void doubleIsTakenExactly();
    void keepsAGivenRRUnrounded();
    void computesAtTheWorkingPrecision_data();
    void computesAtTheWorkingPrecision();
    void roundsToIntegersHalfToEven_data();
    void roundsToIntegersHalfToEven();
    void roundsToDecimals_data();
    void roundsToDecimals();
    void printsThroughADouble_data();
    void printsThroughADouble();
    void printsWhatTheLibrarysStreamPrints_data();
    void printsWhatTheLibrarysStreamPrints();
    void printsAmountsAndValuesBesideMidpointsAsTheStreamDid_data();
    void printsAmountsAndValuesBesideMidpointsAsTheStreamDid();
    void printsTheSameAgainAtEachOutputPrecision();
    void failuresGiveZeroAndDoNotEndTheProcess();
    void textsBeyondAnyAmountAreRefused_data();
    void textsBeyondAnyAmountAreRefused();
    void valuesBeyondTheRangeOfADoubleNeverPrintInf();
};

void tst_TKDouble::init()
{
    // Some tests lower or raise these settings and do not put them back, for instance to 53 bits;
    // without this call the following ones would compute with them.
    NKMath::setGlobalPrecision(WorkingPrecision);
    NKMath::setOutputPrecision(OutputPrecision);
}

void tst_TKDouble::readsTheNumberAtTheStartOfAText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("warns");

    // An empty or blank text is a legitimate zero: it counts as readable and gives no warning,
    // unlike the texts from "abc" on.
    QTest::newRow("empty") << "" << 0.0 << false;
    QTest::newRow("blanks") << " \t " << 0.0 << false;
    QTest::newRow("blanks around") << "  12.50  " << 12.5 << false;
    QTest::newRow("no integer digits") << "-.5" << -0.5 << false;
    QTest::newRow("no fraction digits") << "5." << 5.0 << false;
    QTest::newRow("exponent") << "1e3" << 1000.0 << false;
    QTest::newRow("signed exponent") << "25E-2" << 0.25 << false;
    QTest::newRow("exponent with plus") << "1e+2" << 100.0 << false;
    // Only the point separates decimals. The comma ends the number, so 12,5 is read as 12 without
    // any warning, and a caller with decimal commas must convert them first.
    QTest::newRow("comma ends the number") << "12,5" << 12.0 << false;
    QTest::newRow("unit after a blank") << "12 kg" << 12.0 << false;
    QTest::newRow("unit after the digits") << "12eur" << 12.0 << false;
    // An e belongs to the number only if digits follow; otherwise reading stops before it and
    // keeps the 3.
    QTest::newRow("letter e without digits") << "3e-" << 3.0 << false;
    QTest::newRow("second point") << "1.5.3" << 1.5 << false;

    QTest::newRow("letters") << "abc" << 0.0 << true;
    QTest::newRow("lone point") << "." << 0.0 << true;
    QTest::newRow("lone minus") << "-" << 0.0 << true;
    // A plus sign is read within an exponent but not before the number.
    QTest::newRow("leading plus") << "+5" << 0.0 << true;
    QTest::newRow("blank after minus") << "- 5" << 0.0 << true;
    QTest::newRow("exponent alone") << "e5" << 0.0 << true;
    // The exponent is too large for a 64-bit integer. The text is refused as a whole and not read
    // as the 1 before the e.
    QTest::newRow("exponent beyond range") << "1e99999999999999999999" << 0.0 << true;
    QTest::newRow("not Latin-1") << QStringLiteral("€5") << 0.0 << true;
}

void tst_TKDouble::readsTheNumberAtTheStartOfAText()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(bool, warns);

    {
        // Read alone, what the constructor refuses gives zero in silence.
        const LoggedMessages logged;
        // isReadable() must be false for exactly those texts that make the constructor warn.
        QCOMPARE(TKDouble::isReadable(text), !warns);
        QVERIFY(TKDouble::readableOrZero(text) == TKDouble(expected));
        QCOMPARE(logged.count(), 0);
    }
    // Comes after the block above because the announcement is served by Qt Test's handler, which
    // is back in place only now.
    if (warns)
        expectZeroWarning();
    // The comparison is exact, which works because each expected value, such as 12.5 or 0.25, is a
    // finite binary fraction.
    QVERIFY(TKDouble(text) == TKDouble(expected));
}

// A text is read to the same number, bit for bit, as the number library's
// own stream reads it.
void tst_TKDouble::readsWhatTheLibrarysStreamReads_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one tenth") << "0.1";
    QTest::newRow("cents") << "12.345";
    QTest::newRow("negative half cent") << "-0.005";
    QTest::newRow("largest amount") << "123456789012345.67";
    QTest::newRow("small exponent") << "1e-20";
    QTest::newRow("capital exponent") << "7.5E3";
    QTest::newRow("blanks before") << "  7.25";
    // This has more digits than 150 bits can hold, so the result depends on rounding, and it must
    // fall as in the library.
    QTest::newRow("more digits than the precision") << "3.14159265358979323846264338327950288419716939937510582";
    QTest::newRow("many decimals of a third") << "0.333333333333333333333333333333333333333333333333333";
    QTest::newRow("integer") << "100000";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative zero") << "-0.000";
    QTest::newRow("more digits than a machine word") << "123456789012345678901234567890.123456789012345678901";
    QTest::newRow("exponent after decimals") << "-12.75e-3";
    QTest::newRow("exponent with plus and zeros") << "4.5E+007";
    QTest::newRow("large exponent") << "1.5e300";
    // Below the smallest normal double, about 2.2e-308, where a double loses digits. RR has a
    // wider exponent, so reading must not pass through a double.
    QTest::newRow("tiny exponent") << "2.5e-310";
    QTest::newRow("point without decimals and exponent") << "8.e2";
    QTest::newRow("leading zeros") << "000.000120";
    QTest::newRow("more decimals than amounts have") << "0.1234567890123456789012345678901234567890123456789012345678901234567891";
    // 2^1023 is about 8.99e307. A limit that looked only at powers of two would refuse this value,
    // although a double holds it.
    QTest::newRow("between the last power of two and the largest double") << "9.5e307";
    QTest::newRow("the largest double") << "1.7976931348623157e308";
}

void tst_TKDouble::readsWhatTheLibrarysStreamReads()
{
    QFETCH(QString, text);
    // Filled at the working precision set in init(), the same that the constructor under test
    // uses.
    NTL::RR streamed;
    std::istringstream in(text.toStdString());
    in >> streamed;
    QVERIFY(!in.fail());
    QVERIFY(TKDouble::isReadable(text));
    // Building from an RR keeps its bits, as keepsAGivenRRUnrounded() checks, so this compares the
    // two readings without rounding either.
    QVERIFY(TKDouble(text) == TKDouble(streamed));
    QVERIFY(TKDouble::readableOrZero(text) == TKDouble(streamed));
}

void tst_TKDouble::comparesExactly_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("order");

    QTest::newRow("smaller") << "1.5" << "2" << -1;
    QTest::newRow("equal texts") << "-3" << "-3.000" << 0;
    QTest::newRow("greater") << "1e3" << "999.999" << 1;
    QTest::newRow("negatives") << "-10" << "-9.99" << -1;
    // The difference of 1e-40 is about 2^-133. Numbers near 0.1 are kept in steps of about 2^-153
    // at 150 bits, so it survives reading and must decide the comparison.
    QTest::newRow("last digit of many") << "0.1000000000000000000000000000000000000001" << "0.1" << 1;
}

void tst_TKDouble::comparesExactly()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);

    const TKDouble a(left);
    const TKDouble b(right);
    // The operators return long, and QCOMPARE needs the same type on both sides.
    QCOMPARE(a == b, long(order == 0));
    QCOMPARE(a != b, long(order != 0));
    QCOMPARE(a < b, long(order < 0));
    QCOMPARE(a <= b, long(order <= 0));
    QCOMPARE(a > b, long(order > 0));
    QCOMPARE(a >= b, long(order >= 0));
}

void tst_TKDouble::doubleIsTakenExactly()
{
    // The double nearest to one tenth lies above it.
    QVERIFY(TKDouble(0.1) != number("0.1"));
    QVERIFY(TKDouble(0.1) > number("0.1"));
    // The full decimal expansion of that double. It has only 53 significant bits, so reading it at
    // 150 bits loses nothing and equality can be demanded.
    QVERIFY(TKDouble(0.1) == number("0.1000000000000000055511151231257827021181583404541015625"));
}

void tst_TKDouble::keepsAGivenRRUnrounded()
{
    // Both thirds are computed at 150 bits, before the precision is lowered. In the other order
    // they would already be rounded and the test would show nothing.
    const TKDouble third = TKDouble(1.0) / TKDouble(3.0);
    NTL::RR precise;
    NTL::div(precise, NTL::RR(1.0), NTL::RR(3.0));

    NKMath::setGlobalPrecision(53);
    const TKDouble kept(precise);
    // Taking over the RR must not round it to the 53 bits now in force.
    QVERIFY(kept == third);
    // Arithmetic does round to the precision in force: adding zero cuts the third to 53 bits,
    // which makes it the double 1.0 / 3.0.
    QVERIFY(kept + TKDouble(0.0) != third);
    QVERIFY(kept + TKDouble(0.0) == TKDouble(1.0 / 3.0));
}

void tst_TKDouble::readsTheSameAgainAtEachPrecision_data()
{
    // Uses the same texts as the comparison with the stream, so a row added there is tested here
    // too.
    readsWhatTheLibrarysStreamReads_data();
}

// A text read again, after other texts and at other working precisions, is
// the number the library's stream reads at the precision of that reading.
void tst_TKDouble::readsTheSameAgainAtEachPrecision()
{
    QFETCH(QString, text);
    // Returns to the first precision at the end, so a number carried over from a reading at 53 or
    // 300 bits would differ from the streamed one.
    for (const long precision : {long(WorkingPrecision), 53L, 300L, long(WorkingPrecision)}) {
        NKMath::setGlobalPrecision(precision);
        NTL::RR streamed;
        std::istringstream in(text.toStdString());
        in >> streamed;
        for (int reading = 0; reading < 2; ++reading) {
            QVERIFY(TKDouble(text) == TKDouble(streamed));
            // Puts another text between the two readings, so the second does not directly follow a
            // reading of the same text.
            QVERIFY(TKDouble(QStringLiteral("7")) == TKDouble(7.0));
        }
    }
}

void tst_TKDouble::computesAtTheWorkingPrecision_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QChar>("operation");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("printed");

    QTest::newRow("sum of tenths") << "0.1" << QChar('+') << "0.2" << 15 << "0.3";
    QTest::newRow("difference") << "-5" << QChar('-') << "2.5" << 2 << "-7.5";
    QTest::newRow("product") << "1234.56" << QChar('*') << "100" << 2 << "123456";
    QTest::newRow("quotient") << "10" << QChar('/') << "4" << 2 << "2.5";
    // The result is exact to 150 bits, but it is printed through a double. Sixteen decimals are
    // still correct there.
    QTest::newRow("thirds") << "1" << QChar('/') << "3" << 16 << "0.3333333333333333";
    QTest::newRow("large amounts") << "9999999999.99" << QChar('+') << "0.01" << 2 << "10000000000";
}

void tst_TKDouble::computesAtTheWorkingPrecision()
{
    QFETCH(QString, left);
    QFETCH(QChar, operation);
    QFETCH(QString, right);
    QFETCH(int, decimals);
    QFETCH(QString, printed);

    const TKDouble a(left);
    const TKDouble b(right);
    TKDouble result;
    switch (operation.toLatin1()) {
    case '+': result = a + b; break;
    case '-': result = a - b; break;
    case '*': result = a * b; break;
    // Division, the only remaining operation in the table.
    default: result = a / b; break;
    }
    QCOMPARE(result.toQString(decimals), printed);
    // The operators must leave their operands as they were; they are compared with a new reading
    // of the texts.
    QVERIFY(a == TKDouble(left));
    QVERIFY(b == TKDouble(right));
}

void tst_TKDouble::roundsToIntegersHalfToEven_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("expected");

    // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Only an exact half is a tie,
    // so 2.5000001 gives 3.
    QTest::newRow("half down to even") << "2.5" << 2.0;
    QTest::newRow("half up to even") << "3.5" << 4.0;
    QTest::newRow("negative half") << "-2.5" << -2.0;
    QTest::newRow("zero point five") << "0.5" << 0.0;
    QTest::newRow("just above half") << "2.5000001" << 3.0;
    QTest::newRow("below half") << "-7.49" << -7.0;
    QTest::newRow("integer unchanged") << "42" << 42.0;
}

void tst_TKDouble::roundsToIntegersHalfToEven()
{
    QFETCH(QString, value);
    QFETCH(double, expected);

    const TKDouble a(value);
    // Starts with a value that no row expects, so a method that returned the result without
    // storing it in the object would be noticed.
    TKDouble target(99.0);
    const TKDouble returned = target.roundToInt(a);
    QVERIFY(target == TKDouble(expected));
    QVERIFY(returned == target);
    // The argument is only read; the result goes into the object the method is called on.
    QVERIFY(a == TKDouble(value));

    TKDouble byDecimals;
    // Rounding to no decimals must follow the same rule for ties as roundToInt().
    byDecimals.roundDec(a, 0);
    QVERIFY(byDecimals == target);
}

void tst_TKDouble::roundsToDecimals_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // 0.125 and 0.375 are exact in binary and thus true ties at two decimals: the last digit
    // becomes even, 0.12 and 0.38.
    QTest::newRow("binary half to even below") << "0.125" << 2 << "0.12";
    QTest::newRow("binary half to even above") << "0.375" << 2 << "0.38";
    QTest::newRow("money") << "1234.5678" << 2 << "1234.57";
    QTest::newRow("negative") << "-1234.5649" << 2 << "-1234.56";
    // This is 2^-13, exact in binary, with thirteen decimals. Its final 5 is a true tie at twelve
    // decimals and leaves the even 2; the next row is slightly larger and goes up to 3.
    QTest::newRow("twelve decimals, exact half") << "0.0001220703125" << 12 << "0.000122070312";
    QTest::newRow("twelve decimals, above half") << "0.000122070312500001" << 12 << "0.000122070313";
    QTest::newRow("already rounded") << "7.1" << 3 << "7.1";
}

void tst_TKDouble::roundsToDecimals()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);

    TKDouble a(value);
    // The number is both argument and target, so rounding in place must work as well.
    const TKDouble returned = a.roundDec(a, decimals);
    // The rounded number must equal, bit for bit, the one read from the shorter text, not merely
    // print like it.
    QVERIFY(a == TKDouble(expected));
    QVERIFY(returned == a);
}

void tst_TKDouble::printsThroughADouble_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("outputPrecision");
    QTest::addColumn<QString>("printed");

    QTest::newRow("trailing zero") << "2.50" << 2 << OutputPrecision << "2.5";
    QTest::newRow("integer without point") << "3.00" << 2 << OutputPrecision << "3";
    QTest::newRow("negative") << "-1.50" << 2 << OutputPrecision << "-1.5";
    QTest::newRow("rounded to decimals") << "1234567.891" << 2 << OutputPrecision << "1234567.89";
    QTest::newRow("rounds to zero") << "0.004" << 2 << OutputPrecision << "0";
    QTest::newRow("no point with 0 decimals") << "7.9" << 0 << OutputPrecision << "8";
    // A negative value that rounds to zero loses its sign, so no "-0" appears.
    QTest::newRow("negative rounds to zero") << "-0.001" << 2 << OutputPrecision << "0";
    QTest::newRow("negative rounds to zero, 0 decimals") << "-0.3" << 0 << OutputPrecision << "0";
    // Doubles of this size are 2 apart. The value becomes 12345678901234568 and its decimals
    // vanish, although the number itself holds them.
    QTest::newRow("digits of a double only") << "12345678901234567.89" << 2 << OutputPrecision
                                             << "12345678901234568";
    // The value is first cut to ten significant digits, 123456789.1, and only then printed with
    // two decimals; the trailing zero is dropped. With forty digits the second decimal survives.
    QTest::newRow("ten output digits") << "123456789.123" << 2 << 10 << "123456789.1";
    QTest::newRow("forty output digits") << "123456789.123" << 2 << 40 << "123456789.12";
    QTest::newRow("tiny") << "1e-20" << 2 << OutputPrecision << "0";
    QTest::newRow("large") << "1e20" << 2 << OutputPrecision << "100000000000000000000";
}

void tst_TKDouble::printsThroughADouble()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(int, outputPrecision);
    QFETCH(QString, printed);

    NKMath::setOutputPrecision(outputPrecision);
    QCOMPARE(TKDouble(value).toQString(decimals), printed);
}

namespace {

// The double that printing took of the value through the number library's
// stream: the stream's text read back.
double streamedDouble(const NTL::RR& value)
{
    // The stream writes as many digits as the current output precision, so the result depends on
    // that setting and must be taken again after each change.
    std::ostringstream text;
    text << value;
    // A text beyond the range of a double gives an infinity here, which the callers test for.
    return QByteArray::fromStdString(text.str()).toDouble();
}

// What printing gave through the stream: the double printed with the
// decimals, without trailing zeros or a lone point, "-0" as "0"; "0" when
// the double was beyond range.
QString printedThroughTheStream(const NTL::RR& value, int decimals)
{
    const double nearest = streamedDouble(value);
    if (!std::isfinite(nearest))
        return QStringLiteral("0");
    QString fixed = QString::number(nearest, 'f', decimals);
    // Zeros are removed only behind a point. Without this condition 100 printed with 0 decimals
    // would become 1.
    if (fixed.contains(QLatin1Char('.'))) {
        while (fixed.endsWith(QLatin1Char('0')))
            fixed.chop(1);
        if (fixed.endsWith(QLatin1Char('.')))
            fixed.chop(1);
    }
    // A value such as -0.001 at two decimals gives "-0.00", which the loop above shortens to "-0".
    return fixed == QLatin1String("-0") ? QStringLiteral("0") : fixed;
}

} // namespace

void tst_TKDouble::printsWhatTheLibrarysStreamPrints_data()
{
    QTest::addColumn<int>("outputPrecision");
    for (int digits : {1, 2, 10, 16, 17, 30, 40, 60})
        QTest::newRow(qPrintable(QStringLiteral("%1 output digits").arg(digits))) << digits;
}

// Values of every kind (read, computed, exact and inexact, tiny and huge,
// halves at the last digit the library writes) print as they printed
// through the library's stream, at every output precision.
void tst_TKDouble::printsWhatTheLibrarysStreamPrints()
{
    QFETCH(int, outputPrecision);
    NKMath::setOutputPrecision(outputPrecision);
    QList<NTL::RR> values;
    // Includes values at the ends of a double's range: 4.94e-324 is near the smallest one above
    // zero, and 1.7976931348623157e308 is the largest.
    for (const char* text : {"0", "1", "-1", "0.1", "0.5", "2.5", "-0.005", "0.015", "12.345", "99.995",
                             "9.9999999999999999999", "999999.5", "1234567.891", "123456789012345.67",
                             "12345678901234567.89", "0.000122070312500001", "1e-20", "1e20", "1e-300",
                             "1e300", "1e-320", "4.94e-324", "1.7976931348623157e308", "100000", "0.3"})
        values << NTL::to_RR(text);
    // Quotients and products at the working precision: their digits run on
    // past any output precision.
    for (long numerator = -40; numerator <= 40; numerator += 3) {
        // 1024 and 65536 give quotients that end in binary; the other divisors mostly give ones
        // that must be rounded to the working precision.
        for (long denominator : {3L, 7L, 9L, 11L, 13L, 97L, 1000L, 1024L, 65536L}) {
            const NTL::RR quotient = NTL::to_RR(numerator) / NTL::to_RR(denominator);
            values << quotient << quotient * NTL::to_RR("1e7") << quotient * NTL::to_RR("1e-9");
        }
    }
    // Halves at the last written digit, and values just beside them.
    const NTL::RR nearby = NTL::power2_RR(-140);
    for (long digits = 1; digits <= 17; ++digits) {
        // With 2 digits this is 0.05, so 1 + half is 1.05, halfway between 1.0 and 1.1 when two
        // digits are written. The neighbours must fall to one side or the other.
        const NTL::RR half = NTL::to_RR(5) / NTL::power(NTL::to_RR(10), digits);
        values << half << half + nearby << NTL::to_RR(1) + half << NTL::to_RR(1) + half - nearby
               << -(NTL::to_RR(7) + half);
    }
    for (const NTL::RR& value : qAsConst(values)) {
        // Depends on the output precision as well as the value: the largest double written with
        // two digits becomes 1.8e308, which no double can hold.
        const bool beyondRange = !std::isfinite(streamedDouble(value));
        for (int decimals : {0, 2, 6, 12, 20}) {
            // Each call of toQString() logs its own warning, so it is announced anew for each
            // count of decimals.
            if (beyondRange)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("beyond the range.*0")));
            QCOMPARE(TKDouble(value).toQString(decimals), printedThroughTheStream(value, decimals));
        }
    }
}

void tst_TKDouble::printsAmountsAndValuesBesideMidpointsAsTheStreamDid_data()
{
    QTest::addColumn<int>("outputPrecision");
    for (int digits : {16, 20, 29, 30, 31, 40, 60})
        QTest::newRow(qPrintable(QStringLiteral("%1 output digits").arg(digits))) << digits;
}

// Amounts as they are keyed, read and computed (whole units, cents, the
// widest amounts, sums and products of them), and values at and beside the
// midpoints between neighbouring doubles, where the written digits decide
// which double is printed, print as through the library's stream at every
// count of decimals.
void tst_TKDouble::printsAmountsAndValuesBesideMidpointsAsTheStreamDid()
{
    QFETCH(int, outputPrecision);
    NKMath::setOutputPrecision(outputPrecision);
    QList<NTL::RR> values;
    // Above 2^53 = 9007199254740992 doubles are 2 apart, so 9007199254740993 and 9007199254740995
    // lie exactly between two of them.
    for (const char* text : {"-0", "0.00", "7", "-7", "100", "-2500", "0.01", "-0.01", "0.05", "19.99", "-19.99",
                             "12345678901234.56", "-99999999999999.99", "99999999999999.995", "1.005", "2.675",
                             "1.115", "-0.125", "0.045", "1e-30", "-1e-30", "1e30", "-1e30", "1e-15", "1e15",
                             "9007199254740993", "9007199254740995", "-9007199254740993", "0.30000000000000004",
                             "1234.5678", "0.123456789012345678901234567890123"})
        values << NTL::to_RR(text);
    const NTL::RR tenth = NTL::to_RR("0.1");
    values << tenth + NTL::to_RR("0.2") << NTL::to_RR(1) / NTL::to_RR(3) << NTL::to_RR(-2) / NTL::to_RR(3)
           << NTL::to_RR(10) / NTL::to_RR(3) * NTL::to_RR(3) << NTL::to_RR("19.99") * NTL::to_RR(3)
           << NTL::to_RR("0.21") * NTL::to_RR("1234.56");
    // Amounts of many sizes in cents, read as keyed and computed as
    // quotients, and sums of them and products with quantities.
    quint32 state = 12345;
    const auto next = [&state]() {
        // Unsigned arithmetic wraps at 2^32 by definition, which this linear congruential
        // generator relies on.
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after few steps and are dropped; what remains is
        // below 2^24.
        return state >> 8;
    };
    NTL::RR total;
    for (int index = 0; index < 300; ++index) {
        // Signs alternate, and the factors spread the amounts over many sizes. The largest is
        // below 2^24 * 7 * 10^8, about 1.2e16, and fits into 64 bits.
        const qlonglong cents = qlonglong(next()) * (index % 7 + 1) * (index % 2 == 0 ? 1 : -1)
                                * qlonglong(std::pow(10.0, index % 9));
        // The cents are padded to two digits: 1205 gives "12.05", where without padding it would
        // read "12.5".
        const QByteArray text = QByteArray::number(cents / 100) + '.'
                                + QByteArray::number(std::llabs(cents % 100)).rightJustified(2, '0');
        const NTL::RR amount = NTL::to_RR(text.constData());
        // The running sum is itself printed at each step, so values that went through many
        // additions are covered too.
        total += amount;
        values << amount << NTL::to_RR(long(cents)) / NTL::to_RR(100) << total
               << amount * NTL::to_RR(long(index % 9 + 1)) << amount / NTL::to_RR(long(index % 11 + 1));
    }
    // Doubles' midpoints and values just inside and outside them, below and
    // above, at powers of two (where the gap below is half the gap above)
    // and at other doubles.
    for (double nearest : {1.0, 0.1, 12.34, 1024.0, 9007199254740992.0, 123456789012.34, 1e-300, 1e300,
                           -0.5, -19.99}) {
        int exponent = 0;
        // Gives the exponent e with the value between 2^(e-1) and 2^e; for 1.0 it is 1.
        std::frexp(nearest, &exponent);
        // Half the gap above a double is 2^(e-54), and 2^(e-55) is half the gap below a power of
        // two. For 1.0 these are 2^-53 and 2^-54.
        for (int gapBits : {54, 55}) {
            const NTL::RR halfGap = NTL::to_RR(std::ldexp(1.0, exponent - gapBits));
            // The offsets run from 1/256 of the half gap to 2^-90 of it. Beside 1.0 the smallest
            // is about 9e-44, far below the last of 40 written digits, so writing may move such a
            // value onto or across the midpoint.
            for (int offsetBits : {8, 19, 20, 21, 40, 90}) {
                const NTL::RR offset = halfGap * NTL::power2_RR(-offsetBits);
                // The midpoint itself, then one value nearer to the double and one farther away,
                // each applied on both sides of it.
                for (const NTL::RR& beside : {halfGap, halfGap - offset, halfGap + offset})
                    values << nearest + beside << nearest - beside;
            }
        }
    }
    for (const NTL::RR& value : qAsConst(values)) {
        const bool beyondRange = !std::isfinite(streamedDouble(value));
        for (int decimals : {0, 1, 2, 3, 4, 6, 10, 15, 17, 20, 40}) {
            if (beyondRange)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("beyond the range.*0")));
            QCOMPARE(TKDouble(value).toQString(decimals), printedThroughTheStream(value, decimals));
        }
    }
}

// A value printed again, after other values and at other output precisions
// and counts of decimals, prints as the library's stream prints it then:
// values alike in their last bits, in all but their sign or their exponent,
// and the same value at another count of decimals, each print their own.
void tst_TKDouble::printsTheSameAgainAtEachOutputPrecision()
{
    // 1 + 2^-100, and with 2^-30 more: the same last bits of the mantissa.
    const NTL::RR tiny = NTL::power2_RR(-100);
    // As mantissa and exponent this is 2^100 + 1 and -100; the next value has 2^100 + 2^70 + 1
    // with the same exponent. The two differ only above the lowest 62 bits.
    const NTL::RR justAboveOne = NTL::to_RR(1) + tiny;
    const NTL::RR aboveOneByMore = justAboveOne + NTL::power2_RR(-30);
    // Confirms that the two values really are alike in these parts; otherwise the comparisons
    // below would pass without testing the case.
    QCOMPARE(NTL::trunc_long(justAboveOne.mantissa(), 62), NTL::trunc_long(aboveOneByMore.mantissa(), 62));
    QCOMPARE(justAboveOne.exponent(), aboveOneByMore.exponent());
    const QList<NTL::RR> values{justAboveOne,
                                aboveOneByMore,
                                -justAboveOne,
                                justAboveOne * NTL::to_RR(2),
                                NTL::to_RR(1) / NTL::to_RR(3),
                                NTL::to_RR("1234567.891"),
                                NTL::to_RR("0.015")};
    // The second round meets each value again after all others have been printed at all four
    // output precisions.
    for (int round = 0; round < 2; ++round) {
        for (int digits : {OutputPrecision, 10, 2, 60}) {
            NKMath::setOutputPrecision(digits);
            for (const NTL::RR& value : values) {
                // Two decimals come first and last, with other counts between, so a text left from
                // another count would be noticed.
                for (int decimals : {2, 12, 0, 2}) {
                    const QString printed = printedThroughTheStream(value, decimals);
                    QCOMPARE(TKDouble(value).toQString(decimals), printed);
                    // The same call directly repeated must give the same text as the first.
                    QCOMPARE(TKDouble(value).toQString(decimals), printed);
                }
            }
        }
    }
    QCOMPARE(TKDouble(justAboveOne).toQString(12), QStringLiteral("1"));
    // 2^-30 is about 9.31e-10 and shows within twelve decimals, while 2^-100, about 8e-31, does
    // not. The two values must not be taken for each other.
    QCOMPARE(TKDouble(aboveOneByMore).toQString(12), QStringLiteral("1.000000000931"));
}

void tst_TKDouble::failuresGiveZeroAndDoNotEndTheProcess()
{
    const TKDouble zero;

    expectZeroWarning();
    QVERIFY(number("no es un número") == zero);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Division by zero")));
    QVERIFY(number("12.5") / zero == zero);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Division by zero")));
    // Zero divided by zero is treated like any other division by zero: a warning and the result
    // zero.
    QVERIFY(zero / zero == zero);

    expectZeroWarning();
    // A double that is not finite has no counterpart among the numbers and is taken as zero, like
    // an unreadable text.
    QVERIFY(TKDouble(std::numeric_limits<double>::quiet_NaN()) == zero);
    expectZeroWarning();
    QVERIFY(TKDouble(-std::numeric_limits<double>::infinity()) == zero);

    // Far from the number library's exponent limit, results are computed;
    // near it, where the library would end the process, they are refused.
    const TKDouble big(NTL::power2_RR(1L << 57));
    QVERIFY(big + big > big);
    // The exponent of the product is 2^58, still within the range that is computed.
    QVERIFY(big * big > big);
    const TKDouble giant(NTL::power2_RR(1L << 59));
    expectZeroWarning();
    // Here the exponent would be 2^60. The result is refused before the library is asked for it.
    QVERIFY(giant * giant == zero);
    expectZeroWarning();
    // The limit holds downwards too: a quotient near 2^-(2^59) is refused and not passed off as a
    // tiny number.
    QVERIFY(TKDouble(1.0) / giant == zero);

    TKDouble rounded(2.567);
    expectZeroWarning();
    rounded.roundDec(rounded, -1);
    // A negative count of decimals is taken as 0, so 2.567 becomes 3; toQString() treats -2 in the
    // same way.
    QVERIFY(rounded == TKDouble(3.0));
    expectZeroWarning();
    QCOMPARE(number("3.25").toQString(-2), QStringLiteral("3"));
}

void tst_TKDouble::textsBeyondAnyAmountAreRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");

    const QString refused = QStringLiteral("taken as zero");
    QTest::newRow("hundreds of thousands of digits") << QString(300000, QLatin1Char('7')) << refused;
    // The value is an ordinary third. It is refused for its length alone, as is the 1 behind
    // 300000 zeros.
    QTest::newRow("as many decimals") << "0." + QString(300000, QLatin1Char('3')) << refused;
    QTest::newRow("leading zeros") << QString(300000, QLatin1Char('0')) + "1" << refused;
    QTest::newRow("huge exponent") << "1e999999999" << refused;
    QTest::newRow("negative huge exponent") << "-2.5E400" << refused;
    // Has only 401 digits, but the value of 1e400 exceeds what a double can hold.
    QTest::newRow("integer beyond a double") << "1" + QString(400, QLatin1Char('0')) << refused;
    // Slightly above the largest double, 1.7976931348623157e308, which another table expects to be
    // read. The two rows enclose the limit.
    QTest::newRow("just beyond the largest double") << "1.7976931348623159e308" << refused;
}

void tst_TKDouble::textsBeyondAnyAmountAreRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, warning);

    // The time covers all three ways of reading the text, so none of them may work through the
    // digits at more than linear cost.
    QElapsedTimer timer;
    timer.start();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    const TKDouble value(text);
    QVERIFY(value == TKDouble());
    QVERIFY(!TKDouble::isReadable(text));
    QVERIFY(TKDouble::readableOrZero(text) == TKDouble());
    // Reading is linear in the text: far below a second even on a slow machine.
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(value.toQString(2), QStringLiteral("0"));
}

void tst_TKDouble::valuesBeyondTheRangeOfADoubleNeverPrintInf()
{
    // Amounts as large as a double holds still print, with a double's digits.
    const QString largest = QStringLiteral("1") + QString(300, QLatin1Char('0'));
    QVERIFY(TKDouble::isReadable(largest));
    QCOMPARE(TKDouble(largest).toQString(0), QString::number(1e300, 'f', 0));
    // Only the upper end is limited: a value too small for a double is readable and keeps its
    // digits, although it prints as 0.
    QVERIFY(TKDouble::isReadable(QStringLiteral("1e-400")));
    QCOMPARE(number("1e-400").toQString(2), QStringLiteral("0"));

    // Arithmetic may leave the range of a double; such a value prints as
    // zero, with a warning, never as "inf".
    const TKDouble beyond = number("1e300") * number("1e300");
    // The product, about 1e600, is a proper number that can be compared and computed with; only
    // its printed form is zero.
    QVERIFY(beyond > number("1e300"));
    // Tests both signs; the negative value is formed by subtracting from a default number, which
    // is zero.
    for (const TKDouble& value : {beyond, TKDouble() - beyond}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("beyond the range.*0")));
        QCOMPARE(value.toQString(2), QStringLiteral("0"));
    }
}

QTEST_GUILESS_MAIN(tst_TKDouble)
#include "tst_tkdouble.moc"
