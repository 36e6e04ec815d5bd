/*
 * Prepares, saves and annuls a deposit of checks, keeping the bank, account, currency, rates and
 * total on the screen in step. A chosen bank asks for its accounts, the chosen account gives the
 * currency, and the lines then total their checks and write the sum back through the SetTotals
 * request. A save appends the accounting entry, the links to a new rate and the balance increase
 * to one transaction text, steered by _dataChanged, _generateEntry and _newRate. An annulment
 * first reads the stored deposit into _stored while it is being validated, and then builds its
 * blocks from those values.
 */
#include "FormCheckDeposit.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKCheckStatus.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKShownRecord.h"
#include "TKDouble.h"

#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString linesForm = QStringLiteral("FormCheckDepositDetail");
const QString ratesForm = QStringLiteral("FormExchangeRateDetail");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString salesConfigForm = QStringLiteral("FormSalesConfig");
// The names under which an annulment sends its two reads; processCustomAnswerExec tells the
// answers apart by them.
const QString depositQuery = QStringLiteral("SELDeposit");
const QString depositChecksQuery = QStringLiteral("SELDepositChecks");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// Fills the side of an entry line that carries no amount, and a total that was left blank.
const QString zero = QStringLiteral("0");
// A deposit's entry is of the generated kind that documents book.
constexpr int entryType = 1;

} // namespace

FormCheckDeposit::FormCheckDeposit()
    : _balance(*this)
{
}

int FormCheckDeposit::componentType()
{
    return Transaction;
}

QIcon FormCheckDeposit::icon()
{
    return QIcon();
}

QString FormCheckDeposit::title()
{
    return tr("Depósito de Cheques");
}

QString FormCheckDeposit::componentName()
{
    return QStringLiteral("FormCheckDeposit");
}

QString FormCheckDeposit::dbTable()
{
    return QStringLiteral("tryCheckDeposit");
}

void FormCheckDeposit::uiSetup()
{
    setupUi(this);
}

void FormCheckDeposit::activateInit()
{
    // Set before the base's activation, so that whatever asks automaticBrowse() from there on gets
    // true. The SetAutomaticBrowse request can change it again.
    _automaticBrowse = true;
    NKComponentBase::activateInit();
}

bool FormCheckDeposit::automaticBrowse() const
{
    return _automaticBrowse;
}

bool FormCheckDeposit::addCondition()
{
    // The checks are converted and the entry is valued at exchange rates, so a new deposit is not
    // opened before a rate record exists; the text is the refusal the user reads.
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

// A stored deposit is only annulled, never changed.
bool FormCheckDeposit::editCondition()
{
    return false;
}

void FormCheckDeposit::createUIPost()
{
    // Creates the two rate pages and the lasting connections. The date is not connected here:
    // addSetupConf does it for a new deposit, and editSetup cuts it for a stored one.
    if (NKComponentBase* rates = requiredComponent(ratesForm)) {
        _depositRates = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
        _officialRates = rates->createEmbedded(0, 1, tr("Tipo de Cambio Oficial"), this, addStackPage());
    }
    // The official rates are the records' own: a rate typed there would be
    // stored as a second rate record and take the deposit's links.
    if (_officialRates)
        _officialRates->setEnabled(false);
    connectAccounts(true);
    _generateEntry = true;
    // Only the deposit's own page is listened to, as the official one is locked: a change there
    // marks a new rate and has the lines total again.
    if (_depositRates)
        connect(_depositRates, &NKComponentBaseEmbedded::customData, this, &FormCheckDeposit::exchangeRateChanged);
    // A reload inside the accounts' form takes the same path as a choice in the list, so a changed
    // account brings its currency here too.
    if (NKComponentBase* accounts = component(NKBankBalance::accountsForm()))
        connect(accounts, &NKComponentBase::customData, this, &FormCheckDeposit::accountChanged);
    connect(xftContext, &DKForeignTextField::editingFinished, this, &FormCheckDeposit::dataChanged);
    // The entry's description carries the deposit's.
    connect(xtfDescription, &QPlainTextEdit::textChanged, this, &FormCheckDeposit::dataChanged);
}

void FormCheckDeposit::connectDate(bool connected)
{
    // Disconnecting first leaves a single connection however often this runs; a second one would
    // ask for the rates twice at each change of date.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormCheckDeposit::getExchangeRate);
    if (connected)
        connect(xdfDate, &QDateEdit::dateChanged, this, &FormCheckDeposit::getExchangeRate);
}

void FormCheckDeposit::connectAccounts(bool connected)
{
    // The overload has to be named because QComboBox in Qt 5 also has a currentIndexChanged that
    // passes the text.
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    disconnect(xfcBank, indexChanged, this, &FormCheckDeposit::bankChanged);
    disconnect(xfcBankDetail, indexChanged, this, &FormCheckDeposit::accountChanged);
    // Both connections were dropped above, so connecting again after several set-ups does not
    // double the reactions.
    if (!connected)
        return;
    connect(xfcBank, indexChanged, this, &FormCheckDeposit::bankChanged);
    connect(xfcBankDetail, indexChanged, this, &FormCheckDeposit::accountChanged);
}

void FormCheckDeposit::resetRatePages()
{
    // A page that could not be created, or that is already gone, reads as null from its QPointer
    // and is passed over; the other page is still reset.
    for (NKComponentBaseEmbedded* page : {_depositRates.data(), _officialRates.data()}) {
        if (page)
            page->addSetup();
    }
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormCheckDeposit::addSetupConf()
{
    // Resetting the pages and lists would set off the reactions meant for the user, so they are
    // cut first. Once they are connected again, today's rates and the accounts of the shown bank
    // are asked for by hand.
    connectDate(false);
    connectAccounts(false);
    resetRatePages();
    connectDate(true);
    connectAccounts(true);
    getExchangeRate(QDate::currentDate());
    // Needed because a bank that is already selected emits no index change, and then nothing would
    // ask for its accounts.
    bankChanged(xfcBank->currentIndex());
    _dataChanged = false;
    // A new deposit starts with its data changed: its entry is made anew.
    verifyTotal();
    // Cleared after the pages were reset, so that a rate signalled during the reset does not pass
    // for one the user typed; a leftover true would make the save link the deposit to a new rate
    // record.
    _newRate = false;
    // An account chosen on an earlier deposit must not be selected again by keepChosenAccount on
    // this one.
    _chosenAccount.clear();
    // Opens again the fields that editSetupConf locks, in case a stored deposit was shown before.
    for (QWidget* field : std::initializer_list<QWidget*>{xtfDescription, xdfDate, xrfTotal, xfcBank, xfcBankDetail})
        field->setEnabled(true);
    if (_stackedWidget)
        _stackedWidget->setEnabled(true);
    // A new deposit has no stored entry yet, so there is nothing to open, nor to print with the
    // button hidden below.
    xfcAccountEntry->setEnabled(false);
    xtfDescription->setProperty("TxtValue", QString());
    xbfPrintAccountEntry->hide();
}

void FormCheckDeposit::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // The stored date asks no rates: the deposit's own are shown.
    connectDate(false);
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormCheckDeposit::editSetupConf()
{
    // Locks the same fields that addSetupConf opens; a field added to one list belongs in the
    // other as well.
    for (QWidget* field : std::initializer_list<QWidget*>{xtfDescription, xdfDate, xrfTotal, xfcBank, xfcBankDetail})
        field->setEnabled(false);
    xfcAccountEntry->setEnabled(true);
    connectAccounts(false);
    resetRatePages();
    for (NKComponentBaseEmbedded* page : {_depositRates.data(), _officialRates.data()}) {
        // Both pages are asked for the same rate record, the one whose key the deposit holds, so
        // the valuations shown are those of the deposit and not today's.
        if (page)
            page->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    // A change of account that still fires here does no harm to the stored currency: takeAccount
    // drops it unless a deposit is being added.
    connectAccounts(true);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    // Lowered after the pages and connections are dealt with, since loading the record may have
    // raised it.
    _dataChanged = false;
    // The button opens the record that generated the deposit; annulling the
    // deposit leaves that record alone.
    xfcParentComponent->setForeignComponentName(NKShownRecord::text(*this, OriginFormColumn));
    xfcParentComponent->setProperty("Disable", QStringLiteral("0"));
    xbfPrintAccountEntry->show();
}

void FormCheckDeposit::postFillForeignModel(const QString& foreignComponentName)
{
    // The base goes first, then the refilled list gets its selection back: from the shown record
    // for a stored deposit, and for the accounts of a deposit being added from the user's choice,
    // which the record does not hold yet.
    NKComponentBase::postFillForeignModel(foreignComponentName);
    const auto reselect = [this](DKForeignComboField* combo, int column) {
        // Without that column in the shown record there is nothing to select, and the data does
        // not count as changed.
        if (!NKShownRecord::has(*this, column))
            return;
        const QString key = NKShownRecord::text(*this, column);
        // An empty key leaves the list as the refill left it; the data still counts as changed, as
        // the refill may have moved the selection.
        if (!key.isEmpty())
            combo->setCurrentValue(key);
        _dataChanged = true;
    };
    const bool accounts = foreignComponentName == NKBankBalance::accountsForm();
    if (foreignComponentName == QLatin1String("FormBank"))
        reselect(xfcBank, BankColumn);
    else if (accounts && componentCurrentAction() == Adding)
        keepChosenAccount();
    else if (accounts)
        reselect(xfcBankDetail, BankAccountColumn);
    else if (foreignComponentName == QLatin1String("FormCurrency"))
        reselect(xfcCurrency, CurrencyColumn);
}

// ---- Live reactions ---------------------------------------------------------------------

void FormCheckDeposit::getExchangeRate(QDate date)
{
    // Both valuations depend on the date, so each page is asked for the last rate as of that day.
    for (NKComponentBaseEmbedded* page : {_depositRates.data(), _officialRates.data()}) {
        if (page)
            page->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
    }
    // The date also goes into the entry's date, number and description, so the entry must be made
    // anew even when the rates turn out the same.
    _dataChanged = true;
}

void FormCheckDeposit::bankChanged(int index)
{
    // The bank's key is read from the list, so the index is not needed. This form's name goes
    // along to tell the accounts' form who is asking; the new list then arrives through
    // postFillForeignModel.
    Q_UNUSED(index)
    processRequest(NKBankBalance::accountsForm(), QStringLiteral("BrowsePerBank"),
                   QStringList{xfcBank->currentValue(), componentName()});
    _dataChanged = true;
}

QString FormCheckDeposit::selectedAccount() const
{
    // A key of blanks counts as no account, which is what validateFormRecord tests for.
    return xfcBankDetail->currentValue().trimmed();
}

// The account changes while its list is rebuilt too: it is taken once the
// list stands, never while the rebuild is half done (asking its currency
// waits for the server, and the list must not be rebuilt meanwhile).
void FormCheckDeposit::accountChanged()
{
    if (_accountPending)
        return;
    // Folds several signals into one run: a rebuild that changes the index three times queues
    // takeAccount once, and it reads the selection that stands at the end. The flag is lowered
    // there, without which no later change would be taken.
    _accountPending = true;
    QMetaObject::invokeMethod(this, &FormCheckDeposit::takeAccount, Qt::QueuedConnection);
}

// A list of the bank's accounts that comes after the user chose one (the
// answer to an earlier request) keeps his choice.
void FormCheckDeposit::keepChosenAccount()
{
    // The choice is restored only if the new list contains it; after a change of bank the old
    // account is missing and the new list's own selection stands.
    if (!_chosenAccount.isEmpty() && xfcBankDetail->findData(_chosenAccount, Qt::UserRole) >= 0)
        xfcBankDetail->setCurrentValue(_chosenAccount);
}

// The account's currency is the deposit's, into which the lines convert
// their checks. The accounts' form reloads its records for every form that
// lists them: only a deposit being prepared follows.
void FormCheckDeposit::takeAccount()
{
    // Lowered before anything is awaited, so that an account changed while the currency is being
    // asked for queues another run instead of getting lost.
    _accountPending = false;
    if (componentCurrentAction() != Adding)
        return;
    // Remembered so that a list answered later can select the same account again.
    _chosenAccount = selectedAccount();
    _dataChanged = true;
    const QString currency =
        processRequest(NKBankBalance::accountsForm(), QStringLiteral("Currency"), selectedAccount()).toString();
    xfcCurrency->setCurrentValue(currency);
    // The deposit is stored in its account's currency, which no field holds.
    NKShownRecord::setText(*this, CurrencyColumn, currency);
    // Comes after the currency is set, because the lines convert through ConvertToReal and
    // ConvertToOfficial, which read their target from xfcCurrency. Asked earlier, they would total
    // in the previous account's currency.
    processRequest(linesForm, QStringLiteral("CalculateTotals"), QVariant());
}

void FormCheckDeposit::exchangeRateChanged()
{
    // Stays raised until the next addSetupConf, so a save that is refused and tried again still
    // links the new rate.
    _newRate = true;
    processRequest(linesForm, QStringLiteral("CalculateTotals"), QVariant());
    // Marks the data changed even if the lines wrote no total, so that the entry is made anew at
    // the new rate.
    verifyTotal();
}

// For fields that go into the entry but change neither the rates nor the total: the context and
// the description.
void FormCheckDeposit::dataChanged()
{
    _dataChanged = true;
}

void FormCheckDeposit::verifyTotal()
{
    _dataChanged = true;
    if (xrfTotal->text().trimmed().isEmpty())
        xrfTotal->setText(zero);
    // Only a total above zero gets a good mark: 0.01 passes, while 0, which also stands for a
    // blank total, does not.
    xrfTotal->setStatus(NKDecimalText::value(xrfTotal->text()) > TKDouble(0.0));
}

void FormCheckDeposit::setTotals(const QVariant& totals)
{
    // The lines send two sums, at the deposit's rate and at the official one, and the first is the
    // deposit's total. An empty list gives empty text, which verifyTotal turns into 0.
    xrfTotal->setText(totals.toStringList().value(0));
    // A total the lines wrote is judged at once: Accept reads the mark.
    verifyTotal();
}

// ---- Requests ---------------------------------------------------------------------------

QString FormCheckDeposit::accountingCurrency()
{
    return processRequest(accountingConfigForm, QStringLiteral("Currency"), QVariant()).toString();
}

// [currency, amount] converted at the page's rates into the target currency.
QVariant FormCheckDeposit::convert(NKComponentBaseEmbedded* rates, const QVariant& argument, const QString& target)
{
    // The page wants source, target, amount, so the target goes in the middle: [2, 150] with
    // target 1 is sent as [2, 1, 150].
    const QStringList currencyAndAmount = argument.toStringList();
    // Without a page the answer is an invalid QVariant, whose text is empty.
    if (!rates)
        return QVariant();
    return rates->processRequestExec(QStringLiteral("ConvertCurrency"),
                                     QVariantList{currencyAndAmount.value(0), target, currencyAndAmount.value(1)});
}

QVariant FormCheckDeposit::processRequestExec(const QString& request, const QVariant& argument)
{
    // The column names this form gives to others, which build conditions and updates with them
    // instead of knowing the table. They are looked up before the commands below.
    static const QList<QPair<QString, QString>> columns{
        {"FLDKey", "pkyCheckDeposit"},       {"FLDAccountEntry", "codAccountEntry"},
        {"FLDDate", "fldDate"},              {"FLDCurrency", "codCurrency"},
        {"FLDConcept", "codConcept"},        {"FLDExchangeRate", "codExchangeRate"},
        {"FLDBankAccount", "codBankAccount"}, {"FLDTotal", "fldTotal"}};
    for (const auto& column : columns) {
        if (request == column.first)
            return column.second;
    }
    if (request == QLatin1String("SetMainFrameEnabled"))
        frmMain->setEnabled(argument.toBool());
    else if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    else if (request == QLatin1String("GenerateAccount"))
        _generateEntry = argument.toBool();
    else if (request == QLatin1String("SetAutomaticBrowse"))
        _automaticBrowse = argument.toBool();
    else if (request == QLatin1String("ConvertDepositToAccCurrency"))
        return convert(_depositRates, argument, accountingCurrency());
    else if (request == QLatin1String("ConvertDepositToAccCurrencyOfficial"))
        return convert(_officialRates, argument, accountingCurrency());
    else if (request == QLatin1String("SetTotals"))
        setTotals(argument);
    else if (request == QLatin1String("ConvertToOfficial"))
        return convert(_officialRates, argument, xfcCurrency->currentValue());
    else if (request == QLatin1String("ConvertToReal"))
        return convert(_depositRates, argument, xfcCurrency->currentValue());
    else if (request == QLatin1String("SetDataChanged"))
        _dataChanged = true;
    else if (request == QLatin1String("SetExchangeRateKey"))
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    else if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    else if (request == QLatin1String("Destiny"))
        return processRequest(NKBankBalance::accountsForm(), QStringLiteral("CityCostCenter"), selectedAccount())
            .toString();
    // Reached both by requests that only set something and by unknown ones, so the answer does not
    // tell a caller whether the name was understood.
    return QVariant();
}

// ---- The checks before saving -----------------------------------------------------------

bool FormCheckDeposit::validateForm(QWidget** focusWidget)
{
    // The rate's key is judged once its look-up answered.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    return NKComponentBase::validateForm(focusWidget);
}

bool FormCheckDeposit::validateFormRecord(QWidget** focusWidget)
{
    // The checks go from the date to the account and stop at the first refusal. A future date is
    // put to the user only when the save makes an entry, which would carry that date.
    Q_UNUSED(focusWidget)
    if (_generateEntry && !NKFormMessage::futureDateAccepted(title(), xdfDate->date()))
        return false;
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    // Told apart from a missing choice, because with an empty list there is nothing the user could
    // choose.
    if (xfcBank->count() < 1 || xfcBankDetail->count() < 1) {
        emit addLogEntry(tr("Debe crearse bancos con sus respectivas cuentas"), WarningMessage);
        return false;
    }
    // The list can hold accounts and still have none selected; the save needs the key for the
    // ledger account and the balance.
    if (selectedAccount().isEmpty()) {
        xfcBankDetail->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("Elija la cuenta de banco en la que se depositan los cheques"), WarningMessage);
        return false;
    }
    return true;
}

// ---- The save ---------------------------------------------------------------------------

void FormCheckDeposit::acceptFormPostCommit()
{
    // A deletion books no entry and raises no balance.
    if (componentCurrentAction() == Deleting)
        return;
    // What the user changed since the last attempt is made anew; otherwise
    // the entry is taken as that attempt, or the user, left it.
    const bool regenerate = _dataChanged;
    // Lowered before the entry is made: when loadAccountEntry fails, appendEntry raises it again,
    // and lowering it afterwards would lose that mark.
    _dataChanged = false;
    xfcAccountEntry->setGenerateRecord(_generateEntry);
    // An entry that is switched off counts as done. One that fails stops the steps after it, so
    // neither the rate links nor the balance increase are appended.
    bool appended = !_generateEntry || appendEntry(regenerate);
    if (appended) {
        appendRateLinks();
        appended = appendBalanceIncrease();
    }
    if (!appended)
        _validationStatus = false;
    // GenerateAccount with false holds for a single attempt, whether it succeeds or not; who wants
    // no entry sends it again before the next one.
    _generateEntry = true;
}

bool FormCheckDeposit::appendEntry(bool regenerate)
{
    // The generator is given the making of the entry as a callback, and regenerate tells it
    // whether the data changed since the last attempt.
    return NKAccountEntryGenerator::appendToSave(*this, regenerate, [this] {
        if (loadAccountEntry())
            return true;
        // Made anew once what it lacked is there.
        _dataChanged = true;
        return false;
    });
}

// A rate typed on the deposit's page is a new rate record of the same
// request: the deposit and its entry point at it.
void FormCheckDeposit::appendRateLinks()
{
    if (!_newRate)
        return;
    // Neither the rate nor the deposit has a stored key at this point, so both are named by the
    // local ids they carry inside the request.
    const QString newRate = NKSaveValue::localId(QStringLiteral("actExchangeRate"), 0);
    transactionXml() += editRecord({{NKSaveValue::localId(dbTable(), 0), newRate}},
                                   {QStringLiteral("pkyCheckDeposit"), QStringLiteral("codExchangeRate")}, QString(),
                                   false);
    // With the entry switched off only the deposit gets the link.
    NKComponentBase* entry = _generateEntry ? component(NKAccountEntryGenerator::entryForm()) : nullptr;
    if (!entry)
        return;
    // The entry form supplies its own column names, so a renamed column there needs no change
    // here.
    transactionXml() += entry->editRecord(
        {{NKAccountEntryGenerator::entryLocalId(), newRate}},
        {entry->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
         entry->processRequestExec(QStringLiteral("FLDExchangeRate"), QVariant()).toString()},
        QString(), false);
}

bool FormCheckDeposit::appendBalanceIncrease()
{
    // The amount is the total in the account's own currency, not its value in the accounting
    // currency. Empty text means the change could not be built, and going on would leave the
    // balance short by this deposit.
    const QString increase =
        NKBankBalance::change(*this, selectedAccount(), xrfTotal->text(), NKBankBalance::Change::Increase);
    if (increase.isEmpty()) {
        emit addLogEntry(tr("No se pudo preparar el aumento del saldo de la cuenta de banco"), WarningMessage);
        return false;
    }
    transactionXml() += increase;
    return true;
}

// Gathers and tests the ledger accounts and both valuations before it begins the entry, so that a
// refusal up to that point leaves the entry forms untouched.
bool FormCheckDeposit::loadAccountEntry()
{
    if (_objectModel->rowCount() < 1)
        return false;
    // The answer is a list: its first value is the ledger account and must not be blank, its
    // second goes along as the second argument of addLine. The other two ledger answers are used
    // the same way.
    const QStringList bankLedger =
        processRequest(NKBankBalance::accountsForm(), QStringLiteral("Account"), selectedAccount()).toStringList();
    // The accounts' form said why it has none.
    if (bankLedger.value(0).trimmed().isEmpty())
        return false;
    const QStringList checksLedger = processRequest(salesConfigForm, QStringLiteral("CheckAccount"), QVariant()).toStringList();
    if (checksLedger.value(0).trimmed().isEmpty()) {
        emit addLogEntry(tr("La cuenta contable asignada a cheques no fue creada, revise el registro correspondiente."),
                         WarningMessage);
        return false;
    }
    const QString currency = xfcCurrency->currentValue();
    const QString accounting = accountingCurrency();
    // One total is converted twice, with the deposit's page for the checks and with the official
    // page for the bank. A missing page gives empty text, which the number test below refuses.
    const QVariantList conversion{currency, accounting, xrfTotal->text()};
    const auto value = [&conversion](NKComponentBaseEmbedded* rates) {
        return rates ? rates->processRequestExec(QStringLiteral("ConvertCurrency"), conversion).toString() : QString();
    };
    const QString checksText = value(_depositRates);
    const QString bankText = value(_officialRates);
    if (!NKDecimalText::isNumber(checksText) || !NKDecimalText::isNumber(bankText)) {
        emit addLogEntry(tr("No es posible convertir el total del depósito a la moneda de la contabilidad"),
                         WarningMessage);
        return false;
    }
    // Both valuations as the entry writes them, so that its sides balance.
    const int decimals = NKAccountingDecimals::of(*this);
    // Both are brought to the entry's decimals before they are compared. At two decimals 700.001
    // and 700.004 both become 700.00 and need no difference line; compared raw, they would ask for
    // one of 0.00.
    const TKDouble checks(NKDecimalText::canonical(checksText, decimals));
    const TKDouble bank(NKDecimalText::canonical(bankText, decimals));
    QStringList differenceLedger;
    // Asked for only when the valuations differ, so a deposit made at the official rate can be
    // booked without this account being assigned.
    if (checks != bank) {
        differenceLedger = processRequest(accountingConfigForm, QStringLiteral("ExchangeRateAccount"), QVariant())
                               .toStringList();
        if (differenceLedger.value(0).trimmed().isEmpty()) {
            emit addLogEntry(tr("La cuenta contable de diferencias por tipo de cambio no fue asignada."), WarningMessage);
            return false;
        }
    }

    NKAccountEntryGenerator entry(*this);
    if (!entry.begin())
        return false;
    const QString date = xdfDate->date().toString(dateFormat);
    NKAccountEntryGenerator::Head head;
    // Made from the day alone; the origin form and key set below are what tie the entry to its
    // deposit.
    head.documentNumber = QStringLiteral("CDP--%1").arg(date);
    head.date = xdfDate->date();
    head.type = entryType;
    // If the user typed a rate, this is not yet the new record's key; appendRateLinks points the
    // entry at that record later in the same request.
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    // The deposit is stored by this same request and has no key yet, hence the local id.
    head.originKey = NKAccountEntryGenerator::localId(dbTable());
    head.description =
        tr("Generado automáticamente por depósito de cheques en fecha : %1\n%2").arg(date, xtfDescription->toPlainText());
    head.context = xftContext->currentValue().toInt();
    entry.setHead(head);
    // Each line goes on top of the ones before: the bank's ends first.
    if (checks < bank)
        entry.addLine({differenceLedger.value(0), zero, (bank - checks).toQString(decimals)}, differenceLedger.value(1));
    else if (checks > bank)
        entry.addLine({differenceLedger.value(0), (checks - bank).toQString(decimals), zero}, differenceLedger.value(1));
    // A line reads account, debit, credit. With the checks at 700 and the bank at 690, the
    // difference account was debited 10 above, 700 is credited here and 690 debited next, which
    // makes 700 on each side. With 690 and 700 the 10 is credited instead.
    entry.addLine({checksLedger.value(0), zero, checks.toQString(decimals)}, checksLedger.value(1));
    entry.addLine({bankLedger.value(0), bank.toQString(decimals), zero}, bankLedger.value(1));
    return true;
}

// ---- Annulment --------------------------------------------------------------------------

// The deposit's own total, account and checks as the server keeps them,
// whatever the screen shows meanwhile.
bool FormCheckDeposit::readStoredDeposit()
{
    // Emptied first, so that a read that fails cannot leave the account or checks of a deposit
    // read earlier.
    _stored = StoredDeposit();
    const QString key = xpkCheckDeposit->text().trimmed();
    // The key goes into the conditions as plain text, so anything but a whole number, such as an
    // empty key, ends here.
    if (!NKSaveValue::isWholeNumber(key))
        return false;
    // processCustomAnswerExec takes the values by position, total first and account second; a
    // change of the column order must be made there too.
    selectRecordsXML(depositQuery, QStringLiteral("fldTotal,codBankAccount"), dbTable(),
                     QStringLiteral("pkyCheckDeposit = %1").arg(key), QString(), QString(), true);
    // Noted before the second read is sent, as customRequestNumber() then stands for that one.
    // Both reads are under way before the first wait.
    const int totalNumber = customRequestNumber();
    selectRecordsXML(depositChecksQuery, QStringLiteral("codCheck"), QStringLiteral("tryCheckDepositDetail"),
                     QStringLiteral("codCheckDeposit = %1").arg(key), QString(), QString(), true);
    if (!waitForCustomRequest(totalNumber) || !waitForCustomRequest(customRequestNumber()))
        return false;
    // An answer without a row leaves these empty, and a balance change built from them would have
    // no account or amount.
    if (_stored.account.isEmpty() || !NKDecimalText::isNumber(_stored.total)) {
        emit addLogEntry(tr("No se pudo leer el depósito guardado: no es posible anularlo"), FaultMessage);
        return false;
    }
    return true;
}

// Runs before enableDisablePreCommitBlocks and fills _stored, which the blocks are built from;
// calling that one alone would use empty or old values.
bool FormCheckDeposit::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // An annulled deposit stays annulled.
    if (restore)
        return false;
    // A deposit generated by another form is annulled from there: that form's own call comes with
    // fromOtherComponent set and passes.
    if (!fromOtherComponent && !NKShownRecord::text(*this, OriginFormColumn).isEmpty()) {
        emit addLogEntry(tr("El movimiento bancario fue generado por otro componente. Debe realizar la operación en el "
                            "componente origen."),
                         WarningMessage);
        return false;
    }
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    NKComponentBase* checks = requiredComponent(NKCheckStatus::checkForm());
    if (!checks || !readStoredDeposit())
        return false;
    // Without an answer the balance counts as 0: no money to take back.
    _balance.ask(_stored.account);
    // With 500 deposited, a balance of 300 refuses the annulment, while one of exactly 500 passes
    // and ends at 0.
    if (NKDecimalText::value(_stored.total) > NKDecimalText::value(_balance.balance())) {
        emit addLogEntry(tr("Imposible anular ya que se usó el efectivo ingresado"), WarningMessage);
        return false;
    }
    // The check updates are built through the register's form, so it has to be started before the
    // blocks are made; if it does not come up, the annulment is refused.
    checks->activateInit();
    return waitComponentPartInit(checks);
}

QStringList FormCheckDeposit::enableDisablePreCommitBlocks(bool restore)
{
    Q_UNUSED(restore)
    QStringList blocks{
        // Takes off what the server had stored for the deposit, not the total or account shown on
        // the screen.
        NKBankBalance::change(*this, _stored.account, _stored.total, NKBankBalance::Change::Decrease)};
    if (NKComponentBase* checks = component(NKCheckStatus::checkForm())) {
        // Puts the checks back in the state that the lines demand of a check before they accept
        // it, so they can be deposited again.
        for (const QString& check : qAsConst(_stored.checks))
            blocks << NKCheckStatus::update(*checks, check, NKCheckStatus::registered());
    }
    // The entry form is closed so that it does not go on showing the entry as it was before the
    // annulment.
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(NKAccountEntryGenerator::entryForm());
    blocks.removeAll(QString());
    return blocks;
}

void FormCheckDeposit::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // Answers to the balance question arrive here too; _balance takes its own and leaves the rest
    // to the names below.
    if (_balance.takeAnswer(requestName, rows, status))
        return;
    if (requestName == depositQuery && status != 0 && !rows.isEmpty()) {
        // Values are parted by a bar in the order they were asked for: 1500|12 is a total of 1500
        // on account 12. A missing value becomes empty text, which readStoredDeposit refuses.
        const QStringList values = rows.first().split(QLatin1Char('|'));
        _stored.total = values.value(0);
        _stored.account = values.value(1).trimmed();
    } else if (requestName == depositChecksQuery && status != 0) {
        // A single column was asked for, so each row is already a check's key.
        _stored.checks = rows;
    }
}
