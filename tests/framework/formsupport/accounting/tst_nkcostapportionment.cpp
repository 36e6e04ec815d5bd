#include "NKCostApportionment.h"

#include <QtTest>

using Line = NKCostApportionment::Line;
using Amounts = QMap<QString, QString>;
Q_DECLARE_METATYPE(QList<NKCostApportionment::Line>)

namespace {

// A line of that quantity, unit cost, weight and volume.
Line line(const QString& quantity, const QString& unitCost, const QString& weight = "0",
          const QString& volume = "0", const QString& item = "Item")
{
    return Line{item, quantity, weight, volume, unitCost, QString()};
}

// A line counted in minimum units, coefficient of them to a purchase unit.
Line unitLine(const QString& quantity, const QString& unitCost, const QString& weight, const QString& coefficient)
{
    return Line{QStringLiteral("Item"), quantity, weight, QStringLiteral("0"), unitCost, coefficient};
}

} // namespace

// The spread of a transfer's expenses over its lines: by value, weight and
// volume, the last line taking what is left of each amount, amounts that
// are not positive left out, and totals of zero that stop the spread.
class tst_NKCostApportionment : public QObject
{
    Q_OBJECT

private slots:
    void shares_data();
    void shares();
    void zeroTotalsStopTheSpread_data();
    void zeroTotalsStopTheSpread();
    void linesWithoutWeightOrVolumeAreTold();
    void sheetLineCosts_data();
    void sheetLineCosts();
    void amountsAddUpRounded();
    void methodsIntoCostAndTax_data();
    void methodsIntoCostAndTax();
};

void tst_NKCostApportionment::shares_data()
{
    QTest::addColumn<Amounts>("amounts");
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("expected");

    const QList<Line> threeEqual{line("1", "1"), line("1", "1"), line("1", "1")};
    // 33.333... each; the last line takes 100 - 66.666..., also 33.33 when
    // written, so the written shares add up to 99.99.
    QTest::newRow("100 by value over three equal lines")
        << Amounts{{"1", "100"}} << threeEqual << 2 << QStringList{"33.33", "33.33", "33.33"};
    QTest::newRow("the same with four decimals")
        << Amounts{{"1", "100"}} << threeEqual << 4
        << QStringList{"33.3333", "33.3333", "33.3333"};
    QTest::newRow("by value: quantity times unit cost")
        << Amounts{{"1", "100"}} << QList<Line>{line("4", "5"), line("3", "10")} << 2
        << QStringList{"40", "60"};
    QTest::newRow("by weight: quantity times weight")
        << Amounts{{"2", "89"}} << QList<Line>{line("4", "5", "0.65"), line("3", "10", "2.1")} << 2
        << QStringList{"26", "63"};
    QTest::newRow("by volume")
        << Amounts{{"3", "30"}}
        << QList<Line>{line("1", "5", "0", "1"), line("1", "5", "0", "2"), line("1", "5", "0", "3")} << 2
        << QStringList{"5", "10", "15"};
    QTest::newRow("value and weight add up on each line")
        << Amounts{{"1", "100"}, {"2", "89"}} << QList<Line>{line("4", "5", "0.65"), line("3", "10", "2.1")}
        << 2 << QStringList{"66", "123"};
    QTest::newRow("one line takes every amount whole")
        << Amounts{{"1", "12.34"}, {"2", "1"}} << QList<Line>{line("2", "0.5", "3")} << 2
        << QStringList{"13.34"};
    QTest::newRow("a negative amount is not spread")
        << Amounts{{"1", "-50"}, {"2", "10"}} << QList<Line>{line("1", "1", "1"), line("1", "1", "1")}
        << 2 << QStringList{"5", "5"};
    QTest::newRow("nothing to spread")
        << Amounts{} << QList<Line>{line("1", "1"), line("2", "3")} << 2 << QStringList{"0", "0"};
    // Had the last line taken the amount less the written shares, it would
    // show 4.
    QTest::newRow("the last line takes the unrounded rest")
        << Amounts{{"1", "10"}} << threeEqual << 0 << QStringList{"3", "3", "3"};
}

void tst_NKCostApportionment::shares()
{
    QFETCH(Amounts, amounts);
    QFETCH(QList<Line>, lines);
    QFETCH(int, decimals);
    QFETCH(QStringList, expected);
    const NKCostApportionment spread(amounts, lines);
    QVERIFY2(spread.isValid(), qPrintable(spread.warnings().join('\n')));
    QCOMPARE(spread.shares(decimals), expected);
}

void tst_NKCostApportionment::zeroTotalsStopTheSpread_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("warning");
    QTest::newRow("value into cost") << "5"
                                     << "El valor total es cero, y se está prorrateando por este método. No será "
                                        "posible grabar el registro.";
    QTest::newRow("value into tax") << "6"
                                    << "El valor total es cero, y se está prorrateando por este método. No será "
                                       "posible grabar el registro.";
    QTest::newRow("value") << "1"
                           << "El valor total es cero, y se está prorrateando por este método. No será posible "
                              "grabar el registro.";
    QTest::newRow("weight") << "2"
                            << "El peso total es cero, y se está prorrateando por este método. No será posible "
                               "grabar el registro.";
    QTest::newRow("volume") << "3"
                            << "El volúmen total es cero, y se está prorrateando por este método. No será "
                               "posible grabar el registro.";
}

void tst_NKCostApportionment::zeroTotalsStopTheSpread()
{
    QFETCH(QString, method);
    QFETCH(QString, warning);
    // Two lines worth nothing, weighing nothing, taking no room: dividing
    // by their total would divide by zero.
    const QList<Line> lines{line("2", "0"), line("3", "0")};
    const NKCostApportionment spread({{method, "100"}}, lines);
    QVERIFY(!spread.isValid());
    QVERIFY2(spread.warnings().contains(warning), qPrintable(spread.warnings().join('\n')));
    QVERIFY(spread.shares(2).isEmpty());
    // The other methods spread over the same lines would not stop.
    const QString other = method == "1" ? "2" : "1";
    const NKCostApportionment elsewhere({{other, "100"}}, {line("2", "1", "1"), line("3", "1", "1")});
    QVERIFY(elsewhere.isValid());
}

void tst_NKCostApportionment::linesWithoutWeightOrVolumeAreTold()
{
    const QList<Line> lines{line("1", "5", "0", "1", "Cola"), line("1", "5", "2", "0", "Agua")};
    const NKCostApportionment spread({{"2", "10"}, {"3", "10"}}, lines);
    QVERIFY(spread.isValid());
    QCOMPARE(spread.warnings(),
             QStringList({"El item 'Cola' no tiene peso, y se está prorrateando por este concepto",
                          "El item 'Agua' no tiene volúmen, y se está prorrateando por este concepto"}));
    // The weightless line takes none of the weight's amount, the last line
    // all that is left of the volume's.
    QCOMPARE(spread.shares(2), QStringList({"10", "10"}));
}

void tst_NKCostApportionment::sheetLineCosts_data()
{
    QTest::addColumn<QString>("documentType");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("cost");
    // An invoice's cost is its amount less the VAT its net amount bears.
    QTest::newRow("invoice") << "1" << "226" << "226" << "13" << "196.62";
    QTest::newRow("invoice with an exempt part") << "1" << "120" << "100" << "13" << "107";
    QTest::newRow("invoice not yet entered") << "2" << "226" << "226" << "13" << "196.62";
    QTest::newRow("receipt: the net amount") << "3" << "226" << "200" << "13" << "200";
    QTest::newRow("no VAT configured") << "1" << "226" << "226" << "" << "226";
}

void tst_NKCostApportionment::sheetLineCosts()
{
    QFETCH(QString, documentType);
    QFETCH(QString, amount);
    QFETCH(QString, net);
    QFETCH(QString, vat);
    QFETCH(QString, cost);
    QCOMPARE(NKCostApportionment::sheetLineCost(documentType, amount, net, vat, 2), cost);
}

void tst_NKCostApportionment::amountsAddUpRounded()
{
    Amounts amounts;
    // Each addition is rounded: 10.004 + 0.004 would give 10.01.
    NKCostApportionment::addCost(amounts, "1", "10.004", 2);
    QCOMPARE(amounts.value("1"), QString("10"));
    NKCostApportionment::addCost(amounts, "1", "0.004", 2);
    QCOMPARE(amounts.value("1"), QString("10"));
    NKCostApportionment::addCost(amounts, "2", "3", 2);
    QCOMPARE(amounts, (Amounts{{"1", "10"}, {"2", "3"}}));
}

// Methods "5" and "6" spread by value like "1": "5" into the line's cost
// with the others, "6" apart, into its tax. Weight and volume count per
// purchase unit of coefficient minimum units; a coefficient of 0 takes the
// line out of the weight and volume spread instead of dividing by zero.
void tst_NKCostApportionment::methodsIntoCostAndTax_data()
{
    QTest::addColumn<Amounts>("amounts");
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<QStringList>("costShares");
    QTest::addColumn<QStringList>("taxShares");

    const QList<Line> thirtySeventy{line("1", "30"), line("1", "70")};
    QTest::newRow("50 by value and 10 into the tax over values 30 and 70")
        << Amounts{{"1", "50"}, {"6", "10"}} << thirtySeventy << QStringList{"15", "35"} << QStringList{"3", "7"};
    QTest::newRow("into the cost adds up with by value")
        << Amounts{{"1", "50"}, {"5", "10"}} << thirtySeventy << QStringList{"18", "42"} << QStringList{"0", "0"};
    QTest::newRow("a method of another code spreads nothing")
        << Amounts{{"4", "50"}} << thirtySeventy << QStringList{"0", "0"} << QStringList{"0", "0"};
    // 24 minimum units of 12 a box: 2 boxes of weight 1 against 1 box.
    QTest::newRow("weight per purchase unit")
        << Amounts{{"2", "90"}} << QList<Line>{unitLine("24", "1", "1", "12"), unitLine("1", "1", "1", "1")}
        << QStringList{"60", "30"} << QStringList{"0", "0"};
    QTest::newRow("a coefficient of 0 weighs nothing")
        << Amounts{{"2", "90"}} << QList<Line>{unitLine("5", "1", "1", "0"), unitLine("1", "1", "1", "1")}
        << QStringList{"0", "90"} << QStringList{"0", "0"};
}

void tst_NKCostApportionment::methodsIntoCostAndTax()
{
    QFETCH(Amounts, amounts);
    QFETCH(QList<Line>, lines);
    QFETCH(QStringList, costShares);
    QFETCH(QStringList, taxShares);
    const NKCostApportionment spread(amounts, lines);
    QVERIFY2(spread.isValid(), qPrintable(spread.warnings().join('\n')));
    QCOMPARE(spread.shares(2), costShares);
    QCOMPARE(spread.taxShares(2), taxShares);
}

QTEST_GUILESS_MAIN(tst_NKCostApportionment)
#include "tst_nkcostapportionment.moc"
