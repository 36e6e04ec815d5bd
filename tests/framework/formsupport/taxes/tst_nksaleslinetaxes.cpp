/*
 * Checks the taxes that NKSalesLineTaxes::of works out for one sales line, with a table of
 * countries and amounts. Each row is turned into a Line, and the six results are compared as one
 * list of texts. Country 1 adds several taxes on a base, country 176 takes one out of the net, and
 * the other countries in the table get zeros.
 */
#include "NKSalesLineTaxes.h"

#include <QtTest>

// The taxes of a sale's line by country against worked lines.
class tst_NKSalesLineTaxes : public QObject
{
    Q_OBJECT

private slots:
    void taxes_data();
    void taxes();
};

void tst_NKSalesLineTaxes::taxes_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("exempt");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("ice");
    QTest::addColumn<QString>("discount");
    // VAT, "87" amount, IT, discount VAT, discount "87", exempt amount.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("country 1, plain line") << "1" << "100" << "0" << "13" << "0" << "0"
                                           << QStringList{"13", "87", "3", "0", "0", "0"};
    // The exempt half leaves the base, 100 - 50 = 50, before the rates apply: 6.5 and 43.5 add up
    // to it again, and IT is 1.5.
    QTest::newRow("country 1, half exempt") << "1" << "100" << "50" << "13" << "0" << "0"
                                            << QStringList{"6.5", "43.5", "1.5", "0", "0", "50"};
    // ICE is deducted as well: 100 - 50 - 10 = 40 gives 5.2, 34.8 and 1.2.
    QTest::newRow("country 1, half exempt with ICE") << "1" << "100" << "50" << "13" << "10" << "0"
                                                     << QStringList{"5.2", "34.8", "1.2", "0", "0", "50"};
    // The net of 90 is taxed as it stands, and the discount of 10 is split apart into 1.3 and 8.7.
    QTest::newRow("country 1, discount") << "1" << "90" << "0" << "13" << "0" << "10"
                                         << QStringList{"11.7", "78.3", "2.7", "1.3", "8.7", "0"};
    // 112 * 12 / 112 = 12; the ICE and the discount leave no trace in the results.
    QTest::newRow("country 176, tax contained") << "176" << "112" << "0" << "12" << "5" << "10"
                                                << QStringList{"12", "0", "0", "0", "0", "0"};
    // 100 plus the rate is zero here, and dividing by it must be avoided.
    QTest::newRow("country 176, rate of -100") << "176" << "112" << "0" << "-100" << "0" << "0"
                                               << QStringList{"0", "0", "0", "0", "0", "0"};
    QTest::newRow("other country") << "2" << "100" << "0" << "13" << "0" << "10"
                                   << QStringList{"0", "0", "0", "0", "0", "0"};
    QTest::newRow("no country") << "" << "100" << "0" << "13" << "0" << "0"
                                << QStringList{"0", "0", "0", "0", "0", "0"};
}

void tst_NKSalesLineTaxes::taxes()
{
    QFETCH(QString, country);
    QFETCH(QString, net);
    QFETCH(QString, exempt);
    QFETCH(QString, vat);
    QFETCH(QString, ice);
    QFETCH(QString, discount);
    QFETCH(QStringList, expected);
    // Filled by position with values of one type, so the order matters. The last is the IT rate, 3
    // for all rows.
    const NKSalesLineTaxes::Line line{TKDouble(net), TKDouble(exempt), TKDouble(vat),
                                      TKDouble(ice), TKDouble(discount), TKDouble(QStringLiteral("3"))};
    const NKSalesLineTaxes::Taxes taxes = NKSalesLineTaxes::of(country, line);
    // Has to keep the order of the expected column, since the lists are compared position by
    // position.
    const QStringList given{taxes.vat.toQString(6), taxes.amount87.toQString(6), taxes.it.toQString(6),
                            taxes.discountVat.toQString(6), taxes.discount87.toQString(6),
                            taxes.exemptAmount.toQString(6)};
    QCOMPARE(given, expected);
}

QTEST_APPLESS_MAIN(tst_NKSalesLineTaxes)
#include "tst_nksaleslinetaxes.moc"
