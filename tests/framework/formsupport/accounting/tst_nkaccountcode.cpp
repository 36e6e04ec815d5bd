#include "NKAccountCode.h"

#include <QtTest>

// Account codes read against a structure of levels: the format as stored,
// the levels as the structure answers them, the range of codes, proper
// accounts and the codes of an account's parents.
class tst_NKAccountCode : public QObject
{
    Q_OBJECT

private slots:
    void levelsOfAFormat_data();
    void levelsOfAFormat();
    void levelDigitsKeepThePartsAsWritten();
    void levelsOfAMapFollowTheLevelNumber();
    void rangeOfCodes_data();
    void rangeOfCodes();
    void properAccounts_data();
    void properAccounts();
    void codesOfTheLevels_data();
    void codesOfTheLevels();
};

void tst_NKAccountCode::levelsOfAFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<int>("total");
    QTest::newRow("four levels") << "1.1.2.3" << QList<int>{1, 1, 2, 3} << 7;
    QTest::newRow("one level") << "4" << QList<int>{4} << 4;
    QTest::newRow("no structure") << "" << QList<int>{} << 0;
    // An empty part keeps its place as a level of 0 digits, so the level after it is still the
    // third; the total is 1 + 0 + 2 = 3.
    QTest::newRow("empty part") << "1..2" << QList<int>{1, 0, 2} << 3;
    QTest::newRow("sixteen digits") << "4.4.4.4" << QList<int>{4, 4, 4, 4} << 16;
}

void tst_NKAccountCode::levelsOfAFormat()
{
    QFETCH(QString, format);
    QFETCH(QList<int>, levels);
    QCOMPARE(NKAccountCode::levelsOfFormat(format), levels);
    QTEST(NKAccountCode::totalDigits(levels), "total");
}

void tst_NKAccountCode::levelDigitsKeepThePartsAsWritten()
{
    const QVariantMap expected{{"0", "1"}, {"1", "1"}, {"2", "2"}, {"3", "3"}};
    QCOMPARE(NKAccountCode::levelDigitsOfFormat("1.1.2.3"), expected);
    // The map keeps the empty part as empty text, where levelsOfFormat turns the same part into 0.
    QCOMPARE(NKAccountCode::levelDigitsOfFormat("1..2").value("1"), QVariant(QString()));
    QVERIFY(NKAccountCode::levelDigitsOfFormat(QString()).isEmpty());
}

void tst_NKAccountCode::levelsOfAMapFollowTheLevelNumber()
{
    // Eleven levels: as text "10" sorts before "2"; the levels do not.
    QVariantMap levelDigits;
    // Level 10 alone has 5 digits: read in the map's own key order ("0", "1", "10", "2"), the 5
    // would land at index 2 and the last level would have 1.
    for (int level = 0; level < 11; ++level)
        levelDigits.insert(QString::number(level), QString::number(level == 10 ? 5 : 1));
    const QList<int> levels = NKAccountCode::levelsOfMap(levelDigits);
    QCOMPARE(levels.size(), 11);
    QCOMPARE(levels.last(), 5);
    QCOMPARE(levels.at(2), 1);
}

void tst_NKAccountCode::rangeOfCodes_data()
{
    QTest::addColumn<int>("digits");
    // QTEST reads a column with the type of the tested expression, so both bounds must be quint64,
    // as must the values streamed into the rows.
    QTest::addColumn<quint64>("lowest");
    QTest::addColumn<quint64>("highest");
    QTest::newRow("1.1.1") << 3 << quint64(100) << quint64(999);
    QTest::newRow("seven digits") << 7 << quint64(1000000) << quint64(9999999);
    QTest::newRow("sixteen digits") << 16 << quint64(1000000000000000ULL) << quint64(9999999999999999ULL);
    QTest::newRow("one digit") << 1 << quint64(1) << quint64(9);
    // No structure: no code at all, rather than a power that wraps.
    QTest::newRow("no digits") << 0 << quint64(0) << quint64(0);
    // The highest code of 20 digits, 10^20 - 1, is beyond a quint64, which ends near 1.8 * 10^19.
    QTest::newRow("too many") << 20 << quint64(0) << quint64(0);
}

void tst_NKAccountCode::rangeOfCodes()
{
    QFETCH(int, digits);
    QTEST(NKAccountCode::lowestCode(digits), "lowest");
    QTEST(NKAccountCode::highestCode(digits), "highest");
}

void tst_NKAccountCode::properAccounts_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("proper");
    QTest::newRow("111") << "1.1.1" << "111" << true;
    QTest::newRow("110") << "1.1.1" << "110" << false;
    QTest::newRow("101") << "1.1.1" << "101" << false;
    QTest::newRow("11") << "1.1.1" << "11" << false;
    QTest::newRow("1111") << "1.1.1" << "1111" << false;
    // Split as 1, 1, 01 and 001: a segment may hold zeros as long as it is not zero as a whole. In
    // the next row the third segment is 00.
    QTest::newRow("segment of two") << "1.1.2.3" << "1101001" << true;
    QTest::newRow("zero segment of two") << "1.1.2.3" << "1100001" << false;
    // The length matches the 3 digits and neither 1 nor 01 is zero, so the level of no digits is
    // what refuses the code.
    QTest::newRow("level of no digits") << "1..2" << "101" << false;
    QTest::newRow("no structure") << "" << "" << false;
}

void tst_NKAccountCode::properAccounts()
{
    QFETCH(QString, format);
    QFETCH(QString, code);
    QTEST(NKAccountCode::isProper(code, NKAccountCode::levelsOfFormat(format)), "proper");
}

void tst_NKAccountCode::codesOfTheLevels_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("codes");
    // Each level keeps the code's digits up to its own end and fills the rest with zeros, so the
    // parents are as long as the code and the last entry is the code itself.
    QTest::newRow("111") << "1.1.1" << "111" << QStringList{"100", "110", "111"};
    QTest::newRow("1.1.2") << "1.1.2" << "1101" << QStringList{"1000", "1100", "1101"};
    QTest::newRow("short code") << "1.1.1" << "11" << QStringList{};
    QTest::newRow("no structure") << "" << "1" << QStringList{};
}

void tst_NKAccountCode::codesOfTheLevels()
{
    QFETCH(QString, format);
    QFETCH(QString, code);
    QTEST(NKAccountCode::levelCodes(code, NKAccountCode::levelsOfFormat(format)), "codes");
}

QTEST_GUILESS_MAIN(tst_NKAccountCode)
#include "tst_nkaccountcode.moc"
