/*
 * Tests of NKDoubleValidator, which judges decimal text by two whole bounds and a number of
 * decimals. A text in range is Acceptable, one that more typing could complete is Intermediate,
 * and one beyond rescue is Invalid. The table covers these verdicts with one validator per row;
 * the last test changes the bounds of a single validator several times. validate may rewrite its
 * input, turning an accepted comma into a point.
 */
#include "NKDoubleValidator.h"
#include "NKMath.h"

#include <QtTest>

// Lets the state travel through a test data column, which needs a type known to QMetaType.
Q_DECLARE_METATYPE(QValidator::State)

class tst_NKDoubleValidator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void validates_data();
    void validates();
    void rangeChangesButNotTheDecimals();
};

void tst_NKDoubleValidator::initTestCase()
{
    // Runs once before the other tests, so the validators work under a known precision and not
    // under whatever was in force.
    NKMath::setGlobalPrecision(150);
}

void tst_NKDoubleValidator::validates_data()
{
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<uint>("decimals");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("state");

    QTest::newRow("empty") << qint64(0) << qint64(100) << 2u << "" << QValidator::Intermediate;
    QTest::newRow("two decimals") << qint64(0) << qint64(100) << 2u << "12.34" << QValidator::Acceptable;
    // A third decimal cannot be mended by typing on, so it is Invalid and not Intermediate.
    QTest::newRow("three decimals") << qint64(0) << qint64(100) << 2u << "12.345" << QValidator::Invalid;
    QTest::newRow("top with decimals") << qint64(0) << qint64(100) << 2u << "100.00" << QValidator::Acceptable;
    QTest::newRow("just above top") << qint64(0) << qint64(100) << 2u << "100.01" << QValidator::Invalid;
    QTest::newRow("below a zero bottom") << qint64(0) << qint64(100) << 2u << "-1" << QValidator::Invalid;
    QTest::newRow("point being typed") << qint64(0) << qint64(100) << 2u << "12." << QValidator::Intermediate;
    // A comma serves as decimal separator, but a text has room for one separator of either kind.
    QTest::newRow("comma") << qint64(0) << qint64(100) << 2u << "12,5" << QValidator::Acceptable;
    QTest::newRow("comma being typed") << qint64(0) << qint64(100) << 2u << "12," << QValidator::Intermediate;
    QTest::newRow("two separators") << qint64(0) << qint64(100) << 2u << "1.2,5" << QValidator::Invalid;
    // A minus alone is worth waiting for when the bottom is negative; from zero up no number could
    // follow it.
    QTest::newRow("lone minus") << qint64(-100) << qint64(100) << 2u << "-" << QValidator::Intermediate;
    QTest::newRow("lone minus from zero up") << qint64(0) << qint64(100) << 2u << "-" << QValidator::Invalid;
    QTest::newRow("negative in range") << qint64(-100) << qint64(100) << 2u << "-99.99" << QValidator::Acceptable;

    QTest::newRow("0 decimals, whole number") << qint64(0) << qint64(100) << 0u << "12" << QValidator::Acceptable;
    // Without decimals even the separator is refused, as nothing may come after it.
    QTest::newRow("0 decimals, point") << qint64(0) << qint64(100) << 0u << "12." << QValidator::Invalid;
    QTest::newRow("0 decimals, fraction") << qint64(0) << qint64(100) << 0u << "12.5" << QValidator::Invalid;
    QTest::newRow("0 decimals, empty") << qint64(0) << qint64(100) << 0u << "" << QValidator::Intermediate;

    // 5 is below 10, but a further digit can make it 50. 500 is above 100, and more digits would
    // only take it further away.
    QTest::newRow("first digit below a positive bottom") << qint64(10) << qint64(100) << 2u << "5"
                                                         << QValidator::Intermediate;
    QTest::newRow("then in range") << qint64(10) << qint64(100) << 2u << "50" << QValidator::Acceptable;
    QTest::newRow("then above top") << qint64(10) << qint64(100) << 2u << "500" << QValidator::Invalid;
    // With its minus the number cannot climb to a positive bottom, however many digits follow.
    QTest::newRow("negative below a positive bottom") << qint64(10) << qint64(100) << 2u << "-5"
                                                      << QValidator::Invalid;
    // The mirror case: -5 is above the top of -10, and another digit can bring it down to -50. A
    // positive 5 has no such way.
    QTest::newRow("above a negative top") << qint64(-100) << qint64(-10) << 1u << "-5" << QValidator::Intermediate;
    QTest::newRow("then in the negative range") << qint64(-100) << qint64(-10) << 1u << "-50.5"
                                                << QValidator::Acceptable;
    QTest::newRow("positive above a negative top") << qint64(-100) << qint64(-10) << 1u << "5"
                                                   << QValidator::Invalid;

    // A pasted text longer than any amount is refused at once, whatever
    // value its digits would have.
    QTest::newRow("hundreds of thousands of leading zeros")
        << qint64(0) << qint64(100) << 2u << QString(300000, QLatin1Char('0')) + "1"
        << QValidator::Invalid;
}

void tst_NKDoubleValidator::validates()
{
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(uint, decimals);
    QFETCH(QString, input);
    QFETCH(QValidator::State, state);

    const NKDoubleValidator validator(min, max, decimals);
    // validate takes both arguments by reference, so the fetched text is a copy it may change. The
    // cursor stands at the end, as after typing.
    int pos = input.size();
    QCOMPARE(validator.validate(input, pos), state);
    // A comma it takes is a point from then on.
    if (state != QValidator::Invalid)
        QVERIFY(!input.contains(QLatin1Char(',')));
}

void tst_NKDoubleValidator::rangeChangesButNotTheDecimals()
{
    NKDoubleValidator validator(0, 100, 2);
    // Two bounds are passed and no decimals, so the 2 from the constructor must stay in force.
    validator.setRange(-500, 500);
    QCOMPARE(validator.min(), qint64(-500));
    QCOMPARE(validator.max(), qint64(500));
    QCOMPARE(validator.decimals(), 2u);
    QString text = QStringLiteral("-250.25");
    int pos = 0;
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
    // Within -500..500, but refused for its third decimal.
    text = QStringLiteral("-250.255");
    QCOMPARE(validator.validate(text, pos), QValidator::Invalid);
    // Above the first top of 100, so accepting it shows that the new bounds are used.
    text = QStringLiteral("400");
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
    // Narrowed again, it judges by the new bounds.
    validator.setRange(10, 20);
    text = QStringLiteral("400");
    QCOMPARE(validator.validate(text, pos), QValidator::Invalid);
    // Digits added after the 5 would give 50 or more, above 20, yet the verdict is Intermediate:
    // being below a positive bottom is enough. A 1 typed in front would still make 15.
    text = QStringLiteral("5");
    QCOMPARE(validator.validate(text, pos), QValidator::Intermediate);
}

QTEST_GUILESS_MAIN(tst_NKDoubleValidator)
#include "tst_nkdoublevalidator.moc"
