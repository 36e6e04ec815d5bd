/*
 * Sets up the salary payroll document, derives its dates from the chosen period and answers
 * requests about it. The widgets and column names go to the shared payroll document as parts, and
 * that base also gets the first chance to answer a request. For a new payroll, changing the period
 * recomputes the date and the previous date; for a saved one that link is cut before its values
 * are loaded. Balances are revalued by converting them through two rate pages in turn.
 */
#include "FormSalaryPayroll.h"

#include "NKComponentBaseEmbedded.h"

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

FormSalaryPayroll::FormSalaryPayroll() = default;

QString FormSalaryPayroll::title()
{
    return tr("Planilla de Sueldos");
}

QString FormSalaryPayroll::componentName()
{
    return QStringLiteral("FormSalaryPayroll");
}

QString FormSalaryPayroll::dbTable()
{
    return QStringLiteral("hrsSalaryPayroll");
}

void FormSalaryPayroll::uiSetup()
{
    // The parts below copy widget pointers, which are set only once this call has built the form.
    setupUi(this);
    Parts payroll;
    payroll.key = xpkSalaryPayroll;
    payroll.keyColumn = QStringLiteral("pkySalaryPayroll");
    payroll.documentNumber = xrfDocumentNumber;
    payroll.date = xdfDate;
    payroll.officialDate = xdfPreviousDate;
    payroll.branch = xftCompanyBranch;
    payroll.context = xftContext;
    payroll.exchangeRate = xftExchangeRate;
    payroll.accountEntry = xfcAccountEntry;
    payroll.description = xtfDescription;
    payroll.closed = xbfClosed;
    payroll.printEntry = xbfPrintAccountEntry;
    payroll.load = pbtLoad;
    payroll.forecasts = {xbfForecastPrima, xbfForecastSecondBonus};
    payroll.header = {xrfDocumentNumber, xdfPeriod, xftContext, xftCompanyBranch, xbfClosed, pbtLoad, xdfDate,
                      xdfPreviousDate};
    payroll.settings = {{xrfWomanWorkingDays, QStringLiteral("WomanWorkingDays")},
                        {xrfManWorkingDays, QStringLiteral("ManWorkingDays")},
                        {xrfManWorkingHours, QStringLiteral("ManWorkingHours")},
                        {xrfWomanWorkingHours, QStringLiteral("WomanWorkingHours")},
                        {xrfMinimumWage, QStringLiteral("MinimumWage")},
                        {xrfTaxableWage, QStringLiteral("TaxableWage")}};
    payroll.closedColumn = 4;
    payroll.linesForm = QStringLiteral("FormSalaryPayrollDetail");
    payroll.linksForm = QStringLiteral("FormSalaryPayrollAccountsPayable");
    payroll.linksDocumentColumn = QStringLiteral("codSalaryPayroll");
    setParts(payroll);
    // Separate from the link to changeDate: the disconnect calls below name that slot, so this
    // notification stays in place for saved payrolls too.
    connect(xdfPeriod, &QDateEdit::dateChanged, this, &NKPayrollDocument::dataChanged);
}

QWidget* FormSalaryPayroll::monthField() const
{
    return xdfPeriod;
}

// ---- Dates ---------------------------------------------------------------------------------

QPair<QDate, QDate> FormSalaryPayroll::datesOf(const QDate& period)
{
    // Whatever day the period holds, the first date is the last day of its month.
    const QDate date(period.year(), period.month(), period.daysInMonth());
    // addMonths keeps the day where it can, so 30 April becomes 30 March; the month's length is
    // therefore taken again to reach 31 March. From 31 March it stops at the end of February, and
    // from January it moves into the previous year.
    const QDate before = date.addMonths(-1);
    return {date, QDate(before.year(), before.month(), before.daysInMonth())};
}

void FormSalaryPayroll::changeDate()
{
    const QPair<QDate, QDate> dates = datesOf(xdfPeriod->date());
    xdfDate->setDate(dates.first);
    xdfPreviousDate->setDate(dates.second);
}

void FormSalaryPayroll::setNewDates()
{
    // Removing the link first keeps it single. Otherwise each call would add another connection
    // and changeDate would run several times per change.
    disconnect(xdfPeriod, &QDateEdit::dateChanged, this, &FormSalaryPayroll::changeDate);
    connect(xdfPeriod, &QDateEdit::dateChanged, this, &FormSalaryPayroll::changeDate);
    // Called directly because dateChanged is not emitted while the period stays the same, and the
    // dates must be right from the start.
    changeDate();
}

void FormSalaryPayroll::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // A saved payroll keeps its dates.
    disconnect(xdfPeriod, &QDateEdit::dateChanged, this, &FormSalaryPayroll::changeDate);
    // Runs after the disconnect, since a period set during loading would otherwise make changeDate
    // replace the stored dates with computed month ends. The link stays off until setNewDates is
    // called again.
    NKPayrollDocument::editSetup(values, displayValues, modifiers);
}

// ---- Named requests ------------------------------------------------------------------------

QVariant FormSalaryPayroll::processRequestExec(const QString& request, const QVariant& argument)
{
    bool answered = false;
    // A request the shared document has answered does not reach the names below, even if its
    // answer is an empty variant.
    const QVariant answer = documentAnswer(request, argument, &answered);
    if (answered)
        return answer;
    if (request == QLatin1String("Period"))
        return xdfPeriod->date().toString(dateFormat);
    if (request == QLatin1String("SecondBonus"))
        return xbfForecastSecondBonus->isChecked();
    if (request == QLatin1String("Prima"))
        return xbfForecastPrima->isChecked();
    if (request == QLatin1String("UpdateValue"))
        return updateValue(argument.toString());
    return QVariant();
}

QString FormSalaryPayroll::updateValue(const QString& amount)
{
    // Without its rate pages the payroll cannot convert: no answer, and the
    // lines refuse to load rather than wipe the balances.
    if (!ratePage() || !officialRatePage())
        return QString();
    // Both currencies are asked from the configuration forms at each call, so none is remembered
    // between calls.
    const QString accounting = processRequest(QStringLiteral("FormAccountingConfig"), QStringLiteral("Currency"),
                                              QVariant())
                                   .toString();
    const QString payroll =
        processRequest(QStringLiteral("FormHumanResourcesConfig"), QStringLiteral("Currency"), QVariant()).toString();
    // A blank amount is converted as 0, which keeps it apart from the empty text returned above
    // when a rate page is missing.
    const QString value = amount.trimmed().isEmpty() ? QStringLiteral("0") : amount;
    // The first step goes from accounting to payroll currency at the official page's rate.
    const QString converted =
        officialRatePage()
            ->processRequestExec(QStringLiteral("ConvertCurrency"), QStringList{accounting, payroll, value})
            .toString();
    // The way back uses the payroll's own rate page, with the currencies swapped, so the
    // difference between the rates remains in the result. At 7.00 official and 7.10 payroll
    // accounting units per payroll unit, 700 becomes 100 and then 710; with equal rates the amount
    // comes back unchanged, apart from rounding.
    return ratePage()
        ->processRequestExec(QStringLiteral("ConvertCurrency"), QStringList{payroll, accounting, converted})
        .toString();
}
