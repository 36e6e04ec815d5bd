/*
 * Computes one employee's payroll line and adds what it posts to totals shared by the whole
 * payroll. calculate() turns the person's record and the answers of other forms into cells, going
 * from days and hours to the total earned, then to the deductions and the net pay. Between them
 * the helpers read the record calculate() stored, ask through _requests and post into _postings,
 * so amounts pile up from one employee to the next. A line that fails returns false with its text
 * in _error, and what it had posted by then stays in _postings.
 */
#include "NKSalaryLine.h"

#include "NKPayrollLog.h"
#include "NKPayrollPostings.h"
#include "NKVatCredit.h"

namespace {

const QString configurationForm = QStringLiteral("FormHumanResourcesConfig");
const QString payrollForm = QStringLiteral("FormSalaryPayroll");
const QString taxFormsForm = QStringLiteral("FormTaxesForm");
const QString workedTimeForm = QStringLiteral("FormWorkedTime");
const QString bonusSheetForm = QStringLiteral("FormBonusDiscount");
const QString seniorityForm = QStringLiteral("FormSeniorityBonus");
const QString contributionsForm = QStringLiteral("FormDiscountException");
const QString payableConceptForm = QStringLiteral("FormAccountsPayableConcept");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

// The employee's values, as the person form gives them.
enum Position {
    Key = 0,
    CityKey = 1,
    BranchKey = 3,
    JobKey = 5,
    HealthFund = 7,
    DocumentNumber = 8,
    MaritalStatusKey = 10,
    BasicSalary = 14,
    VatBalance = 15,
    // The account code of an expense concept; its name follows.
    WagesAccount = 17,
    // A concept's key stands just before its account: here concept 19, account code 20, account
    // name 21.
    SecondBonusConcept = 19,
    SecondBonusAccount = 20,
    BonusConcept = 22,
    BonusAccount = 23,
    CompensationAccount = 26,
    EmployerAccount = 29,
    ExtraHoursAccount = 35,
    ChargeHoursAccount = 38,
    SundayHoursAccount = 41,
    ExtraordinaryHoursAccount = 44,
    HolidayHoursAccount = 47,
    SeniorityAccount = 50,
    PrimaConcept = 55,
    PrimaAccount = 56,
};

// The worked-time sheet's answer.
enum Worked { Days = 0, Vacation, Absences, Sick, Other, ExtraHours, ChargeHours, SundayHours, ExtraordinaryHours,
              HolidayHours, SundayAbsences };

// The columns a key and its name fill: the record's key position.
const QList<QPair<int, int>>& namedColumns()
{
    // The first number is the cell's column, the second the record position of the key; the name
    // is read from the position after it, so column 3 takes its key from 1 and its name from 2.
    static const QList<QPair<int, int>> columns{{3, CityKey}, {4, BranchKey}, {5, JobKey}, {10, MaritalStatusKey}};
    return columns;
}

TKDouble number(const QString& text)
{
    // A value absent from a form's answer arrives as empty text and counts as 0, so a missing
    // worked-time sheet gives zero days and hours.
    return TKDouble(text.trimmed());
}

} // namespace

NKSalaryLine::NKSalaryLine(NKPayrollRequests& requests, NKPayrollPostings& postings)
    : _requests(requests)
    , _postings(postings)
{
}

QVariant NKSalaryLine::ask(const QString& form, const QString& request, const QVariant& argument,
                           NKPayrollRequests::Way way)
{
    return _requests.ask(form, request, argument, way);
}

QString NKSalaryLine::configuration(const QString& request)
{
    // Settings go through the channel, so a missing configuration form is logged; the sheets are
    // asked directly and simply read as empty when their form is not loaded.
    return ask(configurationForm, request, QVariant(), NKPayrollRequests::Channel).toString();
}

// ---- Keys ------------------------------------------------------------------------------------

QString NKSalaryLine::payableAccountKey(const QStringList& conceptAccount)
{
    // An account without a code or a name gives an empty key. Callers in this class post under the
    // result without testing it, so such amounts gather under the empty key.
    if (conceptAccount.size() < 2 || conceptAccount.at(0).trimmed().isEmpty())
        return QString();
    // The name follows the code in a label "code - name"; a bare name is
    // the name itself.
    const QString label = conceptAccount.at(1);
    // {"2101", "2101 - Wages payable"} and {"2101", "Wages payable"} both give "2101-Wages
    // payable", so the two label styles meet in one account.
    const QString name = label.contains(QLatin1String(" - ")) ? label.split(QStringLiteral(" - ")).at(1) : label;
    return name.trimmed().isEmpty() ? QString() : conceptAccount.at(0) + QLatin1Char('-') + name;
}

QString NKSalaryLine::payableAccount(const QString& conceptRequest)
{
    const QString concept = configuration(conceptRequest);
    return payableAccountKey(
        ask(payableConceptForm, QStringLiteral("ConceptAccount"), concept, NKPayrollRequests::Channel).toStringList());
}

QString NKSalaryLine::accountKey(int position) const
{
    // Relies on the record holding the account's name right after its code; the result has the
    // same "code-name" form as payableAccountKey(), which lets both kinds of account share one
    // map.
    return _record.value(position) + QLatin1Char('-') + _record.value(position + 1);
}

QPair<TKDouble, QString> NKSalaryLine::bonusText(const QString& text)
{
    // The amount comes first, then the account's code and name: "150.50-5101 - Transport" gives
    // 150.50 and "5101-Transport". Trimming the pieces makes the key match those built elsewhere.
    const QStringList pieces = text.split(QLatin1Char('-'));
    return {number(pieces.value(0)), pieces.value(1).trimmed() + QLatin1Char('-') + pieces.value(2).trimmed()};
}

TKDouble NKSalaryLine::solidarity(const TKDouble& total)
{
    struct Bracket
    {
        double threshold;
        double rate;
    };
    // The brackets add up instead of replacing one another. A total of 40000 owes 5000 at 10%,
    // 15000 at 5% and 27000 at 1%: 500 + 750 + 270 = 1520. A total of exactly 13000 owes nothing.
    static const QList<Bracket> brackets{{35000, 0.10}, {25000, 0.05}, {13000, 0.01}};
    TKDouble contribution;
    for (const Bracket& bracket : brackets) {
        if (total > TKDouble(bracket.threshold))
            contribution = contribution + (total - TKDouble(bracket.threshold)) * TKDouble(QString::number(bracket.rate));
    }
    return NKPayrollPostings::rounded(contribution);
}

void NKSalaryLine::noteSheets(const QString& form)
{
    // The request names neither employee nor date, so it has to follow the question whose sheets
    // are to be noted, before the form is asked about something else.
    _postings.addSheets(form, ask(form, QStringLiteral("SheetKeys"), QVariant(), NKPayrollRequests::Direct).toStringList());
}

// ---- Cells -----------------------------------------------------------------------------------

void NKSalaryLine::setCell(int column, const QString& value)
{
    // Plain cells hold the same text as value and as display; those with a separate key and name
    // are inserted directly in calculate().
    _cells.insert(column, {value, value});
}

void NKSalaryLine::setCell(int column, const TKDouble& amount, int decimals)
{
    setCell(column, amount.toQString(decimals));
}

// ---- The calculation -------------------------------------------------------------------------

bool NKSalaryLine::calculate(const Employee& employee)
{
    // Must be set before any helper runs, since they take the employee's key, accounts and
    // concepts from it.
    _record = employee.record;
    // The cells and the error belong to one line and start afresh; _postings is left alone because
    // it carries the earlier employees.
    _cells.clear();
    _error.clear();
    const QString key = _record.value(Key);
    const QString date = employee.periodEnd.toString(dateFormat);
    const QVariantList asked{key, date};

    _cells.insert(EmployeeColumn, {key, QStringLiteral("%1 - %2").arg(key, employee.fullName)});
    for (const auto& named : namedColumns())
        _cells.insert(named.first, {_record.value(named.second), _record.value(named.second + 1)});
    setCell(6, _record.value(HealthFund));
    setCell(7, _record.value(DocumentNumber));
    setCell(8, QString::number(employee.monthsOfService));
    setCell(9, employee.hiring.toString(dateFormat));

    const TKDouble basic = number(_record.value(BasicSalary));
    const QString declared = ask(taxFormsForm, QStringLiteral("EmployeeTaxes"), asked, NKPayrollRequests::Direct).toString();
    noteSheets(taxFormsForm);
    setCell(TaxFormColumn, declared);
    const QStringList worked =
        ask(workedTimeForm, QStringLiteral("EmployeeWorkedTime"), asked, NKPayrollRequests::Direct).toStringList();
    noteSheets(workedTimeForm);
    // Pairs a column with its place in the answer; the two orders differ, as the Sunday absences
    // come last in the answer but sit in column 15.
    const QList<QPair<int, int>> workedColumns{{12, Days}, {13, Vacation}, {14, Absences}, {15, SundayAbsences},
                                               {16, Sick}, {17, Other}};
    for (const auto& column : workedColumns)
        setCell(column.first, worked.value(column.second));
    setCell(BasicSalaryColumn, basic);

    const TKDouble thirty(30.0);
    // Pays the worked days alone and goes to the contributions form as their base; the line itself
    // is paid from daysPay below, which also counts absences.
    const TKDouble earnedWage = basic * number(worked.value(Days)) / thirty;
    // A month counts 30 days of 8 hours whatever its length: a basic salary of 4800 gives 20 an
    // hour.
    const TKDouble hourly = basic / thirty / TKDouble(8.0);
    const TKDouble extraMultiplier = number(configuration(QStringLiteral("ExtraHoursMultiplier")));
    // The setting is a percentage: 25 becomes 0.25, so these hours pay a quarter of the hourly
    // wage.
    const TKDouble charge = number(configuration(QStringLiteral("HourCharge"))) / TKDouble(100.0);
    // Simplifying first makes a setting of blanks count as unset, which falls back to triple pay.
    QString sunday = configuration(QStringLiteral("SundayMultiplier")).simplified();
    if (sunday.isEmpty())
        sunday = QStringLiteral("3");
    const TKDouble three(3.0);
    // Each call fills its column and the next one, posts to its own account position and returns
    // cents. The order in which the calls run does not matter, since they use separate columns and
    // their postings are sums.
    const TKDouble hoursPays = hoursPay(19, worked.value(ExtraHours), hourly, extraMultiplier, ExtraHoursAccount)
        + hoursPay(21, worked.value(ChargeHours), hourly, charge, ChargeHoursAccount)
        + hoursPay(23, worked.value(SundayHours), hourly, number(sunday), SundayHoursAccount)
        + hoursPay(25, worked.value(ExtraordinaryHours), hourly, three, ExtraordinaryHoursAccount)
        + hoursPay(27, worked.value(HolidayHours), hourly, three, HolidayHoursAccount);

    const TKDouble bonuses = bonusesOrDiscounts(QStringLiteral("EmployeeBonus"), date, false);
    setCell(29, bonuses);
    const TKDouble seniority = NKPayrollPostings::rounded(seniorityBonus(employee));
    setCell(30, seniority);
    NKPayrollPostings::add(_postings.accounts, accountKey(SeniorityAccount), seniority);

    // Every amount of the line is taken in cents, as it is shown and
    // posted: the line, its postings and the payroll's entry add up to the
    // cent.
    const TKDouble paidDays = number(worked.value(Days)) + number(worked.value(Absences))
        + number(worked.value(SundayAbsences));
    // Absences are paid here and taken back further down, so they show as a deduction. With a
    // basic salary of 3000, 20 days worked and 2 absences, this is 2200 and the absence 200,
    // leaving 2000. Sunday absences are paid as well but not taken back.
    const TKDouble daysPay = NKPayrollPostings::rounded(basic * paidDays / thirty);
    const TKDouble total = daysPay + hoursPays + bonuses + seniority;
    setCell(TotalEarnedColumn, total);
    const QString earnedText = earnedWage.toQString(2);
    const QString totalText = total.toQString(2);

    // The contributions form is cleared before this employee's figures are asked, because the
    // later requests for accounts and concepts name no employee and must not bring back an earlier
    // one's.
    ask(contributionsForm, QStringLiteral("CleanConcepts"), QString(), NKPayrollRequests::Direct);
    const TKDouble contributions = NKPayrollPostings::rounded(number(
        ask(contributionsForm, QStringLiteral("EmployeeAFP"), QStringList{key, earnedText, totalText},
            NKPayrollRequests::Direct)
            .toStringList()
            .value(0)));
    setCell(32, contributions);
    const QVariantMap afpAccounts =
        ask(contributionsForm, QStringLiteral("AFPAccounts"), QString(), NKPayrollRequests::Direct).toMap();
    // What is withheld from the employee is a credit, hence the subtraction; the same
    // contributions are recorded below by concept, as amounts owed.
    for (auto entry = afpAccounts.constBegin(); entry != afpAccounts.constEnd(); ++entry)
        NKPayrollPostings::subtract(_postings.accounts, entry.key(), number(entry.value().toString()));
    const QVariantMap afpConcepts =
        ask(contributionsForm, QStringLiteral("AFPConcepts"), QString(), NKPayrollRequests::Direct).toMap();
    // The map runs in key order, so this ends as the highest concept key, not the last one
    // calculated. It stays empty when the employee has no such contribution.
    QString lastAfpConcept;
    for (auto entry = afpConcepts.constBegin(); entry != afpConcepts.constEnd(); ++entry) {
        NKPayrollPostings::add(_postings.fixedDiscounts, entry.key(), number(entry.value().toString()));
        lastAfpConcept = entry.key();
    }

    const TKDouble discounts = bonusesOrDiscounts(QStringLiteral("EmployeeDiscounts"), date, true);
    setCell(33, discounts);
    const TKDouble absence = NKPayrollPostings::rounded(basic * number(worked.value(Absences)) / thirty);
    setCell(34, absence);
    // Taken on the whole total, before any deduction. The credit is posted here, while the debt by
    // concept waits until the end of the line.
    const TKDouble solidarityContribution = solidarity(total);
    NKPayrollPostings::subtract(_postings.accounts, payableAccount(QStringLiteral("SpecialConcept")),
                                solidarityContribution);
    setCell(SolidarityColumn, solidarityContribution);
    provisions(total);

    NKVatCredit vat(_requests, _postings);
    // Has to come before the net pay, which needs the withheld amount, and after the contributions
    // and solidarity it takes as input.
    if (!vat.settle(total, contributions, solidarityContribution, declared, _record.value(VatBalance))) {
        _error = vat.error();
        return false;
    }
    const NKVatCredit::Settlement settlement = vat.settlement();
    // The credit balance and the withholding are shown without decimals, unlike the other amounts
    // of the line.
    setCell(BroughtForwardColumn, settlement.broughtForward, 0);
    setCell(UpdateColumn, settlement.update, 0);
    setCell(CarriedForwardColumn, settlement.carriedForward, 0);
    setCell(WithheldColumn, settlement.withheld, 0);

    // The net pay is not posted to an account here, just summed in netTotal. It equals the line's
    // debits for wages, hours, bonuses and seniority less its deductions other than absences,
    // which the wages debit already leaves out.
    const TKDouble net = total - contributions - discounts - absence - solidarityContribution - settlement.withheld;
    setCell(NetPayColumn, net);
    qCDebug(lcPayroll).noquote() << QStringLiteral("--------- %1").arg(net.toQString(2));
    // The wages account pays the days the line pays, less the absences it
    // takes back: what the net pay and the deductions owe for them.
    NKPayrollPostings::add(_postings.accounts, accountKey(WagesAccount), daysPay - absence);
    _postings.netTotal = _postings.netTotal + net;

    employerContributions(totalText);
    // The contribution is in cents, so this asks whether it is at least 0.01: a total of 13001
    // passes, one of 13000.40 rounds to 0.00 and does not.
    if (TKDouble(solidarityContribution.toQString(2)) > TKDouble(QStringLiteral("0.005"))) {
        if (lastAfpConcept.isEmpty()) {
            _error = tr("El empleado %1 aporta %2 al fondo solidario, pero no tiene un aporte laboral al que "
                        "cargarlo: revise sus aportes")
                         .arg(_cells.value(EmployeeColumn).display, solidarityContribution.toQString(2));
            return false;
        }
        // The solidarity amount has no concept of its own among the debts, so it is owed together
        // with the employee's last contribution.
        NKPayrollPostings::add(_postings.fixedDiscounts, lastAfpConcept, solidarityContribution);
    }
    return true;
}

TKDouble NKSalaryLine::hoursPay(int column, const QString& hours, const TKDouble& hourly, const TKDouble& multiplier,
                                int account)
{
    setCell(column, hours);
    // Rounded before it is shown, posted and returned, so the three agree. At 20 an hour with a
    // multiplier of 2, 3 hours pay 120.
    const TKDouble pay = NKPayrollPostings::rounded(number(hours) * hourly * multiplier);
    setCell(column + 1, pay);
    NKPayrollPostings::add(_postings.accounts, accountKey(account), pay);
    return pay;
}

TKDouble NKSalaryLine::bonusesOrDiscounts(const QString& request, const QString& dateText, bool discount)
{
    const QStringList texts =
        ask(bonusSheetForm, request, QVariantList{_record.value(Key), dateText}, NKPayrollRequests::Direct)
            .toStringList();
    // Asked for bonuses and again for discounts; addSheets() keeps a sheet read by both just once.
    noteSheets(bonusSheetForm);
    TKDouble total;
    for (const QString& text : texts) {
        const QPair<TKDouble, QString> bonus = bonusText(text);
        // Each amount is rounded before it is summed, so the cell equals the sum of the postings;
        // rounding the sum alone could differ by a cent.
        const TKDouble amount = NKPayrollPostings::rounded(bonus.first);
        total = total + amount;
        if (discount)
            NKPayrollPostings::subtract(_postings.accounts, bonus.second, amount);
        else
            NKPayrollPostings::add(_postings.accounts, bonus.second, amount);
    }
    return total;
}

TKDouble NKSalaryLine::seniorityBonus(const Employee& employee)
{
    const int months = employee.monthsOfService;
    // Completed years choose the percent: 18 months of service still use that of year 1.
    const int years = months / 12;
    const bool apportion = ask(configurationForm, QStringLiteral("SeniorityBonusApportion"), QVariant(),
                               NKPayrollRequests::Channel)
                               .toBool();
    const TKDouble percent(
        ask(seniorityForm, QStringLiteral("Percent"), QString::number(years), NKPayrollRequests::Direct).toString());
    const TKDouble minimumWage = number(configuration(QStringLiteral("MinimumWage")));
    const TKDouble hundred(100.0);
    const TKDouble three(3.0);
    // Outside an anniversary month the whole month is paid at one percent: a minimum wage of 2000
    // at 5% gives 300. The test for less than one month is needed because 0 is also a multiple of
    // 12 and would ask for the percent of year -1.
    if (!apportion || months < 1 || months % 12 != 0)
        return three * minimumWage * percent / hundred;
    // The anniversary month: the days before the anniversary at last year's percent.
    const int day = employee.hiring.day();
    const TKDouble lastPercent(
        ask(seniorityForm, QStringLiteral("Percent"), QString::number(years - 1), NKPayrollRequests::Direct).toString());
    const TKDouble thirty(30.0);
    // The two parts share out 30 days. Hired on the 11th, with a minimum wage of 2000 and percents
    // of 5 and 11, the employee gets 10 days of 300 (100) and 20 days of 660 (440), 540 in all.
    // Hired on the 31st, the full month stays at last year's percent.
    return three * minimumWage * lastPercent / hundred / thirty * TKDouble(double(day - 1))
        + three * minimumWage * percent / hundred / thirty * TKDouble(double(31 - day));
}

void NKSalaryLine::provisions(const TKDouble& total)
{
    // One twelfth of the total is set aside for each benefit, so 12000 earned gives 1000. The same
    // rounded amount is credited to the payable and debited to the expense, which keeps each pair
    // balanced.
    const TKDouble provision = NKPayrollPostings::rounded(total / TKDouble(12.0));
    NKPayrollPostings::subtract(_postings.accounts, payableAccount(QStringLiteral("BonusPayableConcept")), provision);
    NKPayrollPostings::add(_postings.accounts, accountKey(BonusAccount), provision);
    NKPayrollPostings::add(_postings.bonus, _record.value(BonusConcept), provision);
    // The second bonus, like the prima below, is provided for when the payroll form says so; a
    // form that is not loaded counts as no.
    if (ask(payrollForm, QStringLiteral("SecondBonus"), QVariant(), NKPayrollRequests::Direct).toBool()) {
        NKPayrollPostings::subtract(_postings.accounts, payableAccount(QStringLiteral("SecondBonusPayableConcept")),
                                    provision);
        NKPayrollPostings::add(_postings.accounts, accountKey(SecondBonusAccount), provision);
        NKPayrollPostings::add(_postings.secondBonus, _record.value(SecondBonusConcept), provision);
    }
    // Compensation is posted to accounts alone: unlike the other provisions, it is not recorded by
    // concept.
    NKPayrollPostings::subtract(_postings.accounts, payableAccount(QStringLiteral("CompensationConcept")), provision);
    NKPayrollPostings::add(_postings.accounts, accountKey(CompensationAccount), provision);
    if (ask(payrollForm, QStringLiteral("Prima"), QVariant(), NKPayrollRequests::Direct).toBool()) {
        NKPayrollPostings::subtract(_postings.accounts, payableAccount(QStringLiteral("PrimaConcept")), provision);
        NKPayrollPostings::add(_postings.accounts, accountKey(PrimaAccount), provision);
        NKPayrollPostings::add(_postings.prima, _record.value(PrimaConcept), provision);
    }
}

void NKSalaryLine::employerContributions(const QString& total)
{
    // The answer is not used: the call makes the form work out the employer's share, which the two
    // requests below then read without naming the employee. They must follow it directly.
    ask(contributionsForm, QStringLiteral("EmployeePatron"),
        QStringList{_record.value(Key), _record.value(BasicSalary), total}, NKPayrollRequests::Direct);
    const QVariantMap accounts =
        ask(contributionsForm, QStringLiteral("PatronAccounts"), QString(), NKPayrollRequests::Direct).toMap();
    for (auto entry = accounts.constBegin(); entry != accounts.constEnd(); ++entry) {
        const TKDouble amount = number(entry.value().toString());
        NKPayrollPostings::subtract(_postings.accounts, entry.key(), amount);
        // The several credits are matched by debits to a single expense account of the employee,
        // so the employer's share balances by itself and leaves the net pay untouched.
        NKPayrollPostings::add(_postings.accounts, accountKey(EmployerAccount), amount);
    }
    const QVariantMap concepts =
        ask(contributionsForm, QStringLiteral("PatronConcepts"), QString(), NKPayrollRequests::Direct).toMap();
    // These debts go into the same map as the employee's contributions, so a concept owed by both
    // sides becomes one amount.
    for (auto entry = concepts.constBegin(); entry != concepts.constEnd(); ++entry)
        NKPayrollPostings::add(_postings.fixedDiscounts, entry.key(), number(entry.value().toString()));
}
