#include "EmployeeContributions.h"

#include <QtTest>

namespace {

// A row of the discounts' query: payables concept 13, company 6, account
// 2104 "Aportes", fixed discount 101 unless told otherwise.
QString row(const QString& base, bool fixed, const QString& amount, const QString& ceiling, const QString& first,
            const QString& second, const QString& account = QStringLiteral("2104"),
            const QString& concept = QStringLiteral("13"), const QString& discount = QStringLiteral("101"))
{
    return QStringList{concept, base, QStringLiteral("6"), fixed ? QStringLiteral("1") : QStringLiteral("0"), amount,
                       ceiling, first, second, account, QStringLiteral("Aportes"), discount}
        .join(QLatin1Char('|'));
}

} // namespace

// The contributions an employee's fixed discounts make: the amount of a
// row by its salary concept, the ceiling of the bases, the labour total of
// rounded amounts against the employer's of computed ones, the breakdowns
// by account, by payables concept and company and by fixed discount.
class tst_EmployeeContributions : public QObject
{
    Q_OBJECT

private slots:
    void amountOfARow_data();
    void amountOfARow();
    void labourAndEmployerRoundDifferently();
    void breakdownsAddUp();
    void emptyAnswerAndClearing();
};

void tst_EmployeeContributions::amountOfARow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("total");
    QTest::newRow("percent of the first base") << row("1", false, "10", "0", "800", "0") << "80";
    QTest::newRow("the ceiling caps the base") << row("1", false, "10", "600", "800", "0") << "60";
    QTest::newRow("no ceiling at 0") << row("1", false, "10", "0", "800", "5000") << "80";
    QTest::newRow("percent of three times the base") << row("2", false, "1", "0", "800", "0") << "24";
    QTest::newRow("nothing on base 3") << row("3", false, "10", "0", "800", "900") << "0";
    QTest::newRow("percent of the second base") << row("4", false, "10", "0", "800", "900") << "90";
    QTest::newRow("the ceiling caps the second base") << row("4", false, "10", "500", "800", "900") << "50";
    QTest::newRow("times the base, not percent") << row("5", false, "2", "0", "30", "0") << "60";
    QTest::newRow("an unknown base gives nothing") << row("7", false, "10", "0", "800", "900") << "0";
    QTest::newRow("fixed whatever the base") << row("2", true, "45.5", "10", "800", "900") << "45.5";
    QTest::newRow("a short row gives nothing") << QString("13|1|6|0|10") << "0";
}

void tst_EmployeeContributions::amountOfARow()
{
    QFETCH(QString, row);
    EmployeeContributions labour(EmployeeContributions::Labour);
    QVariantMap discounts;
    labour.add(row, &discounts);
    QTEST(labour.answer().value(0), "total");
    QCOMPARE(labour.answer().mid(1), (QStringList{"0", "0"}));
    // Every row makes its entries, of 0 when it gives nothing.
    QCOMPARE(labour.accounts().size(), 1);
    QCOMPARE(labour.concepts().size(), 1);
    QCOMPARE(discounts.size(), 1);
}

void tst_EmployeeContributions::labourAndEmployerRoundDifferently()
{
    const QString third = row("1", true, "0.333", "0", "0", "0");
    EmployeeContributions labour(EmployeeContributions::Labour);
    EmployeeContributions employer(EmployeeContributions::Employer);
    for (int times = 0; times < 2; ++times) {
        labour.add(third, nullptr);
        employer.add(third, nullptr);
    }
    // The labour total adds rounded amounts, the employer's computed ones.
    QCOMPARE(labour.answer().value(0), QString("0.66"));
    QCOMPARE(employer.answer().value(0), QString("0.67"));
    // An account keeps its sum rounded after each row: 0.33 + 0.333.
    QCOMPARE(labour.accounts().value("2104-Aportes").toString(), QString("0.66"));
    QCOMPARE(employer.accounts().value("2104-Aportes").toString(), QString("0.66"));
    // What is owed by concept and company is rounded for both.
    QCOMPARE(employer.concepts().value("13-6").toString(), QString("0.66"));
}

void tst_EmployeeContributions::breakdownsAddUp()
{
    EmployeeContributions labour(EmployeeContributions::Labour);
    QVariantMap discounts;
    labour.add(row("1", false, "10", "0", "800", "0"), &discounts);
    labour.add(row("1", false, "2.5", "0", "800", "0", "2104", "13", "102"), &discounts);
    labour.add(row("1", true, "5", "0", "800", "0", "2105", "14", "103"), &discounts);
    QCOMPARE(labour.answer().value(0), QString("105"));
    QCOMPARE(labour.accounts(), (QVariantMap{{"2104-Aportes", "100"}, {"2105-Aportes", "5"}}));
    QCOMPARE(labour.concepts(), (QVariantMap{{"13-6", "100"}, {"14-6", "5"}}));
    QCOMPARE(discounts, (QVariantMap{{"101", "80"}, {"102", "20"}, {"103", "5"}}));
    // The employer's contributions add to the same discounts until cleared.
    EmployeeContributions employer(EmployeeContributions::Employer);
    employer.add(row("1", false, "1.71", "0", "800", "0", "5105", "13", "101"), &discounts);
    QCOMPARE(discounts.value("101").toString(), QString("93.68"));
}

void tst_EmployeeContributions::emptyAnswerAndClearing()
{
    EmployeeContributions labour(EmployeeContributions::Labour);
    QCOMPARE(labour.answer(), (QStringList{"0", "0", "0"}));
    labour.add(row("1", false, "10", "0", "800", "0"), nullptr);
    labour.clear();
    QCOMPARE(labour.answer(), (QStringList{"0", "0", "0"}));
    QVERIFY(labour.accounts().isEmpty());
    QVERIFY(labour.concepts().isEmpty());
}

QTEST_MAIN(tst_EmployeeContributions)
#include "tst_employeecontributions.moc"
