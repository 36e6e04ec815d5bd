/*
 * Calculates salary lines and VAT settlements against a fake that stands in for the personnel
 * forms, then compares cells, postings and requests with worked-out figures. A test fills a
 * RecordingRequests, with answerBasics first and its own answers afterwards, since a later answer
 * under the same key replaces the earlier one. NKSalaryLine or NKVatCredit reads them through ask
 * and writes its accounts and provisions to an NKPayrollPostings. A request without an answer
 * gives an invalid QVariant, so a test sets just the answers its figures depend on.
 */
#include "NKPayrollPostings.h"
#include "NKPayrollRequests.h"
#include "NKSalaryLine.h"
#include "NKVatCredit.h"

#include <QtTest>

namespace {

// Answers the requests it is given and records each, in order, as
// "form request argument".
class RecordingRequests : public NKPayrollRequests
{
public:
    // The way of asking is ignored, so a request gets the same answer whichever way it is made.
    QVariant ask(const QString& form, const QString& request, const QVariant& argument, Way) override
    {
        // List arguments are joined with a bar and dates turn into ISO text, so an employee and a
        // period end read as "7|2024-03-31" in the calls.
        const QString asked = argument.type() == QVariant::List || argument.type() == QVariant::StringList
            ? argument.toStringList().join(QLatin1Char('|'))
            : argument.toString();
        // Recorded before the answer is looked up, so unanswered requests are listed too. Trimming
        // drops the space left by an empty argument, which makes a request with an empty concept
        // look like one with no argument.
        calls << QStringLiteral("%1 %2 %3").arg(form, request, asked).trimmed();
        const QString withArgument = QStringLiteral("%1/%2/%3").arg(form, request, asked);
        // An answer for this very argument wins over the general one of the form and request. That
        // lets one concept have its own account while the others share a default.
        return answers.contains(withArgument) ? answers.value(withArgument)
                                              : answers.value(QStringLiteral("%1/%2").arg(form, request));
    }
    // Answers the request whatever its argument. An answer for one argument goes straight into
    // answers under "form/request/argument".
    void answer(const QString& form, const QString& request, const QVariant& value)
    {
        answers.insert(QStringLiteral("%1/%2").arg(form, request), value);
    }

    QStringList calls;
    QHash<QString, QVariant> answers;
};

// These names are half of the key an answer is found by. A name that differs from the one the line
// asks raises no error: the request just goes unanswered.
const QString config = QStringLiteral("FormHumanResourcesConfig");
const QString payroll = QStringLiteral("FormSalaryPayroll");
const QString worked = QStringLiteral("FormWorkedTime");
const QString contributions = QStringLiteral("FormDiscountException");
const QString concepts = QStringLiteral("FormAccountsPayableConcept");

// An employee of that basic salary whose expense accounts are 5101 wages,
// 5102 second bonus, 5103 bonus, 5104 compensation, 5105 employer, 5106
// extra hours … 5111 seniority and 5114 prima.
QStringList employeeRecord(const QString& basic)
{
    QStringList record;
    for (int position = 0; position < 58; ++position)
        record << QString();
    record[0] = QStringLiteral("7");
    record[1] = QStringLiteral("1");
    record[2] = QStringLiteral("La Paz");
    record[14] = basic;
    record[15] = QStringLiteral("0");
    const QStringList names{"Sueldos", "Segundo", "Aguinaldo", "Indemnización", "Patronal", "Reintegro",
                            "Extras", "Recargo", "Dominicales", "Extraordinarias", "Feriados", "Antigüedad",
                            "Especial", "Prima"};
    // Fourteen expenses take three positions each from 16 on: id, account and name. For k = 6,
    // positions 34 to 36 hold 106, 5107 and Extras, which is posted as "5107-Extras". The last, k
    // = 13, ends at position 57 and fills the 58 positions exactly, so one more expense needs a
    // longer record.
    for (int k = 0; k < 14; ++k) {
        record[16 + 3 * k] = QString::number(100 + k);
        record[17 + 3 * k] = QString::number(5101 + k);
        record[18 + 3 * k] = names.at(k);
    }
    return record;
}

// By default the employee was hired on the last day of the period and has no months of service, so
// the line asks for the seniority percent of 0 years. The months are given apart from the hiring
// date, and nothing here checks one against the other.
NKSalaryLine::Employee employee(const QString& basic, int months = 0, const QDate& hiring = QDate(2024, 3, 31))
{
    NKSalaryLine::Employee one;
    one.record = employeeRecord(basic);
    one.fullName = QStringLiteral("Ana Pérez");
    one.hiring = hiring;
    one.periodEnd = QDate(2024, 3, 31);
    one.monthsOfService = months;
    return one;
}

// The requests every line needs answered to be posted: the payable
// concepts' accounts, a rate that keeps the VAT balance and a contribution
// concept that takes the solidarity contribution.
void answerBasics(RecordingRequests& requests)
{
    // No argument is named, so this account serves whichever payable concept is asked, even an
    // empty one. A test that needs to tell two payables apart must answer one of them by its
    // argument.
    requests.answer(concepts, QStringLiteral("ConceptAccount"), QStringList{"2101", "2101 - Por pagar"});
    // Zero is an answer and an empty text is not: with an empty one the line is refused for lack
    // of an exchange rate, as the refusals show.
    requests.answer(payroll, QStringLiteral("UpdateValue"), QStringLiteral("0"));
    requests.answer(contributions, QStringLiteral("AFPConcepts"), QVariantMap{{"12-7", "0"}});
    requests.answer(config, QStringLiteral("VATAccountName"), QStringLiteral("1105-IVA"));
}

QStringList workedTime(const QString& days, const QStringList& hours = {}, const QString& absences = "0",
                       const QString& sundayAbsences = "0")
{
    // The answer is read by position: days at 0, absences at 2, the five kinds of hours at 5 to 9
    // and Sunday absences at 10. A list of hours must hold exactly five, or the Sunday absences
    // move to another position.
    QStringList answer{days, "0", absences, "0", "0"};
    answer << (hours.isEmpty() ? QStringList{"0", "0", "0", "0", "0"} : hours) << sundayAbsences;
    return answer;
}

} // namespace

// The salary line asked of the personnel forms by name, on a recording fake:
// each amount of a line, what it posts and what it asks, in order.
class tst_NKSalaryLine : public QObject
{
    Q_OBJECT

private slots:
    void hoursPaysAndPostings();
    void solidarity_data();
    void solidarity();
    void provisionsOfTheTotal();
    void seniorityBonus_data();
    void seniorityBonus();
    void bonusAndAccountTexts();
    void requestsInOrder();
    void vatCredit_data();
    void vatCredit();
    void refusals_data();
    void refusals();
    void netPayWithholdsVat();
    void lineAddsUpToItsNetPay_data();
    void lineAddsUpToItsNetPay();
    void sheetsReadAreKept();
};

void tst_NKSalaryLine::hoursPaysAndPostings()
{
    RecordingRequests requests;
    answerBasics(requests);
    requests.answer(worked, QStringLiteral("EmployeeWorkedTime"), workedTime("30", {"10", "8", "4", "2", "2"}));
    requests.answer(config, QStringLiteral("ExtraHoursMultiplier"), QStringLiteral("2"));
    requests.answer(config, QStringLiteral("HourCharge"), QStringLiteral("50"));
    // A blank multiplier counts as not set. The Sunday pay below then comes out at three times the
    // hour.
    requests.answer(config, QStringLiteral("SundayMultiplier"), QStringLiteral("  "));
    NKPayrollPostings postings;
    NKSalaryLine line(requests, postings);
    QVERIFY2(line.calculate(employee("3000")), qPrintable(line.error()));
    const NKSalaryLine::Cells cells = line.cells();
    QCOMPARE(cells.value(2).value, QStringLiteral("7"));
    QCOMPARE(cells.value(2).display, QStringLiteral("7 - Ana Pérez"));
    QCOMPARE(cells.value(3).display, QStringLiteral("La Paz"));
    QCOMPARE(cells.value(18).display, QStringLiteral("3000"));
    // An hour is 3000 / 30 / 8 = 12.5. Ten extra hours at twice that give 250, eight with a 50 %
    // charge add 8 x 12.5 x 0.5 = 50, four Sunday hours at three times give 150, and the two last
    // kinds, two hours each at three times, give 75 apiece.
    const QList<QPair<int, QString>> pays{{20, "250"}, {22, "50"}, {24, "150"}, {26, "75"}, {28, "75"}};
    for (const auto& pay : pays)
        QCOMPARE(cells.value(pay.first).display, pay.second);
    // 3000 of wages and 250 + 50 + 150 + 75 + 75 of hours.
    QCOMPARE(cells.value(31).display, QStringLiteral("3600"));
    QCOMPARE(postings.accounts.value("5107-Extras"), QStringLiteral("250"));
    QCOMPARE(postings.accounts.value("5109-Dominicales"), QStringLiteral("150"));
    QCOMPARE(postings.accounts.value("5101-Sueldos"), QStringLiteral("3000"));
    // After a single line the running net total is the net pay of that line.
    QCOMPARE(postings.netTotal.toQString(2), cells.value(40).display);
    // As many cells as there are columns from 2 to 40, so a column added or dropped shows here.
    QCOMPARE(cells.size(), 39);
}

void tst_NKSalaryLine::solidarity_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("contribution");
    // The figures fit 1 % of what exceeds 13000, 5 % more above 25000 and 10 % more above 35000.
    // For 30000 that is 170 + 250 = 420, and for 40000 it is 270 + 750 + 500 = 1520. The first two
    // rows hold the lower edge: 13000 itself owes nothing, and one unit more owes a cent.
    QTest::newRow("13000") << "13000" << "0";
    QTest::newRow("13001") << "13001" << "0.01";
    QTest::newRow("20000") << "20000" << "70";
    QTest::newRow("30000") << "30000" << "420";
    QTest::newRow("40000") << "40000" << "1520";
}

void tst_NKSalaryLine::solidarity()
{
    QFETCH(QString, total);
    QFETCH(QString, contribution);
    // Two decimals is a limit and not a padding: 70 is written "70", not "70.00", and the expected
    // texts rely on it.
    QCOMPARE(NKSalaryLine::solidarity(TKDouble(total)).toQString(2), contribution);

    // The line takes it from the special payable and owes it under the
    // last contribution concept.
    RecordingRequests requests;
    answerBasics(requests);
    requests.answer(worked, QStringLiteral("EmployeeWorkedTime"), workedTime("30"));
    NKPayrollPostings postings;
    NKSalaryLine line(requests, postings);
    QVERIFY2(line.calculate(employee(total)), qPrintable(line.error()));
    QCOMPARE(line.cells().value(35).display, contribution);
    // With nothing owed the concept must still be there with its "0", since a missing entry would
    // give an empty text and fail.
    if (contribution == QLatin1String("0"))
        QCOMPARE(postings.fixedDiscounts.value("12-7"), QStringLiteral("0"));
    else
        QCOMPARE(postings.fixedDiscounts.value("12-7"), contribution);
}

void tst_NKSalaryLine::provisionsOfTheTotal()
{
    RecordingRequests requests;
    answerBasics(requests);
    requests.answer(worked, QStringLiteral("EmployeeWorkedTime"), workedTime("30"));
    // One flag is answered as a bool and the other as the text "1"; both must switch their
    // provision on.
    requests.answer(payroll, QStringLiteral("SecondBonus"), true);
    requests.answer(payroll, QStringLiteral("Prima"), QStringLiteral("1"));
    // Concept 31 gets an account of its own, so the bonus payable is not mixed with the amounts
    // the other concepts put on 2101.
    requests.answers.insert(QStringLiteral("FormAccountsPayableConcept/ConceptAccount/31"),
                            QStringList{"2110", "2110 - Aguinaldo por pagar"});
    requests.answer(config, QStringLiteral("BonusPayableConcept"), QStringLiteral("31"));
    NKPayrollPostings postings;
    NKSalaryLine line(requests, postings);
    QVERIFY(line.calculate(employee("12000")));
    // A twelfth of the 12000 earned is 1000. It is owed, hence negative, on the payable account
    // and charged, positive, to the expense, so the pair adds nothing to what the line posts.
    QCOMPARE(postings.accounts.value("2110-Aguinaldo por pagar"), QStringLiteral("-1000"));
    for (const char* expense : {"5103-Aguinaldo", "5102-Segundo", "5104-Indemnización", "5114-Prima"})
        QCOMPARE(postings.accounts.value(expense), QStringLiteral("1000"));
    // The provisions are kept by the expense's id, not by its account: 102, 101 and 113 are
    // positions 2, 1 and 13 of the employee record's expenses.
    QCOMPARE(postings.bonus, (QMap<QString, QString>{{"102", "1000"}}));
    QCOMPARE(postings.secondBonus, (QMap<QString, QString>{{"101", "1000"}}));
    QCOMPARE(postings.prima, (QMap<QString, QString>{{"113", "1000"}}));
}

void tst_NKSalaryLine::seniorityBonus_data()
{
    QTest::addColumn<QString>("apportion");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<QStringList>("percentsAsked");
    // The full bonus is 11 % of three minimum wages, 2250 x 3 x 0.11 = 742.5, and at the 5 % of
    // the year before it is 337.5. Hired on a 25th, the employee has 6 of 30 days at the new
    // percent, 148.5, and 24 at the old one, 270, which makes 418.5.
    QTest::newRow("anniversary apportioned") << "1" << 36 << "418.5" << QStringList{"3", "2"};
    QTest::newRow("anniversary not apportioned") << "0" << 36 << "742.5" << QStringList{"3"};
    // 37 months are still 3 whole years, but the percent did not change this month, so there is
    // nothing to apportion and the earlier percent is not asked.
    QTest::newRow("not an anniversary") << "1" << 37 << "742.5" << QStringList{"3"};
    // Zero months is no anniversary, though it divides by 12 too: only the percent of 0 years is
    // asked, never that of a year before hiring.
    QTest::newRow("hired this month") << "1" << 0 << "0" << QStringList{"0"};
}

void tst_NKSalaryLine::seniorityBonus()
{
    QFETCH(QString, apportion);
    QFETCH(int, months);
    QFETCH(QString, bonus);
    QFETCH(QStringList, percentsAsked);
    RecordingRequests requests;
    answerBasics(requests);
    requests.answer(config, QStringLiteral("SeniorityBonusApportion"), apportion);
    requests.answer(config, QStringLiteral("MinimumWage"), QStringLiteral("2250"));
    requests.answers.insert(QStringLiteral("FormSeniorityBonus/Percent/3"), QStringLiteral("11"));
    requests.answers.insert(QStringLiteral("FormSeniorityBonus/Percent/2"), QStringLiteral("5"));
    NKPayrollPostings postings;
    NKSalaryLine line(requests, postings);
    // The day of hiring is what splits the month. The months of service decide the years and
    // whether this is an anniversary.
    QVERIFY(line.calculate(employee("3000", months, QDate(2021 - months / 12, 3, 25))));
    QCOMPARE(line.cells().value(30).display, bonus);
    QStringList asked;
    for (const QString& call : requests.calls) {
        // Keeps the years of each percent request in the order asked, so a needless second request
        // fails the row even when the bonus is right.
        if (call.startsWith(QLatin1String("FormSeniorityBonus Percent ")))
            asked << call.section(QLatin1Char(' '), 2);
    }
    QCOMPARE(asked, percentsAsked);
    QCOMPARE(postings.accounts.value("5112-Antigüedad"), bonus);
}

void tst_NKSalaryLine::bonusAndAccountTexts()
{
    // The amount ends at the first hyphen. The rest is the account, whose spaced hyphen is closed
    // up so that it matches the "account-name" keys of the postings.
    const QPair<TKDouble, QString> bonus = NKSalaryLine::bonusText(QStringLiteral("150.5-1.2.01 - Bonos"));
    QCOMPARE(bonus.first.toQString(2), QStringLiteral("150.5"));
    QCOMPARE(bonus.second, QStringLiteral("1.2.01-Bonos"));
    QCOMPARE(NKSalaryLine::payableAccountKey({"2101", "2101 - Sueldos por pagar"}),
             QStringLiteral("2101-Sueldos por pagar"));
    // The name may come with or without the account number in front; both give the same key, so
    // amounts do not split over two. An empty number or a missing name gives no key at all.
    QCOMPARE(NKSalaryLine::payableAccountKey({"2101", "Sueldos por pagar"}),
             QStringLiteral("2101-Sueldos por pagar"));
    QCOMPARE(NKSalaryLine::payableAccountKey({"", ""}), QString());
    QCOMPARE(NKSalaryLine::payableAccountKey({"2101"}), QString());

    // Two bonuses of one account add up; a discount of it takes off.
    RecordingRequests requests;
    answerBasics(requests);
    requests.answer(QStringLiteral("FormBonusDiscount"), QStringLiteral("EmployeeBonus"),
                    QStringList{"150.5-1.2.01 - Bonos", "49.5-1.2.01 - Bonos"});
    requests.answer(QStringLiteral("FormBonusDiscount"), QStringLiteral("EmployeeDiscounts"),
                    QStringList{"20-1.2.01 - Bonos"});
    NKPayrollPostings postings;
    NKSalaryLine line(requests, postings);
    QVERIFY(line.calculate(employee("3000")));
    // 150.5 + 49.5 = 200 earned and 20 taken off are shown apart, while the account they share
    // gets the difference, 180.
    QCOMPARE(line.cells().value(29).display, QStringLiteral("200"));
    QCOMPARE(line.cells().value(33).display, QStringLiteral("20"));
    QCOMPARE(postings.accounts.value("1.2.01-Bonos"), QStringLiteral("180"));
}

void tst_NKSalaryLine::requestsInOrder()
{
    RecordingRequests requests;
    answerBasics(requests);
    requests.answer(payroll, QStringLiteral("SecondBonus"), false);
    requests.answer(payroll, QStringLiteral("Prima"), false);
    NKPayrollPostings postings;
    NKSalaryLine line(requests, postings);
    QVERIFY(line.calculate(employee("3000")));
    // Order and repetition both count: a form's sheet keys are asked right after its figures for
    // the employee, and the bonus and discount form is asked for them twice. Since worked time is
    // unanswered, the contributions are asked on 0, while the employer's share is asked on the
    // basic 3000.
    const QStringList expected{
        "FormTaxesForm EmployeeTaxes 7|2024-03-31",
        "FormTaxesForm SheetKeys",
        "FormWorkedTime EmployeeWorkedTime 7|2024-03-31",
        "FormWorkedTime SheetKeys",
        "FormHumanResourcesConfig ExtraHoursMultiplier",
        "FormHumanResourcesConfig HourCharge",
        "FormHumanResourcesConfig SundayMultiplier",
        "FormBonusDiscount EmployeeBonus 7|2024-03-31",
        "FormBonusDiscount SheetKeys",
        "FormHumanResourcesConfig SeniorityBonusApportion",
        "FormSeniorityBonus Percent 0",
        "FormHumanResourcesConfig MinimumWage",
        "FormDiscountException CleanConcepts",
        "FormDiscountException EmployeeAFP 7|0|0",
        "FormDiscountException AFPAccounts",
        "FormDiscountException AFPConcepts",
        "FormBonusDiscount EmployeeDiscounts 7|2024-03-31",
        "FormBonusDiscount SheetKeys",
        "FormHumanResourcesConfig SpecialConcept",
        "FormAccountsPayableConcept ConceptAccount",
        "FormHumanResourcesConfig BonusPayableConcept",
        "FormAccountsPayableConcept ConceptAccount",
        "FormSalaryPayroll SecondBonus",
        "FormHumanResourcesConfig CompensationConcept",
        "FormAccountsPayableConcept ConceptAccount",
        "FormSalaryPayroll Prima",
        "FormTaxesConfig VATPercent",
        "FormHumanResourcesConfig TaxableWage",
        "FormHumanResourcesConfig AccumulatedVAT",
        "FormSalaryPayroll UpdateValue 0",
        "FormHumanResourcesConfig VATAccountName",
        "FormDiscountException EmployeePatron 7|3000|0",
        "FormDiscountException PatronAccounts",
        "FormDiscountException PatronConcepts",
    };
    QCOMPARE(requests.calls, expected);
}

void tst_NKSalaryLine::vatCredit_data()
{
    QTest::addColumn<QString>("pay");
    QTest::addColumn<QString>("declared");
    QTest::addColumn<bool>("accumulated");
    QTest::addColumn<QString>("brought");
    QTest::addColumn<QString>("updated");
    // Update, withheld, carried forward.
    QTest::addColumn<QStringList>("settled");
    // The 4500 exempt wage is taken off twice: 13 % of 10000 - 9000 is 130. Declared VAT comes off
    // that, so 200 leaves 70 to carry forward. A balance of 100 brought up to 102 gives an update
    // of 2 and leaves 130 - 102 = 28 to withhold.
    QTest::newRow("tax due") << "10000" << "0" << false << "0" << "0" << QStringList{"0", "130", "0"};
    QTest::newRow("declared covers it") << "10000" << "200" << false << "0" << "0" << QStringList{"0", "0", "70"};
    QTest::newRow("balance used") << "10000" << "0" << false << "100" << "102" << QStringList{"2", "28", "0"};
    QTest::newRow("below the exempt wage") << "3000" << "0" << false << "0" << "0" << QStringList{"0", "0", "0"};
    // At or below this pay the accumulated mode gives no credit: 13 % of 3000 - 9000 would be 780
    // in favour, yet the row expects 0.
    QTest::newRow("exempt wage, accumulated") << "3000" << "0" << true << "0" << "0"
                                              << QStringList{"0", "0", "0"};
    QTest::newRow("accumulated") << "10000" << "0" << true << "0" << "0" << QStringList{"0", "130", "0"};
    // Above the exempt wage but below twice it, the tax turns negative, 13 % of 5000 - 9000 =
    // -520, and is carried forward as a balance in the employee's favour.
    QTest::newRow("accumulated in favour") << "5000" << "0" << true << "0" << "0"
                                           << QStringList{"0", "0", "520"};
}

void tst_NKSalaryLine::vatCredit()
{
    QFETCH(QString, pay);
    QFETCH(QString, declared);
    QFETCH(bool, accumulated);
    QFETCH(QString, brought);
    QFETCH(QString, updated);
    QFETCH(QStringList, settled);
    RecordingRequests requests;
    requests.answer(QStringLiteral("FormTaxesConfig"), QStringLiteral("VATPercent"), QStringLiteral("13"));
    requests.answer(config, QStringLiteral("TaxableWage"), QStringLiteral("4500"));
    // The mode is off when the answer is an empty text, not only when it is "0".
    requests.answer(config, QStringLiteral("AccumulatedVAT"), accumulated ? QStringLiteral("1") : QString());
    requests.answer(config, QStringLiteral("VATAccountName"), QStringLiteral("2105-IVA por pagar"));
    requests.answer(payroll, QStringLiteral("UpdateValue"), updated);
    NKPayrollPostings postings;
    NKVatCredit vat(requests, postings);
    QVERIFY(vat.settle(TKDouble(pay), TKDouble(), TKDouble(), declared, brought));
    const NKVatCredit::Settlement settlement = vat.settlement();
    QCOMPARE(settlement.broughtForward.toQString(0), brought);
    QCOMPARE((QStringList{settlement.update.toQString(0), settlement.withheld.toQString(0),
                          settlement.carriedForward.toQString(0)}),
             settled);
    // The withheld tax is owed, hence negative. With none withheld the account is still posted
    // with "0", as an absent entry would not compare equal.
    QCOMPARE(postings.accounts.value("2105-IVA por pagar"),
             settled.at(1) == QLatin1String("0") ? QStringLiteral("0") : QLatin1Char('-') + settled.at(1));
    // The update is asked for a zero balance as well, so a missing rate is found even when there
    // is nothing to update.
    QVERIFY(requests.calls.contains("FormSalaryPayroll UpdateValue " + brought));
}

void tst_NKSalaryLine::refusals_data()
{
    QTest::addColumn<QString>("updateValue");
    QTest::addColumn<QVariantMap>("afpConcepts");
    QTest::addColumn<QString>("basic");
    QTest::addColumn<QString>("error");
    // The expected errors are parts of the Spanish message, so its wording may change around them.
    // The last two rows stand on either side of 13000: without a contribution concept, one cent of
    // solidarity has nowhere to be owed and refuses the line, while none at all lets it pass.
    QTest::newRow("no rate pages") << QString() << QVariantMap{{"12-7", "0"}} << "3000" << "tipo de cambio";
    QTest::newRow("solidarity without a contribution") << "0" << QVariantMap() << "13001" << "fondo solidario";
    QTest::newRow("no solidarity, no contribution") << "0" << QVariantMap() << "13000" << QString();
}

void tst_NKSalaryLine::refusals()
{
    QFETCH(QString, updateValue);
    QFETCH(QVariantMap, afpConcepts);
    QFETCH(QString, basic);
    QFETCH(QString, error);
    RecordingRequests requests;
    answerBasics(requests);
    requests.answer(worked, QStringLiteral("EmployeeWorkedTime"), workedTime("30"));
    // Must follow answerBasics, whose rate and concepts these two answers replace.
    requests.answer(payroll, QStringLiteral("UpdateValue"), updateValue);
    requests.answer(contributions, QStringLiteral("AFPConcepts"), afpConcepts);
    NKPayrollPostings postings;
    NKSalaryLine line(requests, postings);
    QCOMPARE(line.calculate(employee(basic)), error.isEmpty());
    // Any text contains an empty one, so in the accepted row this holds whatever the error says,
    // and the check on the result above does the work.
    QVERIFY2(line.error().contains(error), qPrintable(line.error()));
    // A contribution without a concept must not be stored under an empty key, be the line refused
    // or not.
    QVERIFY(!postings.fixedDiscounts.contains(QString()));
}

void tst_NKSalaryLine::netPayWithholdsVat()
{
    // 10000 earned, 1000 of contributions and 130 of VAT withheld.
    RecordingRequests requests;
    answerBasics(requests);
    requests.answer(worked, QStringLiteral("EmployeeWorkedTime"), workedTime("30"));
    requests.answer(contributions, QStringLiteral("EmployeeAFP"), QStringList{"1000"});
    requests.answer(contributions, QStringLiteral("AFPAccounts"), QVariantMap{{"2120-AFP", "1000"}});
    requests.answer(QStringLiteral("FormTaxesConfig"), QStringLiteral("VATPercent"), QStringLiteral("13"));
    requests.answer(config, QStringLiteral("TaxableWage"), QStringLiteral("4500"));
    NKPayrollPostings postings;
    NKSalaryLine line(requests, postings);
    // Thirty days earn the whole 11000. Less 1000 of contributions, 10000 is left for the tax, 13
    // % of what exceeds twice 4500 is 130, and the net pay is 11000 - 1000 - 130 = 9870. Taxing
    // the pay before contributions would withhold 260.
    QVERIFY(line.calculate(employee("11000")));
    QCOMPARE(line.cells().value(32).display, QStringLiteral("1000"));
    QCOMPARE(line.cells().value(39).display, QStringLiteral("130"));
    QCOMPARE(line.cells().value(40).display, QStringLiteral("9870"));
    QCOMPARE(postings.accounts.value("2120-AFP"), QStringLiteral("-1000"));
    QCOMPARE(postings.accounts.value("1105-IVA"), QStringLiteral("-130"));
}

// Every amount of a line is taken in cents: what it earns less what it
// takes off is its net pay to the cent, and what it posts adds up to that
// net pay, which the payroll owes on the wages' payable account: the
// payroll's entry balances line by line.
void tst_NKSalaryLine::lineAddsUpToItsNetPay_data()
{
    QTest::addColumn<QString>("basic");
    QTest::addColumn<QStringList>("worked");
    QTest::addColumn<QStringList>("deductions");
    QTest::addColumn<QString>("earned");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("wages");
    // Paid for 30 days less the 2 absent: the lost Sunday is paid.
    QTest::newRow("absences and a lost Sunday")
        << "2000" << workedTime("27", {}, "2", "1") << QStringList() << "2000" << "1866.67" << "1866.67";
    // 29 days of 1000 are 966.67, and an extra hour at twice 1000 / 30 / 8 is 8.33. Rounded one by
    // one they still add up to 975.
    QTest::newRow("thirds of a cent") << "1000" << workedTime("29", {"1", "0", "0", "0", "0"}) << QStringList()
                                      << "975" << "975" << "966.67";
    // 10 % to the fund, an advance taken back and the employer's share.
    QTest::newRow("contributions and a discount")
        << "3100" << workedTime("30") << QStringList{"310", "45.5-1103 - Anticipos", "53.01"} << "3100"
        << "2744.5" << "3100";
}

void tst_NKSalaryLine::lineAddsUpToItsNetPay()
{
    QFETCH(QString, basic);
    QFETCH(QStringList, worked);
    QFETCH(QStringList, deductions);
    QFETCH(QString, earned);
    QFETCH(QString, net);
    QFETCH(QString, wages);
    RecordingRequests requests;
    answerBasics(requests);
    requests.answer(config, QStringLiteral("ExtraHoursMultiplier"), QStringLiteral("2"));
    // The fetched list hides the form name of the same spelling, so the constant needs the leading
    // colons.
    requests.answer(::worked, QStringLiteral("EmployeeWorkedTime"), worked);
    // The employer's share goes to the same payable account as the employee's fund but does not
    // lower the net pay: 3100 - 310 - 45.5 = 2744.5, without the 53.01. Its expense and its
    // payable must cancel out for the last check to hold.
    if (!deductions.isEmpty()) {
        requests.answer(contributions, QStringLiteral("EmployeeAFP"), QStringList{deductions.at(0)});
        requests.answer(contributions, QStringLiteral("AFPAccounts"), QVariantMap{{"2120-AFP", deductions.at(0)}});
        requests.answer(QStringLiteral("FormBonusDiscount"), QStringLiteral("EmployeeDiscounts"),
                        QStringList{deductions.at(1)});
        requests.answer(contributions, QStringLiteral("PatronAccounts"), QVariantMap{{"2120-AFP", deductions.at(2)}});
    }
    NKPayrollPostings postings;
    NKSalaryLine line(requests, postings);
    QVERIFY2(line.calculate(employee(basic)), qPrintable(line.error()));
    const NKSalaryLine::Cells cells = line.cells();
    QCOMPARE(cells.value(NKSalaryLine::TotalEarnedColumn).display, earned);
    QCOMPARE(cells.value(NKSalaryLine::NetPayColumn).display, net);
    // Starts from the text shown and not from an inner figure, so a cell rounded differently from
    // the net pay is caught. In the absences row, 2000 less 133.33 must give 1866.67.
    TKDouble shown(cells.value(NKSalaryLine::TotalEarnedColumn).display);
    // The casts give the list a single element type, which the loop needs. A new column that takes
    // off pay has to be added here, or the sum no longer meets the net pay.
    for (int taken : {32, 33, 34, int(NKSalaryLine::SolidarityColumn), int(NKSalaryLine::WithheldColumn)})
        shown = shown - TKDouble(cells.value(taken).display);
    QCOMPARE(shown.toQString(2), net);
    QCOMPARE(postings.netTotal.toQString(2), net);
    QCOMPARE(postings.accounts.value("5101-Sueldos"), wages);
    TKDouble posted;
    // Read as const so that the loop does not detach the shared container. Payables are negative
    // and expenses positive, so provisions cancel out and the net pay remains.
    for (const QString& amount : qAsConst(postings.accounts))
        posted = posted + TKDouble(amount);
    QCOMPARE(posted.toQString(2), net);
}

// The line keeps the keys of the sheets it was computed from, each once,
// which a closed payroll marks used.
void tst_NKSalaryLine::sheetsReadAreKept()
{
    RecordingRequests requests;
    answerBasics(requests);
    requests.answer(worked, QStringLiteral("SheetKeys"), QStringList{"10"});
    requests.answer(QStringLiteral("FormTaxesForm"), QStringLiteral("SheetKeys"), QStringList{"3"});
    requests.answer(QStringLiteral("FormBonusDiscount"), QStringLiteral("SheetKeys"), QStringList{"1", "2"});
    NKPayrollPostings postings;
    NKSalaryLine line(requests, postings);
    QVERIFY(line.calculate(employee("3000")));
    // A second employee reads the same sheets into the same postings, and within a line the bonus
    // and discount keys are already asked twice; neither may repeat a key.
    QVERIFY(line.calculate(employee("3100")));
    QCOMPARE(postings.sheets, (QMap<QString, QStringList>{{"FormWorkedTime", {"10"}},
                                                          {"FormTaxesForm", {"3"}},
                                                          {"FormBonusDiscount", {"1", "2"}}}));
    // Sheets must go with the rest on clearing, or the next payroll would carry the keys of the
    // one before.
    postings.clear();
    QVERIFY(postings.sheets.isEmpty());
}

// No widget is made here, so an application without a GUI is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(tst_NKSalaryLine)

#include "tst_nksalaryline.moc"
