/*
 * Describes the annual bonus to NKPayrollDocument and adds its own rules for dates. uiSetup hands
 * the base the widgets, column names and related forms it works with. On a new bonus the
 * document's date follows the end period through a signal connection; editing cuts that connection
 * before the base's setup and then locks the end period. Checks and named requests go to the base
 * first, and this class adds to them only when the base has not already refused or answered.
 */
#include "FormSpecialBonus.h"

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

FormSpecialBonus::FormSpecialBonus() = default;

QString FormSpecialBonus::title()
{
    return tr("Bonos Anuales");
}

QString FormSpecialBonus::componentName()
{
    return QStringLiteral("FormSpecialBonus");
}

QString FormSpecialBonus::dbTable()
{
    return QStringLiteral("hrsSpecialBonus");
}

void FormSpecialBonus::uiSetup()
{
    setupUi(this);
    // The widgets exist only after setupUi, so the parts are collected here and handed over once
    // complete.
    Parts bonus;
    bonus.key = xpkSpecialBonus;
    bonus.keyColumn = QStringLiteral("pkySpecialBonus");
    bonus.documentNumber = xrfDocumentNumber;
    bonus.date = xdfDate;
    bonus.branch = xftCompanyBranch;
    bonus.context = xftContext;
    bonus.exchangeRate = xftExchangeRate;
    bonus.accountEntry = xfcAccountEntry;
    bonus.description = xtfDescription;
    bonus.closed = xbfClosed;
    bonus.printEntry = xbfPrintAccountEntry;
    bonus.load = pbtLoad;
    bonus.header = {xrfDocumentNumber, xdfStartPeriod, xdfEndPeriod, xftContext, xftCompanyBranch, xbfClosed, pbtLoad,
                    xdfDate, xdfSeniorityDate};
    bonus.settings = {{xrfWomanWorkingDays, QStringLiteral("WomanWorkingDays")},
                      {xrfManWorkingDays, QStringLiteral("ManWorkingDays")},
                      {xrfManWorkingHours, QStringLiteral("ManWorkingHours")},
                      {xrfWomanWorkingHours, QStringLiteral("WomanWorkingHours")},
                      {xrfMinimumWage, QStringLiteral("MinimumWage")},
                      {xrfTaxableWage, QStringLiteral("TaxableWage")}};
    bonus.closedColumn = 5;
    bonus.linesForm = QStringLiteral("FormSpecialBonusDetail");
    bonus.linksForm = QStringLiteral("FormSpecialBonusAccountsPayable");
    bonus.linksDocumentColumn = QStringLiteral("codSpecialBonus");
    // The bonus is owed as wages: no provisions.
    bonus.provisions = false;
    setParts(bonus);
    // Separate from the connection to changeDate: this one stays when editing cuts the other.
    connect(xdfEndPeriod, &QDateEdit::dateChanged, this, &NKPayrollDocument::dataChanged);
}

// ---- Dates ---------------------------------------------------------------------------------

QDate FormSpecialBonus::dateOf(const QDate& endPeriod)
{
    // The last day of the end period's month: 2024-02-10 gives 2024-02-29.
    return QDate(endPeriod.year(), endPeriod.month(), endPeriod.daysInMonth());
}

void FormSpecialBonus::changeDate()
{
    xdfDate->setDate(dateOf(xdfEndPeriod->date()));
}

void FormSpecialBonus::setNewDates()
{
    // Disconnecting first keeps a second call from connecting twice. Connecting emits nothing, so
    // changeDate is called once by hand to set the date from the end period already shown.
    disconnect(xdfEndPeriod, &QDateEdit::dateChanged, this, &FormSpecialBonus::changeDate);
    connect(xdfEndPeriod, &QDateEdit::dateChanged, this, &FormSpecialBonus::changeDate);
    changeDate();
}

void FormSpecialBonus::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // A saved bonus keeps its date.
    disconnect(xdfEndPeriod, &QDateEdit::dateChanged, this, &FormSpecialBonus::changeDate);
    // The connection must be cut before this call: an end period set while it held would overwrite
    // the document's date.
    NKPayrollDocument::editSetup(values, displayValues, modifiers);
}

void FormSpecialBonus::editSetupConf()
{
    NKPayrollDocument::editSetupConf();
    // Its date was taken from it: the end period of a saved bonus stays.
    xdfEndPeriod->setEnabled(false);
}

bool FormSpecialBonus::validateFormRecord(QWidget** focusWidget)
{
    if (!NKPayrollDocument::validateFormRecord(focusWidget))
        return false;
    // The whole dates count, days included.
    if (xdfEndPeriod->date() < xdfStartPeriod->date()) {
        // Equal dates pass: a period from 2024-03-01 to 2024-03-01 is accepted, one ending on
        // 2024-02-29 is not.
        xdfStartPeriod->setFocus();
        emit addLogEntry(tr("El periodo final no puede ser menor al inicial"), WarningMessage);
        return false;
    }
    return true;
}

// ---- Named requests ------------------------------------------------------------------------

QVariant FormSpecialBonus::processRequestExec(const QString& request, const QVariant& argument)
{
    // The flag, not the answer, tells whether the base handled the request, since an invalid
    // QVariant may be an answer too.
    bool answered = false;
    const QVariant answer = documentAnswer(request, argument, &answered);
    if (answered)
        return answer;
    if (request == QLatin1String("StartPeriod"))
        return xdfStartPeriod->date().toString(dateFormat);
    if (request == QLatin1String("EndPeriod"))
        return xdfEndPeriod->date().toString(dateFormat);
    // "UpdateValue" and anything else: the bonus converts no currency.
    return QVariant();
}
