/*
 * Serves one settings record in two separate ways: requests read the first row of the browse set
 * by position, while editing runs through the widgets and the mapper, so a value being edited is
 * not in the answers until the browse set holds it. When nothing is stored, activate starts a new
 * record; addSetupConf fills in its defaults and then calls editSetupConf, so new and stored
 * records get the same currency lock and account ranges.
 */
#include "FormAccountingConfig.h"

#include "NKBrowseRecords.h"
#include "NKAccountRange.h"

#include <QDataWidgetMapper>

#include <QStandardItemModel>

namespace {

const QString entryForm = QStringLiteral("FormAccountEntry");

// Positions of the stored record.
constexpr int CurrencyPosition = 1;
// These positions must follow the column order of the browse set, since nothing checks them by
// name.
constexpr int ResultsAccountPosition = 2;
constexpr int AcumAccountPosition = 3;
constexpr int InflationAccountPosition = 4;
constexpr int ExchangeRateAccountPosition = 5;
constexpr int ReportDigitsPosition = 6;
constexpr int AmountDigitsPosition = 7;
constexpr int RoundUpAccountPosition = 9;
constexpr int InflationCurrencyPosition = 10;

// Decimal places of amounts and rates while no configuration is stored.
constexpr int DefaultDecimalDigits = 2;

} // namespace

FormAccountingConfig::FormAccountingConfig() = default;

int FormAccountingConfig::componentType()
{
    return Config;
}

QIcon FormAccountingConfig::icon()
{
    return QIcon();
}

QString FormAccountingConfig::title()
{
    return tr("Configuración Contable");
}

QString FormAccountingConfig::componentName()
{
    return QStringLiteral("FormAccountingConfig");
}

QString FormAccountingConfig::dbTable()
{
    return QStringLiteral("actAccountingConfig");
}

bool FormAccountingConfig::validateFormRecord(QWidget**)
{
    return true;
}

void FormAccountingConfig::uiSetup()
{
    setupUi(this);
    // Only marks the ranges as due; the first set-up afterwards applies them.
    _rangesPending = true;
}

void FormAccountingConfig::createUIPost()
{
    // The same four accounts that accountsAreSet tests. The rounding account is left out here,
    // although setAccountRanges covers it too.
    for (DKForeignTextField* required : {xftResultsAccount, xftAcumAccount, xftInflationAccount,
                                         xftExchangeRateAccount})
        required->setNull(false);
}

// ---- Answers ------------------------------------------------------------------

QVariant FormAccountingConfig::processRequestExec(const QString& request, const QVariant&)
{
    if (request == QLatin1String("DecimalDigits"))
        return decimalDigits();
    if (request == QLatin1String("CurrentCondition"))
        return accountsAreSet();
    if (request == QLatin1String("Currency"))
        return storedValue(CurrencyPosition);
    if (request == QLatin1String("RoundUpAccount"))
        return accountPair(RoundUpAccountPosition);
    if (request == QLatin1String("InflationAccount"))
        return accountPair(InflationAccountPosition);
    if (request == QLatin1String("ExchangeRateAccount"))
        return accountPair(ExchangeRateAccountPosition);
    if (request == QLatin1String("ResultsAccount"))
        return accountPair(ResultsAccountPosition);
    if (request == QLatin1String("AcumAccount"))
        return accountPair(AcumAccountPosition);
    if (request == QLatin1String("InflationCurrency"))
        return storedValue(InflationCurrencyPosition);
    // An unknown request yields an invalid variant, distinct from a known one whose stored value
    // is empty, which yields a valid variant holding an empty string.
    return QVariant();
}

bool FormAccountingConfig::hasStoredRecord() const
{
    return NKBrowseRecords(componentSetModel()).hasCell(0, 0);
}

QString FormAccountingConfig::storedValue(int position) const
{
    return NKBrowseRecords(componentSetModel()).value(0, position);
}

QVariantList FormAccountingConfig::accountPair(int position) const
{
    const NKBrowseRecords records(componentSetModel());
    return {records.value(0, position), records.text(0, position)};
}

QVariantList FormAccountingConfig::decimalDigits() const
{
    // Without this case the empty values would convert to 0 and callers would be told to use no
    // decimals.
    if (!hasStoredRecord())
        return {DefaultDecimalDigits, DefaultDecimalDigits};
    // Report digits come first, amount digits second: stored values 0 and 4 give [0, 4]. In an
    // existing record a blank value converts to 0, not to the default.
    return {storedValue(ReportDigitsPosition).toInt(), storedValue(AmountDigitsPosition).toInt()};
}

bool FormAccountingConfig::accountsAreSet() const
{
    for (int position : {ResultsAccountPosition, AcumAccountPosition, InflationAccountPosition,
                         ExchangeRateAccountPosition}) {
        // A key of nothing but spaces counts as not set. With no record stored the first position
        // is already empty, so the answer is false.
        if (storedValue(position).simplified().isEmpty())
            return false;
    }
    return true;
}

bool FormAccountingConfig::currentCondition()
{
    // Goes through the request so that the form's own check and the answer to other components
    // can't differ.
    return processRequestExec(QStringLiteral("CurrentCondition"), QVariant()).toBool();
}

// ---- Set-ups --------------------------------------------------------------------

// The stored record opens for editing; while none is stored, a new one is
// prepared so that the settings can be made at all.
void FormAccountingConfig::activate()
{
    NKComponentBase::activate();
    // The action is tested so that returning to the form while a record is being added or edited
    // doesn't start another add over it.
    if (componentCurrentAction() == NoAction && initComplete() && !hasStoredRecord())
        addSetup();
}

void FormAccountingConfig::addSetupConf()
{
    xpkAccountingConfig->setText(QStringLiteral("1"));
    for (DKIntegerField* digits : {xifReportDigits, xifAccountEntryDecimalDigits, xifSalesRoundDigits})
        digits->setValue(DefaultDecimalDigits);
    // Written by the form, not typed: into the record through the mapper.
    if (_widgetMapper)
        _widgetMapper->submit();
    // A new record needs the currency lock and the account ranges as well.
    editSetupConf();
}

void FormAccountingConfig::editSetupConf()
{
    lockCurrencyOnceEntriesExist();
    // The ranges are applied once after uiSetup, whereas the currency lock above is worked out at
    // each set-up, because the number of entries can change in between.
    if (_rangesPending)
        setAccountRanges();
    _rangesPending = false;
    // Hidden from the user, yet addSetupConf still gives it the default in a new record.
    xifSalesRoundDigits->hide();
    lblSalesRoundDigits->hide();
}

void FormAccountingConfig::lockCurrencyOnceEntriesExist()
{
    // A count of 0 leaves the currency open, and 5 locks it. If the entry form isn't available,
    // the currency stays open as well.
    NKComponentBase* entries = component(entryForm);
    // A count not known yet (-1) counts as entries.
    xfcCurrency->setEnabled(!entries || entries->totalRecords() == 0);
}

void FormAccountingConfig::setAccountRanges()
{
    NKAccountRange(*this).applyTo({xftResultsAccount, xftAcumAccount, xftInflationAccount,
                                   xftExchangeRateAccount, xftRoundUpAccount});
}
