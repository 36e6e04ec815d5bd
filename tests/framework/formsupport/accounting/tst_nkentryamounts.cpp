/*
 * Hands amounts written as text to the static functions of NKEntryAmounts and checks the verdicts
 * and texts they return. Three slots run over tables of rows; the one on shares first builds its
 * total with sum and then asks sharesComplete about it. The last slot compares SQL expressions as
 * text, without running them.
 */
#include "NKEntryAmounts.h"

#include <QDate>
#include <QtTest>

// The rules of an entry's amounts: wrong lines, balanced totals at the
// configured decimals, complete cost-centre shares and the entry's number.
class tst_NKEntryAmounts : public QObject
{
    Q_OBJECT

private slots:
    void wrongLines_data();
    void wrongLines();
    void balancedTotals_data();
    void balancedTotals();
    void completeShares_data();
    void completeShares();
    void numberOfANewEntry();
};

void tst_NKEntryAmounts::wrongLines_data()
{
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<bool>("wrong");
    QTest::newRow("both sides") << "10" << "5" << true;
    // Zero is judged by value, so "0.00" counts as nothing just as "0" does.
    QTest::newRow("both zero") << "0" << "0.00" << true;
    QTest::newRow("debit") << "10" << "0" << false;
    QTest::newRow("credit") << "0" << "0.01" << false;
}

void tst_NKEntryAmounts::wrongLines()
{
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(bool, wrong);
    QCOMPARE(NKEntryAmounts::lineIsWrong(debit, credit), wrong);
}

void tst_NKEntryAmounts::balancedTotals_data()
{
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("balanced");
    QTest::newRow("equal") << "100" << "100.00" << 2 << true;
    // The 0.003 between the totals vanishes at 2 decimals and remains at 3, so the decimals alone
    // change the verdict on this pair.
    QTest::newRow("same at 2 decimals") << "100.004" << "100.001" << 2 << true;
    QTest::newRow("apart at 3 decimals") << "100.004" << "100.001" << 3 << false;
    QTest::newRow("a cent apart") << "100" << "99.99" << 2 << false;
}

void tst_NKEntryAmounts::balancedTotals()
{
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(int, decimals);
    QFETCH(bool, balanced);
    QCOMPARE(NKEntryAmounts::balanced(debit, credit, decimals), balanced);
    // Swapping the sides must not change the verdict: an excess of credit unbalances an entry as
    // much as an excess of debit.
    QCOMPARE(NKEntryAmounts::balanced(credit, debit, decimals), balanced);
}

void tst_NKEntryAmounts::completeShares_data()
{
    QTest::addColumn<QStringList>("shares");
    QTest::addColumn<bool>("complete");
    QTest::newRow("thirds") << QStringList{"33.33", "33.33", "33.34"} << true;
    QTest::newRow("60 and 40") << QStringList{"60", "40"} << true;
    // 50 + 49.6 is 99.6, which rounds to a whole 100; the 99.4 of the next row rounds to 99 and is
    // incomplete.
    QTest::newRow("99.6 reads 100") << QStringList{"50", "49.6"} << true;
    QTest::newRow("99.4") << QStringList{"50", "49.4"} << false;
    QTest::newRow("nothing") << QStringList{"0.00", "0.00"} << false;
}

void tst_NKEntryAmounts::completeShares()
{
    QFETCH(QStringList, shares);
    QFETCH(bool, complete);
    QString total = QStringLiteral("0");
    // Adding at 10 decimals keeps the shares' own decimals, so 49.6 reaches sharesComplete
    // unrounded.
    for (const QString& share : shares)
        total = NKEntryAmounts::sum(total, share, 10);
    QCOMPARE(NKEntryAmounts::sharesComplete(total), complete);
    QVERIFY(!NKEntryAmounts::shareCounts("0.00"));
    QVERIFY(NKEntryAmounts::shareCounts("0.01"));
}

void tst_NKEntryAmounts::numberOfANewEntry()
{
    // Adding 10000000 and keeping the 7 rightmost digits pads the number with zeros: 42 becomes
    // 10000042, then 0000042, after the year 2021 and the month 03. The inner parentheses let a
    // whole subquery stand in the number's place, as in the next check.
    QCOMPARE(NKEntryAmounts::numberExpression(QDate(2021, 3, 5), "42"),
             QStringLiteral("CONCAT('2021','03', RIGHT(10000000 + ( 42 ), 7))"));
    QCOMPARE(NKEntryAmounts::numberExpression(QDate(2021, 11, 5), "(SELECT 1)"),
             QStringLiteral("CONCAT('2021','11', RIGHT(10000000 + ( (SELECT 1) ), 7))"));
    QCOMPARE(NKEntryAmounts::difference("100", "99.99", 2), QStringLiteral("0.01"));
}

QTEST_MAIN(tst_NKEntryAmounts)
#include "tst_nkentryamounts.moc"
