/*
 * Tests of NKMath: its precision settings and uexp, an integer power that wraps modulo 2^64. The
 * global and output precisions are static, shared by the whole program, and constructing an NKMath
 * resets them. Tests that depend on a precision therefore set it themselves.
 */
#include "NKMath.h"
#include "TKDouble.h"

#include <QtTest>

class tst_NKMath : public QObject
{
    Q_OBJECT

private slots:
    void constructorSetsTheLibraryDefaults();
    void precisionsHaveAFloor();
    void outputPrecisionGovernsPrintedDigits();
    void uexpWrapsModulo2To64_data();
    void uexpWrapsModulo2To64();
    void uexpOfAHugeExponentIsImmediate();
};

void tst_NKMath::constructorSetsTheLibraryDefaults()
{
    // Values other than the defaults, so that the constructor has something to reset.
    NKMath::setGlobalPrecision(300);
    NKMath::setOutputPrecision(5);
    NKMath math;
    QCOMPARE(NKMath::globalPrecision(), 150);
    QCOMPARE(NKMath::outputPrecision(), 30);
}

void tst_NKMath::precisionsHaveAFloor()
{
    // Too small a value is raised to the floor, 53 here and 1 for the output; 200 is above it and
    // stays.
    NKMath::setGlobalPrecision(10);
    QCOMPARE(NKMath::globalPrecision(), 53);
    NKMath::setOutputPrecision(0);
    QCOMPARE(NKMath::outputPrecision(), 1);
    NKMath::setGlobalPrecision(200);
    QCOMPARE(NKMath::globalPrecision(), 200);
}

void tst_NKMath::outputPrecisionGovernsPrintedDigits()
{
    NKMath::setGlobalPrecision(150);
    const TKDouble value(QStringLiteral("98765.4321"));
    NKMath::setOutputPrecision(3);
    // Three significant digits win over the argument 4, and 98765.4321 rounds to 98800.
    QCOMPARE(value.toQString(4), QStringLiteral("98800"));
    NKMath::setOutputPrecision(40);
    QCOMPARE(value.toQString(4), QStringLiteral("98765.4321"));
}

void tst_NKMath::uexpWrapsModulo2To64_data()
{
    QTest::addColumn<quint64>("base");
    QTest::addColumn<quint64>("exponent");
    QTest::addColumn<quint64>("power");

    QTest::newRow("exponent 0") << quint64(10) << quint64(0) << quint64(1);
    QTest::newRow("zero to the 0") << quint64(0) << quint64(0) << quint64(1);
    QTest::newRow("exponent 1") << quint64(7) << quint64(1) << quint64(7);
    QTest::newRow("largest power of ten") << quint64(10) << quint64(19) << quint64(10000000000000000000ULL);
    // 10^20 less five times 2^64 leaves this remainder.
    QTest::newRow("ten to the 20 wraps") << quint64(10) << quint64(20) << quint64(7766279631452241920ULL);
    QTest::newRow("two to the 64 wraps to 0") << quint64(2) << quint64(64) << quint64(0);
    QTest::newRow("three to the 40") << quint64(3) << quint64(40) << quint64(12157665459056928801ULL);
}

void tst_NKMath::uexpWrapsModulo2To64()
{
    QFETCH(quint64, base);
    QFETCH(quint64, exponent);
    QFETCH(quint64, power);
    QCOMPARE(NKMath::uexp(base, exponent), power);

    // Plain multiplication in quint64 wraps the same way and checks the table as well; it suits
    // the small exponents used here.
    quint64 repeated = 1;
    for (quint64 i = 0; i < exponent; ++i)
        repeated *= base;
    QCOMPARE(NKMath::uexp(base, exponent), repeated);
}

void tst_NKMath::uexpOfAHugeExponentIsImmediate()
{
    // 3^(2^64 - 1) = 3^(2^63) * 3^(2^63 - 1), and an odd base stays odd.
    const quint64 half = quint64(1) << 63;
    // The exponent is 2^64 - 1. One multiplication per unit would not finish in any useful time.
    const quint64 power = NKMath::uexp(3, ~quint64(0));
    QCOMPARE(power, NKMath::uexp(3, half) * NKMath::uexp(3, half - 1));
    QCOMPARE(power & 1, quint64(1));
}

QTEST_GUILESS_MAIN(tst_NKMath)
#include "tst_nkmath.moc"
