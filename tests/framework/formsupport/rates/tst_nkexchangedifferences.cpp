#include "NKExchangeDifferences.h"

#include <QtTest>

// The exchange differences per account and the entry that books them: the
// side a line booked decides the sign, the running sum is rounded at every
// addition, and the entry balances on the exchange-difference account.
class tst_NKExchangeDifferences : public QObject
{
    Q_OBJECT

private slots:
    void differencesPerAccount_data();
    void differencesPerAccount();
    void entryLines_data();
    void entryLines();
};

namespace {

// "account|revalued|debit|credit" per answer line.
NKExchangeDifferences gathered(const QStringList& lines, int decimals)
{
    NKExchangeDifferences differences(decimals);
    for (const QString& line : lines) {
        const QStringList values = line.split('|');
        differences.add(values.at(0), values.at(1), values.at(2), values.at(3));
    }
    return differences;
}

// "account|debit|credit" per entry line, in the order they are given.
QStringList texts(const QList<NKAccountEntryGenerator::Line>& lines)
{
    QStringList result;
    for (const auto& line : lines)
        result << line.account + '|' + line.debit + '|' + line.credit;
    return result;
}

} // namespace

void tst_NKExchangeDifferences::differencesPerAccount_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("difference");
    QTest::newRow("debit: revalued less debit") << QStringList{"113|700|689.5|0"} << 2 << "113" << "10.5";
    QTest::newRow("credit: credit less revalued") << QStringList{"211|1400|0|1396"} << 2 << "211" << "-4";
    // Equal sides are read as a credit.
    QTest::newRow("debit equal to credit") << QStringList{"111|5|3|3"} << 2 << "111" << "-2";
    QTest::newRow("two documents on one account")
        << QStringList{"113|700|689.5|0", "113|210|200|0"} << 2 << "113" << "20.5";
    // Rounded after each addition: 0.004 + 0.004 gives 0, not 0.01.
    QTest::newRow("rounded at every addition")
        << QStringList{"113|10.004|10|0", "113|10.004|10|0"} << 2 << "113" << "0";
    QTest::newRow("more decimals") << QStringList{"113|10.004|10|0", "113|10.004|10|0"} << 3 << "113"
                                   << "0.008";
}

void tst_NKExchangeDifferences::differencesPerAccount()
{
    QFETCH(QStringList, lines);
    QFETCH(int, decimals);
    QFETCH(QString, account);
    QFETCH(QString, difference);
    const QMap<QString, QString> values = gathered(lines, decimals).values();
    QCOMPARE(values.keys(), QStringList{account});
    QCOMPARE(values.value(account), difference);
}

void tst_NKExchangeDifferences::entryLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("entry");
    // Put on top of each other: from the top the exchange account credit
    // 6.5, B credit 4, A debit 10.5.
    QTest::newRow("A +10.5 and B -4") << QStringList{"A|700|689.5|0", "B|1400|0|1396"}
                                      << QStringList{"A|10.5|", "B||4", "X||6.5"};
    QTest::newRow("A -3") << QStringList{"A|97|100|0"} << QStringList{"A||3", "X|3|"};
    QTest::newRow("a zero sum") << QStringList{"A|105|100|0", "B|100|0|95"} << QStringList{"A|5|", "B||5"};
    QTest::newRow("a zero difference") << QStringList{"A|100|100|0", "B|1400|0|1396"}
                                       << QStringList{"B||4", "X|4|"};
    QTest::newRow("nothing") << QStringList() << QStringList();
}

void tst_NKExchangeDifferences::entryLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, entry);
    QCOMPARE(texts(gathered(lines, 2).lines("X")), entry);
}

QTEST_MAIN(tst_NKExchangeDifferences)
#include "tst_nkexchangedifferences.moc"
