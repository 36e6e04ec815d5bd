#include "NKEntryAmounts.h"
#include "NKStockEntry.h"

#include <QtTest>

namespace {

QStringList texts(const QList<NKAccountEntryGenerator::Line>& lines)
{
    QStringList result;
    for (const NKAccountEntryGenerator::Line& line : lines)
        result << QStringLiteral("%1|%2|%3").arg(line.account, line.debit, line.credit);
    return result;
}

} // namespace

// The lines of a stock document's entry: which side each account takes,
// the transit line of a transfer's expenses, and totals that balance at the
// configured decimals whatever the amounts round to.
class tst_NKStockEntry : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
};

void tst_NKStockEntry::lines_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("expenses");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("expected");
    const QStringList ingress{"W|32.5|0", "C|0|32.5"};
    QTest::newRow("ingress: warehouse debit, concept credit")
        << int(NKStockEntry::Ingress) << "32.5" << "0" << 2 << ingress;
    QTest::newRow("ingress keeps its expenses in the total")
        << int(NKStockEntry::Ingress) << "32.5" << "2" << 2 << ingress;
    QTest::newRow("egress: warehouse credit, concept debit")
        << int(NKStockEntry::Outgoing) << "6.666" << "0" << 2 << QStringList{"W|0|6.67", "C|6.67|0"};
    // The warehouse takes the rounded total less the rounded expenses:
    // 11.044 - 0.156 rounded would give 10.89, and the credits 11.05
    // against a debit of 11.04.
    QTest::newRow("transfer with expenses: transit line on top")
        << int(NKStockEntry::Outgoing) << "11.044" << "0.156" << 2
        << QStringList{"T|0|0.16", "W|0|10.88", "C|11.04|0"};
    QTest::newRow("configured four decimals")
        << int(NKStockEntry::Outgoing) << "100.12345" << "33.33333" << 4
        << QStringList{"T|0|33.3333", "W|0|66.7902", "C|100.1235|0"};
}

void tst_NKStockEntry::lines()
{
    QFETCH(int, direction);
    QFETCH(QString, total);
    QFETCH(QString, expenses);
    QFETCH(int, decimals);
    QFETCH(QStringList, expected);
    const NKStockEntry::Accounts accounts{"W", "C", "T"};
    const QList<NKAccountEntryGenerator::Line> lines =
        NKStockEntry::lines(NKStockEntry::Direction(direction), accounts, total, expenses, decimals);
    QCOMPARE(texts(lines), expected);
    QString debit = "0";
    QString credit = "0";
    for (const NKAccountEntryGenerator::Line& line : lines) {
        debit = NKEntryAmounts::sum(debit, line.debit, decimals);
        credit = NKEntryAmounts::sum(credit, line.credit, decimals);
    }
    QCOMPARE(debit, credit);
}

QTEST_GUILESS_MAIN(tst_NKStockEntry)
#include "tst_nkstockentry.moc"
