/*
 * Runs a table of typed texts through NKDecimalText and compares three answers for each: whether
 * the text is a number, its canonical form and its value, the last two at three decimals.
 */
#include "NKDecimalText.h"
#include "TKDouble.h"

#include <QtTest>

// Numbers that may enter a server expression: one decimal number and
// nothing else, written back in plain decimals.
class tst_NKDecimalText : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
};

void tst_NKDecimalText::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<QString>("value");
    QTest::newRow("whole") << "12" << "12" << "12";
    QTest::newRow("spaces around") << " 2.50 " << "2.5" << "2.5";
    QTest::newRow("exponent") << "1.5e3" << "1500" << "1500";
    QTest::newRow("negative") << "-0.25" << "-0.25" << "-0.25";
    // Rounded at the third decimal, not cut: 1.23456 gives 1.235, where cutting would give 1.234.
    QTest::newRow("more decimals than kept") << "1.23456" << "1.235" << "1.235";
    QTest::newRow("an expression") << "2 - fldCost" << "" << "0";
    QTest::newRow("a closing quote") << "1'); DELETE" << "" << "0";
    QTest::newRow("blank") << "" << "" << "0";
}

void tst_NKDecimalText::numbers()
{
    QFETCH(QString, text);
    QFETCH(QString, canonical);
    QFETCH(QString, value);
    // An empty canonical text marks a row as no number, so "2 - fldCost" must give false here and
    // a value of 0 below.
    QCOMPARE(NKDecimalText::isNumber(text), !canonical.isEmpty());
    QCOMPARE(NKDecimalText::canonical(text, 3), canonical);
    QCOMPARE(NKDecimalText::value(text).toQString(3), value);
}

QTEST_GUILESS_MAIN(tst_NKDecimalText)
#include "tst_nkdecimaltext.moc"
