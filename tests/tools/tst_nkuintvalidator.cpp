/*
 * Checks a validator for unsigned 64-bit numbers in two ways. A table feeds validates(), which
 * builds a new validator for each row, so that rows cannot influence one another. The last test
 * keeps a single validator while its range and zero setting change, and counts the signals that
 * announce this.
 */
#include "NKUIntValidator.h"

#include <QSignalSpy>
#include <QtTest>

// Lets the state travel through QVariant, which the table's column and QFETCH need.
Q_DECLARE_METATYPE(QValidator::State)

class tst_NKUIntValidator : public QObject
{
    Q_OBJECT

private slots:
    void validates_data();
    void validates();
    void rangeAndZeroCanChange();
};

void tst_NKUIntValidator::validates_data()
{
    QTest::addColumn<quint64>("min");
    QTest::addColumn<quint64>("max");
    QTest::addColumn<bool>("includeZero");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("state");

    const quint64 top = std::numeric_limits<quint64>::max();
    QTest::newRow("empty") << quint64(1) << quint64(65535) << false << "" << QValidator::Acceptable;
    QTest::newRow("zero refused") << quint64(1) << quint64(65535) << false << "0" << QValidator::Invalid;
    QTest::newRow("leading zero refused") << quint64(1) << quint64(65535) << false << "05" << QValidator::Invalid;
    QTest::newRow("top") << quint64(1) << quint64(65535) << false << "65535" << QValidator::Acceptable;
    QTest::newRow("above top") << quint64(1) << quint64(65535) << false << "65536" << QValidator::Invalid;
    QTest::newRow("negative") << quint64(1) << quint64(65535) << false << "-1" << QValidator::Invalid;
    QTest::newRow("letters") << quint64(1) << quint64(65535) << false << "12a" << QValidator::Invalid;
    // 5 lies below 100, but more digits can still lead into the range, as in 500, so the text is
    // unfinished. A number above the top only grows with further digits and is refused at once.
    QTest::newRow("below bottom") << quint64(100) << quint64(999) << false << "5" << QValidator::Intermediate;
    QTest::newRow("bottom") << quint64(100) << quint64(999) << false << "100" << QValidator::Acceptable;
    QTest::newRow("zero included") << quint64(0) << quint64(10) << true << "0" << QValidator::Acceptable;
    QTest::newRow("leading zero read") << quint64(0) << quint64(10) << true << "05" << QValidator::Acceptable;
    // The setting lifts the refusal of the digit 0 but not the lower bound: 0 is still less than
    // 1.
    QTest::newRow("zero included, below bottom") << quint64(1) << quint64(10) << true << "0"
                                                 << QValidator::Intermediate;
    QTest::newRow("largest 64-bit") << quint64(1) << top << false << "18446744073709551615"
                                    << QValidator::Acceptable;
    // One more than 2^64 - 1: wrapped to 64 bits it would be 0, so the overflow itself has to be
    // noticed.
    QTest::newRow("beyond 64 bits") << quint64(1) << top << false << "18446744073709551616" << QValidator::Invalid;
}

void tst_NKUIntValidator::validates()
{
    QFETCH(quint64, min);
    QFETCH(quint64, max);
    QFETCH(bool, includeZero);
    QFETCH(QString, input);
    QFETCH(QValidator::State, state);

    NKUIntValidator validator(min, max);
    validator.setIncludeZero(includeZero);
    int pos = input.size();
    QCOMPARE(validator.validate(input, pos), state);
}

void tst_NKUIntValidator::rangeAndZeroCanChange()
{
    NKUIntValidator validator(1, 255);
    QSignalSpy changed(&validator, &QValidator::changed);
    QString text = QStringLiteral("300");
    int pos = 0;
    QCOMPARE(validator.validate(text, pos), QValidator::Invalid);

    validator.setRange(0, 999);
    QCOMPARE(validator.min(), quint64(0));
    QCOMPARE(validator.max(), quint64(999));
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);

    text = QStringLiteral("0");
    // A lower bound of 0 does not admit zero by itself; setIncludeZero() must be called too.
    QCOMPARE(validator.validate(text, pos), QValidator::Invalid);
    validator.setIncludeZero(true);
    QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
    // One signal comes from setRange() and one from setIncludeZero(); validate() sends none.
    QCOMPARE(changed.count(), 2);
}

QTEST_GUILESS_MAIN(tst_NKUIntValidator)
#include "tst_nkuintvalidator.moc"
