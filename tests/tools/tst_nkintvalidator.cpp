/*
 * Tests of NKIntValidator, which judges whole numbers by two bounds that can be changed later.
 * Both bounds belong to the range. A number outside it is Intermediate on either side, whereas
 * text that is no whole number, or does not fit in 64 bits, is Invalid.
 */
#include "NKIntValidator.h"

#include <QtTest>

Q_DECLARE_METATYPE(QValidator::State)

class tst_NKIntValidator : public QObject
{
    Q_OBJECT

private slots:
    void validates_data();
    void validates();
    void rangeCanChange();
};

void tst_NKIntValidator::validates_data()
{
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("state");

    // Empty text is accepted outright, without regard to the range.
    QTest::newRow("empty") << qint64(-128) << qint64(127) << "" << QValidator::Acceptable;
    QTest::newRow("lone minus") << qint64(-128) << qint64(127) << "-" << QValidator::Intermediate;
    QTest::newRow("bottom") << qint64(-128) << qint64(127) << "-128" << QValidator::Acceptable;
    QTest::newRow("below bottom") << qint64(-128) << qint64(127) << "-129" << QValidator::Intermediate;
    QTest::newRow("top") << qint64(-128) << qint64(127) << "127" << QValidator::Acceptable;
    // One above the top is not Invalid, so a line edit lets it be typed but does not count it as
    // acceptable input.
    QTest::newRow("above top") << qint64(-128) << qint64(127) << "128" << QValidator::Intermediate;
    QTest::newRow("not a number") << qint64(-128) << qint64(127) << "1x" << QValidator::Invalid;
    QTest::newRow("point") << qint64(-128) << qint64(127) << "1.5" << QValidator::Invalid;
    // This is 2^63, one more than a qint64 holds, so it is Invalid where 128 was Intermediate.
    QTest::newRow("beyond 64 bits") << qint64(-128) << qint64(127) << "9223372036854775808"
                                    << QValidator::Invalid;
}

void tst_NKIntValidator::validates()
{
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(QString, input);
    QFETCH(QValidator::State, state);

    const NKIntValidator validator(min, max);
    int pos = input.size();
    QCOMPARE(validator.validate(input, pos), state);
}

void tst_NKIntValidator::rangeCanChange()
{
    NKIntValidator validator(-10, 10);
    QString text = QStringLiteral("-50");
    int pos = 0;
    QCOMPARE(validator.validate(text, pos), QValidator::Intermediate);
    // The same text is judged again: -50 was below -10 and now lies within -100..0.
    validator.setRange(-100, 0);
    QCOMPARE(validator.min(), qint64(-100));
    QCOMPARE(validator.max(), qint64(0));
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
}

QTEST_GUILESS_MAIN(tst_NKIntValidator)
#include "tst_nkintvalidator.moc"
