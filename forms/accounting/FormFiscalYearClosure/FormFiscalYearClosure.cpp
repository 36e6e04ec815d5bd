/*
 * Closes a fiscal year with one or two generated account entries, written in the same save as the
 * closing record. Choosing a year fetches its months, and their answer sets the dates and asks for
 * the exchange rates of the closing date. On a save, acceptFormPreCommit fetches the balances,
 * validateFormRecord refuses a closing without them, so it has to run later, and
 * acceptFormPostCommit turns them into entries and links. Both queries answer through
 * processCustomAnswerExec, which leaves its results in _closingDate, _balances and _balancesRead.
 * For actions other than adding, no balances are read and no entries made.
 */
#include "FormFiscalYearClosure.h"

#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKPrimaryKey.h"
#include "DKTextField.h"
#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKComponentBaseEmbedded.h"
#include "NKGeneratedEntry.h"
#include "NKExchangeRateRecords.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKVersion.h"
#include "TKDouble.h"

#include <QDataWidgetMapper>
#include <QRegularExpression>
#include <QStackedWidget>

namespace {

TKDouble atDecimals(const TKDouble& amount, int decimals)
{
    TKDouble rounded;
    rounded.roundDec(amount, decimals);
    return rounded;
}

// Entry lines carry no sign, since the side they stand on tells it: -30.00 is written as 30.00 on
// the credit side.
TKDouble magnitude(const TKDouble& amount)
{
    const TKDouble zero(0.0);
    return amount < zero ? zero - amount : amount;
}

const QString fiscalMonthQuery = QStringLiteral("SELFiscalMonth");
const QString balanceQuery = QStringLiteral("SELCostCenter");
const QString fiscalMonthForm = QStringLiteral("FormFiscalMonth");
const QString fiscalYearForm = QStringLiteral("FormFiscalYear");
const QString accountForm = QStringLiteral("FormAccount");
const QString configForm = QStringLiteral("FormAccountingConfig");
const QString ratesForm = QStringLiteral("FormExchangeRateDetail");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QChar separator = QLatin1Char('|');
constexpr int monthsOfAYear = 12;
constexpr int closingEntryType = 3;
constexpr int disableButton = 11;

// A pattern of account codes as the chart of accounts gives it: digits
// followed by the wildcard.
bool isAccountPattern(const QString& pattern)
{
    // At least one digit is required: "51%" passes, but a lone "%", which LIKE would match with
    // every account, does not.
    static const QRegularExpression shape(QStringLiteral("^[0-9]+%$"));
    return shape.match(pattern).hasMatch();
}

} // namespace

FormFiscalYearClosure::FormFiscalYearClosure() = default;

int FormFiscalYearClosure::componentType()
{
    return Process;
}

QIcon FormFiscalYearClosure::icon()
{
    return QIcon();
}

QString FormFiscalYearClosure::title()
{
    return tr("Cierre de Gestión");
}

QString FormFiscalYearClosure::componentName()
{
    return QStringLiteral("FormFiscalYearClosure");
}

QString FormFiscalYearClosure::dbTable()
{
    return QStringLiteral("actFiscalYearClosure");
}

void FormFiscalYearClosure::uiSetup()
{
    setupUi(this);
}

bool FormFiscalYearClosure::editCondition()
{
    return false;
}

bool FormFiscalYearClosure::enableDisableValidation(bool enable, bool)
{
    // A closing is annulled, never enabled again.
    return !enable;
}

// The exchange-rate page sends SetExchangeRateKey when its rates have been filled in; the key can
// be empty if the date has no rate table.
QVariant FormFiscalYearClosure::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    } else if (request == QLatin1String("SetDescription")) {
        xtfDescription->setProperty("TxtValue", argument.toString());
        xtfDescription->setPlainText(argument.toString());
    }
    return QVariant();
}

// ---- Set-up ---------------------------------------------------------------------

void FormFiscalYearClosure::createUIPost()
{
    _firstSetupPending = true;
    if (NKComponentBase* rates = component(ratesForm)) {
        QWidget* page = addStackPage();
        _exchangeRatePage = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, page);
        // Makes GetLastExchangeRate return only once the rates have arrived or been refused, so
        // the sheet's key is in place when readFiscalMonths ends.
        if (_exchangeRatePage)
            _exchangeRatePage->processRequestExec(QStringLiteral("WaitForRate"), true);
        // Disabling the stack lets the user see the rates but not type in them, so the closing
        // uses a stored sheet.
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
            stack->setEnabled(false);
    }
    connect(xfcFiscalYear, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormFiscalYearClosure::changeFiscalYear);
    xfcAccountEntryStart->setGenerateRecord(false);
    xfcAccountEntryEnd->setGenerateRecord(false);
}

void FormFiscalYearClosure::activateNeededForms()
{
    if (!_firstSetupPending)
        return;
    // Lowered before the waits below, so a call that comes in meanwhile returns at once instead of
    // starting the forms again.
    _firstSetupPending = false;
    for (const QString& name : {accountForm, fiscalYearForm}) {
        if (NKComponentBase* form = component(name)) {
            form->activateInit();
            waitComponentInit(form);
        }
    }
}

void FormFiscalYearClosure::addSetupConf()
{
    // While disconnected, a change of the combo during the page's set-up starts no query.
    // Disconnecting first also prevents a second connection, which would run changeFiscalYear
    // twice for each choice.
    disconnect(xfcFiscalYear, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &FormFiscalYearClosure::changeFiscalYear);
    if (_exchangeRatePage)
        _exchangeRatePage->addSetup();
    connect(xfcFiscalYear, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormFiscalYearClosure::changeFiscalYear);
    xfcAccountEntryStart->setEnabled(false);
    xfcAccountEntryEnd->setEnabled(false);
    xfcFiscalYear->setEnabled(true);
    // A new closing makes its entries anew.
    _entriesBasis.clear();
    activateNeededForms();
    // The combo may already show a year, for which no change signal would come, so its months are
    // fetched by a direct call.
    changeFiscalYear();
    xtfDescription->setProperty("TxtValue", QString());
}

void FormFiscalYearClosure::editSetupConf()
{
    xfcAccountEntryStart->setEnabled(true);
    xfcAccountEntryEnd->setEnabled(true);
    xfcFiscalYear->setEnabled(false);
    activateNeededForms();
    // Showing a saved closing must not fetch months and overwrite its dates and sheet; the next
    // addSetupConf connects the signal again.
    disconnect(xfcFiscalYear, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &FormFiscalYearClosure::changeFiscalYear);
    if (_exchangeRatePage) {
        _exchangeRatePage->addSetup();
        // Asks for the sheet saved with the closing by its key, not for the last rates before a
        // date as a new closing does.
        _exchangeRatePage->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    setButtonEnabled(disableButton, true);
}

// ---- The fiscal months of the year ------------------------------------------------------

void FormFiscalYearClosure::changeFiscalYear()
{
    const QString fiscalYear = xfcFiscalYear->currentValue().trimmed();
    NKComponentBase* months = component(fiscalMonthForm);
    if (!months || fiscalYear.isEmpty())
        return;
    const auto column = [months](const char* request) {
        return months->processRequestExec(QLatin1String(request), QVariant()).toString();
    };
    // The order of this list matters: readFiscalMonths takes the year from section 0 of a row and
    // the month from section 1.
    const QString yearMonth = QStringLiteral("%1,%2").arg(column("FLDYear"), column("FLDMonth"));
    selectRecordsXML(fiscalMonthQuery, yearMonth, months->dbTable(),
                     QStringLiteral("%1 = %2 AND sysEnabled = 1 AND sysAuthorized = 1")
                         .arg(column("FLDFiscalYear"), NKSqlLiteral::quoted(fiscalYear)),
                     yearMonth, yearMonth, true);
    // Waits for the answer, so that for a new closing the dates are normally set before
    // addSetupConf goes on.
    waitForCustomRequest(customRequestNumber());
}

void FormFiscalYearClosure::readFiscalMonths(const QStringList& rows, int status)
{
    if (status == 0) {
        emit addLogEntry(tr("Error en el query de meses fiscales."), FaultMessage);
        return;
    }
    if (rows.isEmpty()) {
        emit addLogEntry(tr("Año fiscal mal creado."), FaultMessage);
        return;
    }
    // Text that is not a number becomes 0, which gives an invalid QDate; the check below then
    // refuses the year.
    const auto month = [](const QString& row) {
        return QDate(row.section(separator, 0, 0).toInt(), row.section(separator, 1, 1).toInt(), 1);
    };
    // A year of fewer months ends with its last month.
    const QDate first = month(rows.first());
    // Rows must come in date order. With 12 rows the last month is at index 11, with 9 at index 8,
    // and with 14 still at index 11, so rows beyond the twelfth are ignored.
    const QDate last = month(rows.value(qMin(monthsOfAYear, int(rows.size())) - 1));
    if (!first.isValid() || !last.isValid()) {
        emit addLogEntry(tr("Año fiscal mal creado."), FaultMessage);
        return;
    }
    // The closing date is the first day after the year: a last month of December 2023 gives
    // 2024-01-01, and the end date becomes 2023-12-31. Entries dated so stay outside the period
    // whose balances are read.
    _closingDate = last.addMonths(1);
    dedInitDate->setDate(first);
    dedEndDate->setDate(_closingDate.addDays(-1));
    // The rates are those that apply on the closing date, the date of the entries, and not on the
    // last day of the year.
    if (_exchangeRatePage)
        _exchangeRatePage->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                              _closingDate.toString(dateFormat));
}

void FormFiscalYearClosure::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                    int status)
{
    if (requestName == fiscalMonthQuery)
        readFiscalMonths(rows, status);
    else if (requestName == balanceQuery)
        readBalances(rows, status);
}

// ---- The balances of the year ---------------------------------------------------------

QString FormFiscalYearClosure::balanceAccountsCondition()
{
    const QVariantMap patterns = component(accountForm)
        ? processRequest(accountForm, QStringLiteral("BalanceAccounts"), QVariant()).toMap()
        : QVariantMap();
    QStringList conditions;
    for (auto pattern = patterns.cbegin(); pattern != patterns.cend(); ++pattern) {
        // The map's keys are the patterns; "1%" and "2%" give two LIKE tests joined by OR. A key
        // of another shape is left out without a message.
        if (isAccountPattern(pattern.key()))
            conditions << QStringLiteral("T0.codAccount LIKE %1").arg(NKSqlLiteral::quoted(pattern.key()));
    }
    return conditions.join(QStringLiteral(" OR "));
}

void FormFiscalYearClosure::acceptFormPreCommit()
{
    // Reset before anything can fail, so a query that is not sent, not answered or refused cannot
    // leave balances of an earlier attempt for validateFormRecord to accept.
    _balances.clear();
    _balancesRead = false;
    if (componentCurrentAction() != Adding)
        return;
    const QString accounts = balanceAccountsCondition();
    // Without balance accounts there is nothing to close: no query.
    if (accounts.isEmpty())
        return;
    // Sums debit less credit for each account and cost centre, weighted by the centre's
    // percentage: a debit of 200 shared 60 and 40 gives 120 and 80. Lines without a centre have a
    // NULL percentage, so COALESCE falls back to the plain sums. The parentheses around the
    // account tests keep their ORs from escaping the date and state conditions.
    selectRecordsXML(
        balanceQuery,
        QStringLiteral("T0.codAccount, T2.codCostCenter, T3.fldName, COALESCE(SUM(T2.fldPercent*T0.fldDebit / "
                       "100)-SUM( T2.fldPercent*T0.fldCredit/100),SUM(T0.fldDebit) -SUM(T0.fldCredit)) "),
        QStringLiteral("actAccountEntryDetail AS T0 LEFT JOIN actAccountEntryDetailCC AS T2  ON "
                       "T0.pkyAccountEntryDetail = T2.codAccountEntryDetail, actAccountEntry AS T1, actAccount AS T3"),
        QStringLiteral("T0.codAccountEntry = T1.pkyAccountEntry AND T1.fldDate >= %1 AND T1.fldDate <= %2 AND "
                       "T3.pkyAccount = T0.codAccount AND (%3) AND T1.sysEnabled = 1 AND T1.sysAuthorized = 1")
            .arg(NKSqlLiteral::quoted(dedInitDate->date().toString(dateFormat)),
                 NKSqlLiteral::quoted(dedEndDate->date().toString(dateFormat)), accounts),
        QStringLiteral("T0.codAccount, T2.codCostCenter"), QString(), true);
    // When the wait fails, the balances are emptied, which makes validateFormRecord refuse the
    // closing.
    if (!waitForCustomRequest(customRequestNumber()))
        _balances.clear();
}

void FormFiscalYearClosure::readBalances(const QStringList& rows, int status)
{
    if (status == 0) {
        emit addLogEntry(tr("Error en el query de saldos de centros de costo"), FaultMessage);
        return;
    }
    for (const QString& row : rows) {
        Balance balance;
        balance.account = row.section(separator, 0, 0);
        balance.costCenter = row.section(separator, 1, 1);
        balance.amount = row.section(separator, 3, 3).trimmed();
        // One unreadable row drops the whole answer, because an entry made from part of the
        // balances would book a wrong result.
        if (!TKDouble::isReadable(balance.amount) || !NKSaveValue::isWholeNumber(balance.account)) {
            _balances.clear();
            emit addLogEntry(tr("Error en el query de saldos de centros de costo"), FaultMessage);
            return;
        }
        // The key holds account, name and cost centre, so an account shared among several centres
        // keeps one balance for each of them.
        _balances.insert(QStringList{balance.account, row.section(separator, 2, 2), balance.costCenter}
                             .join(separator),
                         balance);
    }
    // Raised only after all rows were read; an answer without rows raises it too, and
    // validateFormRecord then refuses on the empty balances.
    _balancesRead = true;
}

bool FormFiscalYearClosure::validateFormRecord(QWidget**)
{
    if (componentCurrentAction() != Adding)
        return true;
    if (!_balancesRead || _balances.isEmpty()) {
        emit addLogEntry(tr("No existen datos en la gestión !"), WarningMessage);
        return false;
    }
    if (!_closingDate.isValid()) {
        emit addLogEntry(tr("Año fiscal mal creado."), FaultMessage);
        return false;
    }
    return true;
}

// ---- The entries, in the closing's own save ------------------------------------------

QStringList FormFiscalYearClosure::configAccount(const QString& request)
{
    // Without the configuration form the list is empty; callers take value(0), which then gives an
    // empty string instead of an index out of range.
    return component(configForm) ? processRequest(configForm, request, QVariant()).toStringList() : QStringList();
}

// The transfer goes first and the results entry last, each followed by the
// closing's link to it: a closing refused by the server leaves the results
// entry in its form, for the user to mend before he accepts again.
void FormFiscalYearClosure::acceptFormPostCommit()
{
    if (componentCurrentAction() != Adding)
        return;
    // Read first, because resultsEntry and appendTransferEntry round and write their amounts with
    // it.
    _decimals = NKAccountingDecimals::of(*this);
    if (!NKSaveValue::isWholeNumber(configAccount(QStringLiteral("ResultsAccount")).value(0))) {
        emit addLogEntry(tr("No está configurada la cuenta de resultados"), WarningMessage);
        _validationStatus = false;
        return;
    }
    const ResultsEntry results = resultsEntry();
    // A second attempt with the same basis does not ask for new entries, so what the user mended
    // in them is kept. After addSetupConf the stored basis is empty, which no real basis equals,
    // since its parts are joined by line breaks.
    const QString basis = entriesBasis(results);
    const bool regenerate = basis != _entriesBasis;
    _entriesBasis = basis;
    _result = results.result;
    // With a result of zero there is nothing to move, so no transfer entry is made and
    // codAccountEntryEnd is not linked.
    if (TKDouble(_result) != TKDouble(0.0)) {
        if (!appendTransferEntry(regenerate)) {
            _validationStatus = false;
            return;
        }
        linkEntry(QStringLiteral("codAccountEntryEnd"));
    }
    if (!appendResultsEntry(results, regenerate)) {
        _validationStatus = false;
        return;
    }
    // The shares find their lines by counting back from the last one saved, so they must follow
    // the results entry before any other entry's lines. They add no entry themselves, so the link
    // after them still finds the results entry.
    appendShares(results.costCenters);
    linkEntry(QStringLiteral("codAccountEntryStart"));
}

QString FormFiscalYearClosure::entriesBasis(const ResultsEntry& results) const
{
    QStringList basis{xfcFiscalYear->currentValue(), _closingDate.toString(dateFormat),
                      xftExchangeRate->currentValue(), xtfDescription->toPlainText()};
    // The amounts are part of the basis, so a balance that changed between two attempts makes the
    // entries anew.
    for (const NKAccountEntryGenerator::Line& line : results.lines)
        basis << QStringList{line.account, line.debit, line.credit}.join(separator);
    return basis.join(QLatin1Char('\n'));
}

// Each balance against the results account, which takes what balances them.
FormFiscalYearClosure::ResultsEntry FormFiscalYearClosure::resultsEntry()
{
    ResultsEntry entry;
    const TKDouble zero(0.0);
    TKDouble debits(0.0);
    TKDouble credits(0.0);
    for (const Balance& balance : qAsConst(_balances)) {
        // Each balance is rounded before it is summed, so the totals match the lines as written.
        // At 2 decimals a balance of 0.004 becomes zero and gets no line.
        const TKDouble amount = atDecimals(TKDouble(balance.amount), _decimals);
        if (amount == zero)
            continue;
        const QString text = magnitude(amount).toQString(_decimals);
        // Each balance keeps its side. Balances of 100.00, -30.00 and -50.00 give a debit of
        // 100.00 and credits of 30.00 and 50.00; the result is 20.00, which the results account
        // takes as a credit, so both sides come to 100.00.
        entry.lines << NKAccountEntryGenerator::Line{balance.account, amount > zero ? text : QString(),
                                                     amount > zero ? QString() : text};
        entry.costCenters << balance.costCenter;
        if (amount > zero)
            debits = debits + amount;
        else
            credits = credits - amount;
    }
    const TKDouble result = atDecimals(debits - credits, _decimals);
    entry.result = result.toQString(_decimals);
    if (result != zero) {
        const QString text = magnitude(result).toQString(_decimals);
        entry.lines << NKAccountEntryGenerator::Line{configAccount(QStringLiteral("ResultsAccount")).value(0),
                                                     result > zero ? QString() : text,
                                                     result > zero ? text : QString()};
        // The results account has no cost centre, but the blank keeps this list as long as the
        // lines; appendShares works out line positions from its length.
        entry.costCenters << QString();
    }
    return entry;
}

bool FormFiscalYearClosure::fillEntry(NKAccountEntryGenerator& entry, int sequence,
                                      const QList<NKAccountEntryGenerator::Line>& lines)
{
    // The head and the lines are set only on an entry that has begun; a false return goes back
    // through append and stops the closing.
    if (!entry.begin())
        return false;
    // The server numbers each entry in the save, from the closing month's
    // sequence, as every entry: entries are told apart by their number.
    NKAccountEntryGenerator::Head head;
    // The sequence tells the two entries of a closing apart: 1 is the results entry and 2 the
    // transfer, though the transfer is saved first.
    head.documentNumber = QStringLiteral("FYC--%1-%2").arg(xfcFiscalYear->currentValue()).arg(sequence);
    head.date = _closingDate;
    head.type = closingEntryType;
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    // The closing is still being saved, so the entry refers to it by its local id within the save
    // and not by a stored key.
    head.originKey = NKAccountEntryGenerator::localId(dbTable());
    // Both texts go in through one arg call, so a "%1" typed in the description stays as typed and
    // is not replaced.
    head.description = tr("Generado automáticamente por el cierre fiscal : %1.\n%2")
                           .arg(head.documentNumber, xtfDescription->toPlainText());
    entry.setHead(head);
    // Each line goes on top of those added before it (appendShares
    // counts on it).
    for (const NKAccountEntryGenerator::Line& line : lines)
        entry.addLine(line);
    return true;
}

bool FormFiscalYearClosure::appendResultsEntry(const ResultsEntry& results, bool regenerate)
{
    return _resultsEntry.append(regenerate, [this, &results](NKAccountEntryGenerator& entry) {
        return fillEntry(entry, 1, results.lines);
    });
}

// Each line of a balance in a cost centre gives that centre the whole line.
// A line added later stands higher in the entry, so it is saved earlier.
void FormFiscalYearClosure::appendShares(const QStringList& costCenters)
{
    NKComponentBase* shares = component(NKAccountEntryGenerator::sharesForm());
    if (!shares)
        return;
    QList<QStringList> rows;
    QList<QList<int>> modifiers;
    for (int added = 0; added < costCenters.size(); ++added) {
        const QString costCenter = costCenters.at(added).trimmed();
        // Balances without a cost centre, including the results line, get no share; they are
        // skipped here, yet still count in the positions of the others.
        if (!NKSaveValue::isWholeNumber(costCenter) || costCenter == QLatin1String("0"))
            continue;
        // Counts back from the line saved last. With three lines, the one added first is saved
        // last and gets 0 + 2 = 2 as its position from the top, while the one added last gets 0.
        const int line = int(costCenters.size()) - 1 - added;
        rows << QStringList{QStringLiteral("NULL"),
                            NKAccountEntryGenerator::localId(QStringLiteral("actAccountEntryDetail"), line),
                            NKAccountEntryGenerator::entryLocalId(), costCenter, QStringLiteral("100")};
        modifiers << NKVersion::defaultModifiers();
    }
    if (rows.isEmpty())
        return;
    transactionXml() += shares->addRecord(rows, modifiers, QStringList(), false);
}

// The result moves from the results account to the accumulated results.
bool FormFiscalYearClosure::appendTransferEntry(bool regenerate)
{
    const QString results = configAccount(QStringLiteral("ResultsAccount")).value(0);
    const QString accumulated = configAccount(QStringLiteral("AcumAccount")).value(0);
    // Checked only here, so a closing whose result is zero does not need this account.
    if (!NKSaveValue::isWholeNumber(accumulated)) {
        emit addLogEntry(tr("No está configurada la cuenta de resultados acumulados"), WarningMessage);
        return false;
    }
    const TKDouble result(_result);
    const QString amount = magnitude(result).toQString(_decimals);
    // Reverses what the results entry booked on the results account: a result of 20.00, credited
    // there, is debited here and credited to the accumulated results, which leaves the results
    // account at zero.
    const bool debitResults = result > TKDouble(0.0);
    const QList<NKAccountEntryGenerator::Line> lines{
        {results, debitResults ? amount : QString(), debitResults ? QString() : amount},
        {accumulated, debitResults ? QString() : amount, debitResults ? amount : QString()}};
    return _transferEntry.append(regenerate, [this, &lines](NKAccountEntryGenerator& entry) {
        return fillEntry(entry, 2, lines);
    });
}

// The closing record takes the key of the entry inserted last.
void FormFiscalYearClosure::linkEntry(const QString& field)
{
    // The values and the field names run in parallel: the closing's local id goes with its key
    // field, and the entry's with the field to fill. The call must therefore come after its own
    // entry and before the next one.
    transactionXml() += editRecord({QStringList{NKAccountEntryGenerator::localId(dbTable()),
                                                NKAccountEntryGenerator::entryLocalId()}},
                                   QStringList{xpkFiscalYearClosure->fieldName(), field}, QString(), false);
}
