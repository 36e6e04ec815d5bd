/*
 * Tests that NKDateDifference counts calendar months between two dates, leaving the day of the
 * month out. The total comes from totMonths, and year and month split that same total into whole
 * years and a remainder. An invalid date gives zeros and a warning.
 */
#include "NKDateDifference.h"

#include <QtTest>

class tst_NKDateDifference : public QObject
{
    Q_OBJECT

private slots:
    void countsCalendarMonths_data();
    void countsCalendarMonths();
    void invalidDateGivesNoDifference();
};

void tst_NKDateDifference::countsCalendarMonths_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("totalMonths");
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("months");

    // One day apart, but January to February counts as a month.
    QTest::newRow("days ignored") << QDate(2021, 1, 31) << QDate(2021, 2, 1) << 1 << 0 << 1;
    // Two years less two months: 24 - 2 = 22, which splits into 1 year and 10 months.
    QTest::newRow("years and months") << QDate(2020, 3, 15) << QDate(2022, 1, 10) << 22 << 1 << 10;
    // Backwards, both parts are negative: -13 is -1 year and -1 month.
    QTest::newRow("backwards") << QDate(2022, 5, 1) << QDate(2021, 4, 1) << -13 << -1 << -1;
    QTest::newRow("same month") << QDate(2023, 6, 1) << QDate(2023, 6, 30) << 0 << 0 << 0;
    QTest::newRow("whole years") << QDate(2000, 2, 29) << QDate(2024, 2, 1) << 288 << 24 << 0;
}

void tst_NKDateDifference::countsCalendarMonths()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, totalMonths);
    QFETCH(int, years);
    QFETCH(int, months);

    const NKDateDifference difference(from, to);
    QCOMPARE(difference.totMonths(), totalMonths);
    QCOMPARE(difference.year(), years);
    QCOMPARE(difference.month(), months);
}

void tst_NKDateDifference::invalidDateGivesNoDifference()
{
    // Announced before the constructor runs; the test also fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("taken as zero")));
    const NKDateDifference difference(QDate(), QDate(2024, 5, 1));
    QCOMPARE(difference.totMonths(), 0);
    QCOMPARE(difference.year(), 0);
    QCOMPARE(difference.month(), 0);
}

QTEST_GUILESS_MAIN(tst_NKDateDifference)
#include "tst_nkdatedifference.moc"
