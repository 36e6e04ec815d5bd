/*
 * Shows the checks received or issued and lets other components drive them by request. The banks,
 * accounts, states and currencies in its combos come from other components' lists, which can
 * arrive after the record is set up. The set-ups therefore keep the account and status in
 * _localAccount and _status, and postFillForeignModel selects the values again when a list comes
 * in. The received flag in the record decides which account fields are open, through
 * changeAccountType.
 */
#include "FormCheck.h"

#include "NKBankBalance.h"
#include "NKCheckStatus.h"
#include "NKComponentCommandBar.h"
#include "NKComponentFunctionPanel.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKShownRecord.h"
#include "TKDouble.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QStandardItemModel>

namespace {

const QString statusForm = QStringLiteral("FormCheckStatus");
const QString bankForm = QStringLiteral("FormBank");
const QString currencyForm = QStringLiteral("FormCurrency");
// Sent with the query in storedBankAccount and compared in processCustomAnswerExec, so both must
// use this same name or the answer is dropped.
const QString bankAccountQuery = QStringLiteral("SELBankAccount");
// The longest the check waits for the bank accounts it reloads.
constexpr int accountsTimeLimitMs = 20000;

using Panel = NKComponentFunctionPanel;
// The search panel's buttons that would start or remove a check.
enum SearchPanelButton { NewSearchButton = 1, CopySearchButton = 3, DisableSearchButton = 6, DeleteSearchButton = 7 };

} // namespace

int FormCheck::componentType()
{
    return Register;
}

QIcon FormCheck::icon()
{
    return QIcon();
}

QString FormCheck::title()
{
    return tr("Cheque");
}

QString FormCheck::componentName()
{
    return QStringLiteral("FormCheck");
}

QString FormCheck::dbTable()
{
    return QStringLiteral("tryCheck");
}

void FormCheck::uiSetup()
{
    setupUi(this);
    _automaticBrowse = true;
}

void FormCheck::activateInit()
{
    // Undoes an earlier "SetAutomaticBrowse" request, so a caller's setting lasts until the next
    // activation. It is set before the base runs, which may already ask automaticBrowse().
    _automaticBrowse = true;
    NKComponentBase::activateInit();
}

bool FormCheck::automaticBrowse() const
{
    return _automaticBrowse;
}

// Checks come from the documents that collect or pay with them.
bool FormCheck::addCondition()
{
    return false;
}

bool FormCheck::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

void FormCheck::createUIPost()
{
    connect(xrfNominalTotal, &QLineEdit::editingFinished, this, &FormCheck::verifyTotal);
    connect(xfcBank, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormCheck::bankChanged);
    // Writing the received flag into the model is enough to open and close the fields;
    // changeAccountType ignores the other columns.
    connect(_objectModel, &QStandardItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { changeAccountType(topLeft); });
    // The list of states is not loaded here but by the first reloadBankAccounts.
    _statusListPending = true;
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormCheck::disableRecordCommands()
{
    for (int button : {Panel::AddButton, Panel::CopyButton, Panel::ScheduleButton, Panel::DeleteButton,
                       Panel::AuthorizeButton, Panel::HideButton, Panel::DisableButton, Panel::SetEditableButton})
        setButtonEnabled(button, false);
    if (NKMainWindowBase* host = mainWindow()) {
        for (int button : {NewSearchButton, CopySearchButton, DisableSearchButton, DeleteSearchButton})
            host->setSearchPanelButtonEnabled(button, false);
    }
}

// The reload runs first and holds the set-up until the accounts are in or the wait gives up, so
// the base normally starts with a fresh list.
void FormCheck::addSetup(const QVariant& values, const QVariant& fields, const QList<int>& modifiers)
{
    reloadBankAccounts();
    NKComponentBase::addSetup(values, fields, modifiers);
}

// Requests the accounts again and blocks until they arrive, their component goes away or the time
// limit passes. The signal is connected before the request goes out, so an answer that comes at
// once still counts. The QPointer is needed because the component can be destroyed while events
// run during the wait.
void FormCheck::reloadBankAccounts()
{
    QPointer<NKComponentBase> accounts = component(NKBankBalance::accountsForm());
    bool arrived = false;
    if (accounts) {
        connect(accounts, &NKComponentBase::dataArrived, this, [&arrived] { arrived = true; });
        accounts->browseRecordsXML(accounts->dbTable(), 0, true, true, QString(), true, true, true, true,
                                   componentName());
    }
    // Done once in the form's life. The accounts are already on their way meanwhile, but their
    // time limit starts only afterwards: if the states take 3 seconds and the accounts never
    // answer, the whole wait is about 23 seconds.
    if (_statusListPending) {
        if (NKComponentBase* states = component(statusForm)) {
            states->activate();
            waitComponentInit(states);
        }
        _statusListPending = false;
    }
    if (!accounts)
        return;
    QElapsedTimer waited;
    waited.start();
    NKComponentWait::until([&] { return arrived || !accounts || waited.elapsed() > accountsTimeLimitMs; });
    // The connected lambda writes to the local variable arrived, so it must not outlive this call;
    // a late answer would write to a dead stack frame.
    if (accounts)
        disconnect(accounts, &NKComponentBase::dataArrived, this, nullptr);
}

void FormCheck::addSetupConf()
{
    disableRecordCommands();
    for (QWidget* field : std::initializer_list<QWidget*>{xdfDate, xrfName, xfcBank, xfcLocalAccount,
                                                          xrfForeignAccount})
        field->setEnabled(true);
    // Cleared so that the accounts' list, when it arrives, does not select the account of the
    // check shown before. The fields are all opened above first, because changeAccountType then
    // closes those that the received flag rules out.
    _localAccount.clear();
    changeAccountType(_objectModel->index(0, ReceivedColumn));
    _status.clear();
}

void FormCheck::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // Both values are taken before the base set-up, since lists that arrive during it are matched
    // against them in postFillForeignModel. A position beyond the end of the list gives an empty
    // text.
    const QVariantList raw = values.toList();
    _status = raw.value(StatusColumn).toString();
    _localAccount = raw.value(LocalAccountColumn).toString();
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormCheck::editSetupConf()
{
    disableRecordCommands();
    for (QWidget* field : std::initializer_list<QWidget*>{xdfDate, xftCompany, xfcCurrency, xfcBank, xfcLocalAccount,
                                                          xrfForeignAccount, xrfNominalTotal})
        field->setEnabled(false);
    changeAccountType(_objectModel->index(0, ReceivedColumn));
    // The button opens the record that generated the check; annulling the
    // check leaves that record alone.
    xfcParentComponent->setForeignComponentName(NKShownRecord::text(*this, OriginFormColumn));
    xfcParentComponent->setProperty("Disable", QStringLiteral("0"));
    _localAccount = NKShownRecord::text(*this, LocalAccountColumn);
}

// A received check names no account of the company's; an issued one is
// drawn on one of the accounts of its bank and spells its amount out.
void FormCheck::changeAccountType(const QModelIndex& index)
{
    // An empty model gives an invalid index for row 0, and nothing changes then.
    if (!index.isValid() || index.column() != ReceivedColumn)
        return;
    // As QVariant converts text, "1" means received, while "0", "false" and an empty text mean
    // issued.
    const bool received = index.data().toBool();
    xrfLiteral->setNull(received);
    if (received) {
        xfcLocalAccount->setEnabled(false);
        xfcLocalAccount->clear();
        xfcBank->setEnabled(true);
        // The foreign account can be typed only while a check is being added; on a stored one it
        // stays as the set-up left it.
        if (componentCurrentAction() == Adding)
            xrfForeignAccount->setEnabled(true);
        return;
    }
    for (QWidget* field : std::initializer_list<QWidget*>{xfcBank, xfcLocalAccount, xrfForeignAccount})
        field->setEnabled(false);
    xrfForeignAccount->setNull(true);
    // The answer comes back through postFillForeignModel, which selects the account there.
    browseAccountsOfBank();
}

// The index is not needed, as the request reads the bank from the combo. When the banks' list
// arrives and selecting the stored bank moves the index, this slot also requests that bank's
// accounts.
void FormCheck::bankChanged(int index)
{
    Q_UNUSED(index)
    browseAccountsOfBank();
}

void FormCheck::browseAccountsOfBank()
{
    processRequest(NKBankBalance::accountsForm(), QStringLiteral("BrowsePerBank"),
                   QStringList{xfcBank->currentValue(), componentName()});
}

void FormCheck::verifyTotal()
{
    // Judged when editing of the field ends: 0.01 passes, while 0.00 and negative amounts mark the
    // field as wrong.
    xrfNominalTotal->setStatus(NKDecimalText::value(xrfNominalTotal->text()) > TKDouble(0.0));
}

// The lists of the combos came: each shows the check's own value again.
void FormCheck::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    if (foreignComponentName == bankForm) {
        const QString bank = NKShownRecord::text(*this, BankColumn);
        if (!bank.isEmpty())
            xfcBank->setCurrentValue(bank);
    } else if (foreignComponentName == NKBankBalance::accountsForm()) {
        // The remembered account goes first, so one given by "SetBankDetail" survives a reload of
        // the list. Without it a received check shows none, and an issued one takes the account of
        // its record, which is then remembered for the next reload.
        if (!_localAccount.isEmpty()) {
            xfcLocalAccount->setCurrentValue(_localAccount);
        } else if (QVariant(NKShownRecord::text(*this, ReceivedColumn)).toBool()) {
            xfcLocalAccount->clear();
        } else if (!NKShownRecord::text(*this, LocalAccountColumn).isEmpty()) {
            _localAccount = NKShownRecord::text(*this, LocalAccountColumn);
            xfcLocalAccount->setCurrentValue(_localAccount);
        }
    } else if (foreignComponentName == statusForm) {
        // The record is read only when no status is remembered, so a status given by "SetStatus"
        // is not overwritten when the list arrives later.
        if (_status.isEmpty())
            _status = NKShownRecord::text(*this, StatusColumn);
        if (!_status.isEmpty())
            xfcStatus->setCurrentValue(_status);
    } else if (foreignComponentName == currencyForm) {
        const QString currency = NKShownRecord::text(*this, CurrencyColumn);
        if (!currency.isEmpty())
            xfcCurrency->setCurrentValue(currency);
    }
}

void FormCheck::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The filter is requested before the panel opens, so that its list can already be narrowed.
    if (foreignText == xftEmployee)
        processRequest(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"), QVariant());
    else if (foreignText == xftCompany)
        processRequest(QStringLiteral("FormCompany"), QStringLiteral("SetClientFilter"), QVariant());
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormCheck::processRequestExec(const QString& request, const QVariant& argument)
{
    // This condition and the column names below let callers build their own queries on the checks
    // without knowing the table's columns.
    if (request == QLatin1String("DepositableCondition"))
        return QStringLiteral("fldReceived = 1 AND codStatus = %1").arg(NKCheckStatus::registered());
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyCheck");
    if (request == QLatin1String("FLDStatus"))
        return QStringLiteral("codStatus");
    if (request == QLatin1String("FLDLocalAccount"))
        return QStringLiteral("codLocalAccount");
    // "CLI" prepares the company field and blanks the employee's label; any other argument does
    // the reverse.
    if (request == QLatin1String("GetLabel")) {
        const bool company = argument.toString() == QLatin1String("CLI");
        (company ? xftEmployee : xftCompany)->setLabel(QString());
        (company ? xftCompany : xftEmployee)->prepareForeignValidation();
    } else if (request == QLatin1String("SetAutomaticBrowse")) {
        _automaticBrowse = argument.toBool();
    } else if (request == QLatin1String("SetStatus")) {
        setStatus(argument.toString());
    } else if (request == QLatin1String("IsRegistered")) {
        // Reads the shown record, which setStatus keeps in step with the combo. Received and
        // issued checks each have their own starting status, and either one answers true.
        const QString status = NKShownRecord::text(*this, StatusColumn);
        return status == NKCheckStatus::registered() || status == NKCheckStatus::issued();
    } else if (request == QLatin1String("BankAccount")) {
        return storedBankAccount(argument.toString());
    } else if (request == QLatin1String("CurrentLocalAccount")) {
        return xfcLocalAccount->currentValue();
    } else if (request == QLatin1String("SetBankDetail")) {
        setBankDetail(argument.toString());
    } else if (request == QLatin1String("SetDescription")) {
        xtfDescription->setProperty("TxtValue", argument.toString());
        xtfDescription->setPlainText(argument.toString());
    }
    // Requests that only act, and names not known here, end with an invalid value.
    return QVariant();
}

// The status goes to three places: the member for lists still to come, the combo for the user and
// the record for "IsRegistered". Leaving one out would let them disagree.
void FormCheck::setStatus(const QString& status)
{
    _status = status;
    xfcStatus->setCurrentValue(status);
    NKShownRecord::setText(*this, StatusColumn, status);
}

// Kept in three places like the status, so the account is selected even if its list arrives after
// the request.
void FormCheck::setBankDetail(const QString& account)
{
    _localAccount = account;
    xfcLocalAccount->setCurrentValue(account);
    NKShownRecord::setText(*this, LocalAccountColumn, account);
}

// The own account of a stored check, as the server keeps it; only a whole
// number goes into the query as a key.
QString FormCheck::storedBankAccount(const QString& check)
{
    // Emptied first, so a refused key or a query without an answer does not return the account of
    // an earlier check. A key of " 15 " is trimmed and asks for "pkyCheck = 15".
    _bankAccount.clear();
    if (!NKSaveValue::isWholeNumber(check.trimmed()))
        return QString();
    selectRecordsXML(bankAccountQuery, QStringLiteral("codLocalAccount"), dbTable(),
                     QStringLiteral("pkyCheck = %1").arg(check.trimmed()), QString(), QString(), true);
    // Blocks until the query just sent is answered; processCustomAnswerExec fills _bankAccount in
    // the meantime.
    waitForCustomRequest(customRequestNumber());
    return _bankAccount;
}

void FormCheck::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // A status of 0 or an answer without rows leaves the account empty, which the caller of
    // "BankAccount" receives as an empty text.
    if (requestName == bankAccountQuery)
        _bankAccount = status != 0 && !rows.isEmpty() ? rows.first() : QString();
}
