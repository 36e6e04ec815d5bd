/*
 * Runs the period of an adjustment form: its dates, the rate pages that follow them, the check
 * against other processes, the adjustment query and the accounting entry. A date change clears the
 * rate keys and asks the pages for the tables of the new dates; factors() then reads the
 * conversion factors from those pages and queryAdjustments() puts them into its SQL. Queries are
 * sent and then waited for, while handleAnswer() stores the outcome in members that the waiting
 * method reads afterwards. generateEntry() comes last and remembers the period it filled, so that
 * a repeated save can keep the same entry.
 */
#include "NKAdjustmentProcess.h"

#include "DKDateField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentWait.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

#include <QAbstractButton>
#include <QStackedWidget>
#include <QtMath>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString ratesForm = QStringLiteral("FormExchangeRateDetail");
const QString configForm = QStringLiteral("FormAccountingConfig");
constexpr int keySearching = 2;
constexpr int disableButton = 11;
const TKDouble negligibleAmount(QStringLiteral("0.001"));
constexpr int lineDecimals = 2;

bool isNumber(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

} // namespace

QString NKAdjustmentProcess::pastQuery()
{
    return QStringLiteral("SELPast");
}

QString NKAdjustmentProcess::accountsQuery()
{
    return QStringLiteral("SELAccounts");
}

// Finds the form's fields by object name, so the widgets must exist by now. Apart from the start
// rate, which is looked up only with options.startRates, later code uses the fields without a null
// check; a form has to carry them under exactly these names.
NKAdjustmentProcess::NKAdjustmentProcess(NKComponentBase& form, const QString& keyField,
                                         std::function<void()> submit, const Options& options)
    : QObject(&form)
    , _form(form)
    , _keyField(keyField)
    , _submit(std::move(submit))
    , _options(options)
{
    _fields.startDate = form.findChild<DKDateField*>(QStringLiteral("xdfStartDate"));
    _fields.endDate = form.findChild<DKDateField*>(QStringLiteral("xdfEndDate"));
    if (options.startRates)
        _fields.startRate = form.findChild<DKForeignTextField*>(QStringLiteral("xftStartExchangeRate"));
    _fields.endRate = form.findChild<DKForeignTextField*>(options.endRateField);
    _fields.accountEntry = form.findChild<DKForeignComponent*>(QStringLiteral("xfcAccountEntry"));
    _fields.description = form.findChild<DKTextField*>(QStringLiteral("xtfDescription"));
    _fields.useTransactionDate = form.findChild<QAbstractButton*>(QStringLiteral("xbfUseTransactionDate"));
}

NKComponentBaseEmbedded* NKAdjustmentProcess::endRates() const
{
    return _finalRates;
}

NKComponentBase* NKAdjustmentProcess::loaded(const QString& name) const
{
    NKMainWindowBase* host = _form.mainWindow();
    return host ? host->findComponent(name) : nullptr;
}

void NKAdjustmentProcess::createPages()
{
    NKComponentBase* rates = loaded(ratesForm);
    // Without the rates form no page is made; the methods that use the pages test them for null.
    if (!rates)
        return;
    QWidget* finalPage = _form.addStackPage();
    _finalRates = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), &_form, finalPage);
    if (_options.startRates) {
        QWidget* initialPage = _form.addStackPage();
        _initialRates = rates->createEmbedded(0, 0, tr("Tipo de Cambio Inicial"), &_form, initialPage);
    }
    if (_initialRates) {
        _initialRates->processRequestExec(QStringLiteral("SetNotify"), false);
        _initialRates->processRequestExec(QStringLiteral("SetNotify2"), true);
    }
    // The factors are read from the tables of the dates: a date change
    // waits for its table.
    for (NKComponentBaseEmbedded* page : {_finalRates.data(), _initialRates.data()}) {
        if (page)
            page->processRequestExec(QStringLiteral("WaitForRate"), true);
    }
    // Disabling a parent widget in Qt disables its children too, so one call on the stack covers
    // the pages in it.
    if (auto* stack = qobject_cast<QStackedWidget*>(finalPage->parentWidget()))
        stack->setEnabled(false);
    else
        finalPage->setEnabled(false);
    // The entry field generates no record until generateEntry has lines to book and switches this
    // on.
    _fields.accountEntry->setGenerateRecord(false);
}

void NKAdjustmentProcess::connectDates(bool connected)
{
    for (DKDateField* date : {_fields.startDate, _fields.endDate}) {
        // Disconnecting first keeps a second connectDates(true) from adding a duplicate
        // connection, which would run followDates twice for one change.
        disconnect(date, &QDateEdit::dateChanged, this, &NKAdjustmentProcess::followDates);
        if (connected)
            connect(date, &QDateEdit::dateChanged, this, &NKAdjustmentProcess::followDates);
    }
}

void NKAdjustmentProcess::followDates()
{
    // A date without a rate table must not keep the table of the date before.
    clearRates();
    // The final page follows the end date and the initial page the start date; both are asked
    // again even when only one date changed, because clearRates has emptied both.
    if (_finalRates)
        _finalRates->processRequestExec(QStringLiteral("GetLastExchangeRate"), dateText(endDate()));
    if (_initialRates)
        _initialRates->processRequestExec(QStringLiteral("GetLastExchangeRate"), dateText(startDate()));
}

void NKAdjustmentProcess::resetPages()
{
    for (NKComponentBaseEmbedded* page : {_finalRates.data(), _initialRates.data()}) {
        if (page)
            page->addSetup();
    }
}

void NKAdjustmentProcess::clearRates()
{
    resetPages();
    for (DKForeignTextField* key : {_fields.startRate, _fields.endRate}) {
        if (key)
            key->setCurrentValue(QString());
    }
    // The keys were emptied by code, so they are submitted here to take the stale ones out of the
    // form's data as well. Calling an empty std::function would throw, hence the test.
    if (_submit)
        _submit();
}

void NKAdjustmentProcess::addSetupConf()
{
    // With the signals off, setting two dates does not start lookups for a half-set period. The
    // explicit followDates() below then runs once, even when the dates already had these values
    // and would have sent no signal.
    connectDates(false);
    const QDate today = QDate::currentDate();
    // On 2024-05-17 this gives 2024-05-01 to 2024-05-17 with monthToDate, otherwise 2024-01-01 to
    // 2024-12-31.
    if (_options.monthToDate) {
        _fields.startDate->setDate(QDate(today.year(), today.month(), 1));
        _fields.endDate->setDate(today);
    } else {
        _fields.startDate->setDate(QDate(today.year(), 1, 1));
        _fields.endDate->setDate(QDate(today.year(), 12, 31));
    }
    connectDates(true);
    followDates();
    _fields.description->setProperty("TxtValue", QString());
    enableFields(true);
    // Forgets the period of the last generated entry, so a new record does not pass for a repeated
    // save of the previous one.
    _entryPeriod = Period();
}

// The entry field is switched the opposite way to the period fields: a new record has dates and
// description open and the entry closed, a stored one the reverse.
void NKAdjustmentProcess::enableFields(bool enabled)
{
    // The casts give the braced list one common type; with mixed pointer types the loop would not
    // compile.
    for (QWidget* field : {static_cast<QWidget*>(_fields.description), static_cast<QWidget*>(_fields.endDate),
                           static_cast<QWidget*>(_fields.startDate)})
        field->setEnabled(enabled);
    _fields.accountEntry->setEnabled(!enabled);
}

void NKAdjustmentProcess::editSetupConf()
{
    // followDates would clear the rate keys, and here they belong to the stored record. For the
    // same reason the pages are reset with resetPages and not clearRates.
    connectDates(false);
    resetPages();
    // The final page shows the table of the stored key, while the initial page is looked up again
    // from the start date.
    if (_finalRates)
        _finalRates->processRequestExec(QStringLiteral("BrowseER"), _fields.endRate->currentValue());
    if (_initialRates)
        _initialRates->processRequestExec(QStringLiteral("GetLastExchangeRate"), dateText(startDate()));
    connectDates(true);
    enableFields(false);
    _form.setButtonEnabled(disableButton, true);
}

// Answers whether the request was taken. "SetExchangeRateKey2" counts as unknown when the process
// has no start rate field.
bool NKAdjustmentProcess::handleRequest(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("SetExchangeRateKey"))
        NKExchangeRateRecords::takeChosenSheet(*_fields.endRate, _submit, argument.toString());
    else if (request == QLatin1String("SetExchangeRateKey2") && _fields.startRate)
        NKExchangeRateRecords::takeChosenSheet(*_fields.startRate, _submit, argument.toString());
    else
        return false;
    return true;
}

bool NKAdjustmentProcess::addCondition()
{
    return NKExchangeRateRecords::exist(
        _form, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

void NKAdjustmentProcess::waitForRateKeys()
{
    NKComponentWait::until([this] {
        // A process without a start rate field has nothing to wait for on that side.
        return (!_fields.startRate || _fields.startRate->status() != keySearching)
            && _fields.endRate->status() != keySearching;
    });
}

bool NKAdjustmentProcess::validatePeriod()
{
    // The result is only used at the end, so a closed month does not keep the other two checks
    // from running.
    const bool monthOpen = NKFiscalMonth::isOpen(_form, endDate(), _fields.endDate);
    if (endDate() < startDate()) {
        emit _form.addLogEntry(tr("La fecha final no puede ser menor a la fecha inicial"),
                               NKComponentBase::WarningMessage);
        return false;
    }
    // Failure is assumed before asking, and only an answer with a good status clears it; a wait
    // that ends without that answer therefore refuses the period.
    _pastFailed = true;
    // A record ending on or after the new start blocks it, wherever that record begins: one that
    // ends 2024-03-31 refuses a start on 2024-03-31 and allows 2024-04-01. Periods must therefore
    // be processed in date order.
    _form.selectRecordsXML(pastQuery(), _keyField, _form.dbTable(),
                           QStringLiteral("sysEnabled = 1 AND sysAuthorized = 1 AND fldEndDate >= %1")
                               .arg(NKSqlLiteral::quoted(dateText(startDate()))),
                           QString(), QString(), true);
    // Without the answer nothing says the period is free.
    if (!_form.waitForCustomRequest(_form.customRequestNumber()) || _pastFailed)
        return false;
    return monthOpen && !_earlierProcess;
}

// True means the answer belonged to this object, even if the query failed; the form passes on only
// answers that get false.
bool NKAdjustmentProcess::handleAnswer(const QString& request, const QStringList& rows, int status)
{
    if (request == accountsQuery()) {
        readAdjustments(rows, status);
        return true;
    }
    if (request != pastQuery())
        return false;
    // A status of 0 marks a failed query; _earlierProcess then keeps its old value, which
    // validatePeriod does not read after a failure.
    _pastFailed = status == 0;
    if (_pastFailed) {
        emit _form.addLogEntry(tr("Error en el query de SELPast."), NKComponentBase::FaultMessage);
        return true;
    }
    _earlierProcess = !rows.isEmpty();
    if (_earlierProcess)
        emit _form.addLogEntry(
            tr("Ya existe un proceso cuya fecha final es mayor o igual a la fecha inicial de este proceso."),
            NKComponentBase::WarningMessage);
    return true;
}

bool NKAdjustmentProcess::enableDisableValidation(bool enable, bool fromOtherComponent)
{
    // Enabling is refused in every case, without a message; the tests below concern disabling
    // only.
    if (enable)
        return false;
    if (fromOtherComponent || !_fields.accountEntry->currentValue().isEmpty())
        return true;
    emit _form.addLogEntry(
        tr("El ajuste fue generado por otro componente. Debe realizar la operación en el componente origen."),
        NKComponentBase::WarningMessage);
    return false;
}

QString NKAdjustmentProcess::convert(NKComponentBaseEmbedded* rates, const Factors& factors) const
{
    if (!rates)
        return QString();
    // Converts the amount 1 between the two currencies and keeps the result as text, because it
    // goes into the query in that form. An invalid answer becomes an empty text, which factors()
    // rejects.
    return rates
        ->processRequestExec(QStringLiteral("ConvertCurrency"),
                             QVariantList{factors.inflationCurrency, factors.accountingCurrency, QStringLiteral("1")})
        .toString()
        .trimmed();
}

// Writes to the caller's factors only on success. It needs a process with start rates: without
// that field the initial factor stays empty and the call fails with a warning.
bool NKAdjustmentProcess::factors(Factors* factors)
{
    Factors found;
    if (loaded(configForm)) {
        found.accountingCurrency =
            _form.processRequest(configForm, QStringLiteral("Currency"), QVariant()).toString().trimmed();
        found.inflationCurrency =
            _form.processRequest(configForm, QStringLiteral("InflationCurrency"), QVariant()).toString().trimmed();
    }
    if (found.accountingCurrency.isEmpty() || found.inflationCurrency.isEmpty()) {
        emit _form.addLogEntry(tr("No están configuradas la moneda de la contabilidad y la moneda de inflación"),
                               NKComponentBase::WarningMessage);
        return false;
    }
    // A date without its rate table has no factor.
    const bool tablesFound =
        _fields.startRate && !_fields.startRate->currentValue().isEmpty() && !_fields.endRate->currentValue().isEmpty();
    found.initial = tablesFound ? convert(_initialRates, found) : QString();
    found.final = convert(_finalRates, found);
    // A factor goes into the query as a number: anything else would
    // change the query or book nothing.
    if (!isNumber(found.initial) || !isNumber(found.final) || found.initial.toDouble() == 0.0) {
        emit _form.addLogEntry(tr("No se encontró el tipo de cambio de la moneda de inflación al inicio y al final "
                                  "del periodo"),
                               NKComponentBase::WarningMessage);
        return false;
    }
    // Quoted only now, since convert() needs the plain currency codes and the query needs
    // literals.
    found.accountingCurrency = NKSqlLiteral::quoted(found.accountingCurrency);
    found.inflationCurrency = NKSqlLiteral::quoted(found.inflationCurrency);
    *factors = found;
    return true;
}

// Sums, for each account, how much its movements grow when restated by final / divisor. With
// factors 2 and 3, a debit of 100 grows by 100 * 3 / 2 - 100 = 50 and a credit of 40 by 20: debit
// first gives 30, credit first -30. The factors must come from factors(), as their currencies are
// inserted already quoted.
bool NKAdjustmentProcess::queryAdjustments(const QString& accountCondition, bool creditFirst,
                                           const Factors& factors)
{
    const QString first = creditFirst ? QStringLiteral("fldCredit") : QStringLiteral("fldDebit");
    const QString second = creditFirst ? QStringLiteral("fldDebit") : QStringLiteral("fldCredit");
    // By transaction date, each movement is divided by the rate in its own entry's table: at 2.5,
    // a debit of 100 with a final factor of 3 grows by 20. Otherwise the start factor applies to
    // all of them.
    const QString divisor =
        _fields.useTransactionDate->isChecked() ? QStringLiteral("T5.fldRate") : factors.initial;
    const QString amount = QStringLiteral("SUM((T3.%1 * %3 / %4) - T3.%1) - SUM((T3.%2 * %3 / %4) - T3.%2)")
                               .arg(first, second, factors.final, divisor);
    // The inner joins leave out entries whose rate table lacks this currency pair, whichever
    // divisor is used. The multi-argument arg() fills all markers in one pass, so a percent sign
    // in accountCondition, as in a LIKE pattern, is not taken for a marker.
    const QString where =
        QStringLiteral("T2.codExchangeRate = T4.pkyExchangeRate AND T4.pkyExchangeRate = T5.codExchangeRate AND "
                       "T5.codBaseCurrency= %1 AND T5.codTargetCurrency = %2 AND  T3.codAccount = T1.pkyAccount "
                       "AND %3 AND T1.sysEnabled = 1 AND T2.sysEnabled = 1 AND T2.pkyAccountEntry  = "
                       "T3.codAccountEntry AND T2.fldDate >= %4 AND T2.fldDate <= %5 ")
            .arg(factors.accountingCurrency, factors.inflationCurrency, accountCondition,
                 NKSqlLiteral::quoted(dateText(startDate())), NKSqlLiteral::quoted(dateText(endDate())));
    // Assumed failed until readAdjustments has accepted the answer, as with _pastFailed.
    _accountsFailed = true;
    _form.selectRecordsXML(accountsQuery(), QStringLiteral("T3.codAccount,T1.fldName,") + amount,
                           QStringLiteral("actAccount AS T1, actAccountEntry AS T2, actAccountEntryDetail AS T3, "
                                          "actExchangeRate AS T4, actExchangeRateDetail AS T5"),
                           where, QStringLiteral("T3.codAccount"), QStringLiteral("T3.codAccount"), true);
    return _form.waitForCustomRequest(_form.customRequestNumber()) && !_accountsFailed;
}

// Each answer replaces the previous adjustments, so results must be used before the next query. An
// empty answer warns but is no failure: queryAdjustments still returns true, with nothing stored.
void NKAdjustmentProcess::readAdjustments(const QStringList& rows, int status)
{
    _adjustments.clear();
    _accountsFailed = status == 0;
    if (!_accountsFailed && rows.isEmpty())
        emit _form.addLogEntry(tr("No existen datos en el periodo seleccionado"), NKComponentBase::WarningMessage);
    for (const QString& row : rows) {
        // A row reads account|name|amount: "1110|Cash|30.00" stores 30.00 under "1110". The query
        // groups by account, so a key comes once.
        const QString amount = row.section(QLatin1Char('|'), 2, 2).trimmed();
        if (!TKDouble::isReadable(amount)) {
            // One unreadable amount voids the whole answer, because an entry missing an account
            // would be wrong without showing it.
            _accountsFailed = true;
            break;
        }
        _adjustments.insert(row.section(QLatin1Char('|'), 0, 0), TKDouble(amount));
    }
    if (_accountsFailed) {
        _adjustments.clear();
        emit _form.addLogEntry(tr("Error en el query de SELAccounts"), NKComponentBase::FaultMessage);
    }
}

// The limit counts as negligible and the sign does not matter: 0.001 and -0.0005 are, 0.002 is
// not.
bool NKAdjustmentProcess::negligible(const TKDouble& amount)
{
    return magnitude(amount) <= negligibleAmount;
}

TKDouble NKAdjustmentProcess::rounded(const TKDouble& amount)
{
    TKDouble result;
    result.roundDec(amount, lineDecimals);
    return result;
}

TKDouble NKAdjustmentProcess::magnitude(const TKDouble& amount)
{
    const TKDouble zero(0.0);
    return amount < zero ? zero - amount : amount;
}

// The sign is lost: -12.5 gives the same text as 12.5. Whoever builds a line has to choose debit
// or credit from the amount itself.
QString NKAdjustmentProcess::amountText(const TKDouble& amount)
{
    return magnitude(rounded(amount)).toQString(lineDecimals);
}

// Drops keys that are not whole numbers: "1110", "x" and "2205" give "1110,2205". The result is
// empty when none is left.
QString NKAdjustmentProcess::keyList(const QStringList& keys)
{
    QStringList whole;
    for (const QString& key : keys) {
        if (NKSaveValue::isWholeNumber(key))
            whole << key;
    }
    return whole.join(QLatin1Char(','));
}

bool NKAdjustmentProcess::generateEntry(const QString& documentPrefix, const QString& descriptionText,
                                        const QList<NKAccountEntryGenerator::Line>& lines)
{
    if (lines.isEmpty()) {
        emit _form.addLogEntry(tr("No existen datos en el periodo seleccionado"), NKComponentBase::WarningMessage);
        return false;
    }
    _fields.accountEntry->setGenerateRecord(true);
    // A save repeated after a refusal keeps the entry as the user mended
    // it; only another period makes it anew.
    const Period period{startDate(), endDate()};
    // After a refused save for January, a second save for January finds the same period and keeps
    // the entry; changing the end date makes it anew. The lines passed in count only when the
    // entry is filled.
    const bool periodChanged = period != _entryPeriod;
    return NKAccountEntryGenerator::appendToSave(_form, periodChanged, [&] {
        if (!fillEntry(documentPrefix, descriptionText, lines))
            return false;
        // Set only after a successful fill, so a failed one is tried again by the next save.
        _entryPeriod = period;
        return true;
    });
}

bool NKAdjustmentProcess::fillEntry(const QString& documentPrefix, const QString& descriptionText,
                                    const QList<NKAccountEntryGenerator::Line>& lines)
{
    // Its destructor sets the entry forms back when this method returns; the filled entry stays in
    // them for appendToSave to take.
    NKAccountEntryGenerator entry(_form);
    if (!entry.begin())
        return false;
    const QString end = dateText(endDate());
    NKAccountEntryGenerator::Head head;
    // A prefix "EQA--" and an end date of 2024-12-31 give "EQA--2024-12-31".
    head.documentNumber = documentPrefix + end;
    head.date = endDate();
    head.type = 4;
    head.exchangeRate = _fields.endRate->currentValue();
    head.originForm = _form.componentName();
    // The process's record is inserted in this same save and has no stored key yet, so the entry
    // refers to it by local id.
    head.originKey = NKAccountEntryGenerator::localId(_form.dbTable());
    head.description = descriptionText.arg(end);
    // arg() replaces the lowest marker, so the date has already filled %1 and this call fills %2.
    // The free description goes in last: a "%1" typed by the user stays as it is.
    if (head.description.contains(QLatin1String("%2")))
        head.description = head.description.arg(_fields.description->toPlainText());
    entry.setHead(head);
    for (const NKAccountEntryGenerator::Line& line : lines)
        entry.addLine(line);
    // Must follow the last line. Amounts rounded one by one can miss the balance, as 100.00
    // against three times 33.33, and the 0.01 left over goes to the smaller side.
    entry.adjustTotal();
    return true;
}

QDate NKAdjustmentProcess::startDate() const
{
    return _fields.startDate->date();
}

QDate NKAdjustmentProcess::endDate() const
{
    return _fields.endDate->date();
}

QString NKAdjustmentProcess::dateText(const QDate& date) const
{
    return date.toString(dateFormat);
}
