/*
 * Records deposits to and withdrawals from bank accounts, and annuls stored ones, as one screen
 * that a user fills or another form drives through named requests. Choosing an account asks for
 * its currency and balance, and these two values feed the total's check, the conversions and the
 * save. At the save, validateFormRecord judges the movement first; acceptFormPostCommit then adds
 * the balance change, the petty-cash movement, the accounting entry and the bank tax to one
 * transaction. An annulment runs in two steps: enableDisableValidation judges the stored record
 * and prepares the reversal, and enableDisablePreCommitBlocks hands it over. The add and edit
 * set-ups reset the flags that these paths share.
 */
#include "FormBankMovement.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKBankTax.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"
#include "NKMainWindowBase.h"
#include "NKPettyCashBalance.h"
#include "NKSaveValue.h"
#include "TKDouble.h"
#include "QKSortFilterProxyModel.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QStandardItemModel>

Q_LOGGING_CATEGORY(lcBankMovement, "dolvan.forms.bankmovement", QtInfoMsg)

namespace {

const QString rateForm = QStringLiteral("FormExchangeRateDetail");
const QString accountingForm = QStringLiteral("FormAccountingConfig");
const QString pettyCashForm = QStringLiteral("FormPettyCash");
const QString pettyCashConfigForm = QStringLiteral("FormPettyCashConfig");
const QString conceptForm = QStringLiteral("FormBankMovementTypeConcept");
const QString pettyCashBalanceQuery = QStringLiteral("SELPettyCashBalance");
const QString storedMovementQuery = QStringLiteral("SELStoredBankMovement");
// Dates are sent to other components, put in document numbers and read back from stored rows in
// this form. It is ten characters long, which storedMovement relies on when it cuts a stored date.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// Types are compared as trimmed text. A type that is neither "1" nor "2" moves no balance in
// appendBalance and is not checked for funds.
const QString deposit = QStringLiteral("1");
const QString withdrawal = QStringLiteral("2");
// Concept "1" takes cash out of a petty-cash box into the account.
const QString pettyCashConcept = QStringLiteral("1");
// The box's movement: an expense of the box under its concept "10".
const QString boxExpense = QStringLiteral("2");
const QString boxConcept = QStringLiteral("10");
// Also the fallback when no account is known: selectBankBalance then takes currency "1" with a
// balance of "0".
const QString homeCurrency = QStringLiteral("1");
const QString zero = QStringLiteral("0");
// Concepts up to this key are those of the movements other forms generate.
constexpr int lastReservedConcept = 100;
// How long an annulment waits for the concepts' list a driving form asked.
constexpr int conceptsTimeoutMs = 8000;

// Blank text counts as zero here, so a missing amount compares as 0 and not as something
// unreadable. Whether text is a number at all is tested apart, with NKDecimalText::isNumber.
TKDouble amountOf(const QString& text)
{
    return NKDecimalText::value(text.trimmed().isEmpty() ? zero : text);
}

// Gives 0 for text that is not entirely a whole number: "12" gives 12, while "12a" and an empty
// key give 0. Callers that compare a concept with the reserved range therefore treat an unreadable
// key as reserved.
int wholeNumber(const QString& text)
{
    bool number = false;
    const int value = text.trimmed().toInt(&number, 10);
    return number ? value : 0;
}

// What a withdrawal needs of the account: its total and, while it is
// added in a currency other than "1", the bank tax on it.
TKDouble neededAmount(const TKDouble& total, const QString& percent, const QString& currency, bool adding)
{
    // The percentage is added on top of the total: with a percent of 0.5, a withdrawal of 1000
    // needs 1000 * 1.005 = 1005 in the account. A movement that is not being added needs its bare
    // total.
    if (adding && NKBankTax::chargesPayment(percent, currency))
        return total * (TKDouble(1.0) + NKDecimalText::value(percent) / TKDouble(100.0));
    return total;
}

// Reads row 0, where the record being shown is. A missing model or item gives empty text, so
// callers need no check of their own.
QString cell(const QStandardItemModel* model, int column)
{
    const QStandardItem* item = model ? model->item(0, column) : nullptr;
    return item ? item->text().simplified() : QString();
}

} // namespace

int FormBankMovement::componentType()
{
    return Transaction;
}

QIcon FormBankMovement::icon()
{
    return QIcon();
}

QString FormBankMovement::title()
{
    return tr("Movimiento Bancario");
}

QString FormBankMovement::componentName()
{
    return QStringLiteral("FormBankMovement");
}

// Besides naming the table, this is the base of the local ids that link the records generated in
// one save, and the table storedMovement reads.
QString FormBankMovement::dbTable()
{
    return QStringLiteral("tryBankMovement");
}

void FormBankMovement::uiSetup()
{
    setupUi(this);
    // No currency is selected until an account, a set-up or the user chooses one. It is done
    // before createUIPost connects the combo box, so currencyChanged does not run for it.
    xfcCurrency->setCurrentIndex(-1);
}

bool FormBankMovement::automaticBrowse() const
{
    return _isAutomaticBrowse;
}

// Each activation puts the flag back to true, so what a driving form set through
// "SetAutomaticBrowse" lasts until the next one. The flag also decides whether the checks of the
// box's owner and of the reserved concepts apply.
void FormBankMovement::activateInit()
{
    _isAutomaticBrowse = true;
    NKComponentBase::activateInit();
}

bool FormBankMovement::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

// A stored movement is shown, never changed: it can only be annulled.
bool FormBankMovement::editCondition()
{
    return false;
}

QString FormBankMovement::currentType() const
{
    return xftType->currentValue().trimmed();
}

QString FormBankMovement::currentConcept() const
{
    return xftTypeConcept->currentValue().trimmed();
}

// A movement without a context gives 0, which is what the entry and the treasury documents then
// receive.
int FormBankMovement::context() const
{
    return wholeNumber(xftContext->currentValue());
}

// ---- Building the screen and the set-ups ------------------------------------------------

void FormBankMovement::createUIPost()
{
    // Two separate rate sheets are embedded: the first holds the rates of the movement itself, the
    // second the official ones used for the accounting currency. Both stay null when the rate form
    // is not available, and the code that uses them tests for that.
    if (NKComponentBase* rates = component(rateForm)) {
        _exchangeRateEmbedded = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
        _officialRateEmbedded = rates->createEmbedded(0, 0, tr("Tipo de Cambio Oficial"), this, addStackPage());
    }
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormBankMovement::currencyChanged);
    connect(xrfTotal, &QLineEdit::editingFinished, this, &FormBankMovement::verifyTotal);
    if (_exchangeRateEmbedded)
        connect(_exchangeRateEmbedded, &NKComponentBaseEmbedded::customData, this, &FormBankMovement::exchangeRateChanged);
    // These connections name signal and slot as text and are resolved at run time. Renaming one of
    // the slots still compiles, but the field is then no longer heard.
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(xftType, SIGNAL(editingFinished()), this, SLOT(typeChanged()));
    // The concept shares the currency's slot because that slot also runs enablePettyCash while
    // adding, and the concept decides whether a box is needed.
    connect(xftTypeConcept, SIGNAL(editingFinished()), this, SLOT(currencyChanged()));
    connect(xftBank, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(xftBankAccount, SIGNAL(editingFinished()), this, SLOT(accountChanged()));
    for (DKForeignTextField* lines : {xftTypeConcept, xftBankAccount}) {
        // The direct connection has to go first. With both in place, showSearchPanel would also
        // open the panel when initShowSearchPanel refuses it for lack of a valid type or bank.
        disconnect(lines, &DKForeignTextField::panelSearchRequested, this, &FormBankMovement::showSearchPanel);
        connect(lines, &DKForeignTextField::panelSearchRequested, this, &FormBankMovement::initShowSearchPanel);
    }
    // The context is the record's own modifier: a movement may go without.
    xftContext->setNull(true);
    _generateAccount = true;
    _isBankAccountValid = true;
    _generateTax = true;
    _isAutomaticBrowse = true;
    _decimalDigits = 2;
}

void FormBankMovement::setEditableFields(bool enabled)
{
    for (QWidget* widget : QList<QWidget*>{xftType, xftTypeConcept, xtfDescription, xdfDate, xrfTotal, xftBank,
                                           xftBankAccount, xfcCurrency})
        widget->setEnabled(enabled);
    // The entry field works the other way round: it is enabled for a stored movement, whose entry
    // can be looked up, and disabled while a new one is typed.
    xfcAccountEntry->setEnabled(!enabled);
}

// Only a movement of concept "1" names the box its cash comes from.
void FormBankMovement::enablePettyCash()
{
    const bool fromBox = currentConcept() == pettyCashConcept;
    xftPettyCash->setEnabled(fromBox);
    // The null mark follows the concept: with concept "1" the box may not be left out, with any
    // other it may. Clearing the value below keeps a box chosen earlier from being saved with a
    // movement that takes no cash from it.
    xftPettyCash->setNull(!fromBox);
    if (!fromBox)
        xftPettyCash->setCurrentValue(QString());
}

void FormBankMovement::addSetup()
{
    // The account's values of the last record are dropped before the base class sets up the
    // fields, since changes to those fields can run verifyTotal, which reads both.
    _bankCurrency = homeCurrency;
    _balance = zero;
    NKComponentBase::addSetup();
}

void FormBankMovement::addSetupConf()
{
    // Disconnecting first leaves exactly one connection. Two adds in a row would otherwise stack
    // them, and each date change would ask for the rates twice.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormBankMovement::getExchangeRate);
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormBankMovement::getExchangeRate);
    for (NKComponentBaseEmbedded* rates : {_exchangeRateEmbedded.data(), _officialRateEmbedded.data()}) {
        if (!rates)
            continue;
        rates->addSetup();
        rates->processRequestExec(QStringLiteral("GetLastExchangeRate"), QDate::currentDate().toString(dateFormat));
    }
    // While adding, choosing an account also selects its currency. The edit set-up turns this off.
    _followBankCurrency = true;
    _decimalDigits = NKAccountingDecimals::of(*this);
    setEditableFields(true);
    _isExchangeRateChanged = false;
    // With an empty basis the first save sees a difference from generationBasis and makes the
    // generated records.
    _generatedFrom.clear();
    enablePettyCash();
    xftPettyCash->setRecordFilter(QStringLiteral("BelongsToUser"));
    xtfDescription->setProperty("TxtValue", QString());
    _generateTax = true;
    _isDataChanged = true;
    verifyTotal();
    xbfPrintAccountEntry->hide();
    // A successful save disabled the button, so a new movement has to enable it again.
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, true);
    if (NKMainWindowBase* host = mainWindow()) {
        host->closeComponent(QStringLiteral("FormBank"));
        host->closeComponent(QStringLiteral("FormBankMovementType"));
    }
}

void FormBankMovement::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // A stored movement may show any box.
    xftPettyCash->setRecordFilter(QString());
    // The date is disconnected before the base class loads the record. A stored date put in the
    // field would otherwise look up the latest rate for it and replace the rates the movement was
    // made with.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormBankMovement::getExchangeRate);
    NKComponentBase::editSetup(values, displayValues, modifiers);
    // The key is kept for editSetupConf and enablePost, which ask for the balance with it.
    _bankAccountKey = cell(_objectModel, BankAccountColumn);
}

void FormBankMovement::editSetupConf()
{
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
    setEditableFields(false);
    for (NKComponentBaseEmbedded* rates : {_exchangeRateEmbedded.data(), _officialRateEmbedded.data()}) {
        if (!rates)
            continue;
        rates->addSetup();
        // A stored movement shows the sheet it was saved with, found by its key, where a new one
        // takes the latest sheet for its date.
        rates->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    const QString origin = cell(_objectModel, OriginFormColumn);
    if (!origin.isEmpty())
        xfcParentComponent->setForeignComponentName(origin);
    xfcParentComponent->setProperty("Disable", QStringLiteral("0"));
    _isDataChanged = false;
    // This must come before selectBankBalance below, which would otherwise put the account's
    // currency in place of the one stored with the movement.
    _followBankCurrency = false;
    xftPettyCash->setEnabled(false);
    xftPettyCash->setNull(true);
    selectBankBalance(_bankAccountKey);
    xbfPrintAccountEntry->show();
}

// The arrival of the concepts' list ends the wait that conceptsArrived may be in. Lists of other
// forms leave that wait alone.
void FormBankMovement::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    if (foreignComponentName == conceptForm)
        _isWaitingForConcept = false;
    _isDataChanged = true;
}

void FormBankMovement::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                     const QString& key, const QString& role, const QString& rowModifiers)
{
    _isDataChanged = true;
    const QList<DKForeignTextField*> driven{xftType, xftBank, xftTypeConcept, xftBankAccount};
    // A form that drives this one gave the keys itself: they stand, and
    // show what they name.
    if (!_generateAccount) {
        // For these four fields the base class is not reached: the key is marked valid whatever
        // the status. A "Label" answer sets the text shown, the row when the status is "1" and the
        // not-found text otherwise. Answers for other fields go on to the normal handling below.
        for (DKForeignTextField* field : driven) {
            if (field->objectName() == senderWidget) {
                field->setStatus(DKForeignTextField::Valid);
                if (role == QLatin1String("Label"))
                    field->setLabel(status == QLatin1String("1") ? row : DKForeignTextField::notFoundText());
                return;
            }
        }
    }
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    // The lists the panels of this form filtered are offered to no other
    // search once the field took its answer.
    if (senderWidget == xftTypeConcept->objectName())
        setSearchable(conceptForm, false);
    else if (senderWidget == xftBankAccount->objectName())
        setSearchable(NKBankBalance::accountsForm(), false);
    // What follows is the chain of dependent fields, which applies to a key found while adding.
    // When a stored movement is loaded, its concept and account must not be cleared as its type
    // and bank arrive.
    if (_currentAction != Adding || status != QLatin1String("1"))
        return;
    const auto invalidate = [](DKForeignTextField* field) {
        field->setCurrentValue(QString());
        field->setStatus(DKForeignTextField::Invalid);
    };
    if (senderWidget == xftType->objectName()) {
        // A concept belongs to a type, so a new type makes the chosen concept meaningless. The
        // bank and its accounts are handled the same way below. The total is judged again because
        // a withdrawal has to be covered by the balance and a deposit does not.
        invalidate(xftTypeConcept);
        verifyTotal();
    } else if (senderWidget == xftBank->objectName()) {
        invalidate(xftBankAccount);
    } else if (senderWidget == xftTypeConcept->objectName()) {
        // Concept "1" is the user's too; the others up to 100 are the
        // generated movements'.
        if (currentConcept() != pettyCashConcept && wholeNumber(currentConcept()) < lastReservedConcept) {
            emit addLogEntry(tr("Debe seleccionar un tipo de concepto con cuenta contable definida por el usuario"),
                             WarningMessage);
            xftTypeConcept->setStatus(DKForeignTextField::Invalid);
        }
        // Runs for a refused concept too, so the box field agrees with the concept shown.
        enablePettyCash();
    } else if (senderWidget == xftBankAccount->objectName()) {
        selectBankBalance(xftBankAccount->currentValue());
    }
}

// The mark is set on the source model behind the form's search proxy. Nothing happens when the
// form, its proxy or its model is not there yet.
void FormBankMovement::setSearchable(const QString& formName, bool searchable)
{
    NKComponentBase* form = component(formName);
    QKSortFilterProxyModel* proxy = form ? form->componentSearchModel() : nullptr;
    if (proxy && proxy->sourceModel())
        proxy->sourceModel()->setProperty("IsSearchable", searchable);
}

// The concepts and the accounts are lines of their type and bank: their
// panel lists them once the type, or the bank, has been chosen.
void FormBankMovement::initShowSearchPanel(DKForeignTextField* foreignText)
{
    // The list is opened to searching just before the panel is shown, preShowSearchPanel narrows
    // it to the chosen type or bank, and setForeignKey closes it again when the answer comes. A
    // refused panel leaves the mark as it was.
    if (foreignText == xftTypeConcept) {
        if (xftType->status() != DKForeignTextField::Valid) {
            emit addLogEntry(tr("Debe seleccionar correctamente el tipo de movimiento."), WarningMessage);
            return;
        }
        setSearchable(conceptForm, true);
    } else if (foreignText == xftBankAccount) {
        if (xftBank->status() != DKForeignTextField::Valid) {
            emit addLogEntry(tr("Debe seleccionar correctamente el banco."), WarningMessage);
            return;
        }
        setSearchable(NKBankBalance::accountsForm(), true);
    }
    showSearchPanel(foreignText);
}

// Each list is narrowed before the base class prepares the panel: boxes by the current user,
// concepts by the type, accounts by the bank. Without a main window the boxes are asked for with
// an empty user key.
void FormBankMovement::preShowSearchPanel(DKForeignTextField* foreignText)
{
    NKMainWindowBase* host = mainWindow();
    if (foreignText == xftPettyCash) {
        askComponent(pettyCashForm, QStringLiteral("SetFilterUser"), host ? host->userKey() : QString());
    } else if (foreignText == xftTypeConcept) {
        if (host)
            host->closeComponent(QStringLiteral("FormBankMovementType"));
        askComponent(conceptForm, QStringLiteral("SetFilterType"), currentType());
    } else if (foreignText == xftBankAccount) {
        if (host)
            host->closeComponent(QStringLiteral("FormBank"));
        askComponent(NKBankBalance::accountsForm(), QStringLiteral("SetFilterBank"), xftBank->currentValue());
    }
    NKComponentBase::preShowSearchPanel(foreignText);
}

void FormBankMovement::enablePost(bool annul)
{
    Q_UNUSED(annul)
    selectBankBalance(_bankAccountKey);
}

// The index kept is one of the source model, while the edit set-up takes one of the search proxy,
// hence the mapping.
void FormBankMovement::acceptFormPost()
{
    // A stored movement saved again shows what was stored.
    if (_currentAction == Editing && _currentIndex.isValid())
        editSetupFromIndex(componentSearchModel()->mapFromSource(_currentIndex));
}

// ---- Slots ------------------------------------------------------------------------------

void FormBankMovement::getExchangeRate(QDate date)
{
    for (NKComponentBaseEmbedded* rates : {_exchangeRateEmbedded.data(), _officialRateEmbedded.data()}) {
        if (rates)
            rates->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
    }
    _isDataChanged = true;
}

void FormBankMovement::typeChanged()
{
    _isDataChanged = true;
    verifyTotal();
}

// Serves the currency and the concept alike. The balance is shown in the movement's currency, so a
// new currency changes both the balance shown and the limit for a withdrawal.
void FormBankMovement::currencyChanged()
{
    _isDataChanged = true;
    verifyTotal();
    if (_currentAction == Adding)
        enablePettyCash();
}

void FormBankMovement::accountChanged()
{
    // A stored movement keeps the account it was loaded with, and an emptied field asks for
    // nothing.
    if (_currentAction != Editing && !xftBankAccount->currentValue().trimmed().isEmpty())
        selectBankBalance(xftBankAccount->currentValue());
    _isDataChanged = true;
}

void FormBankMovement::exchangeRateChanged()
{
    // Remembers for the save that the rates were edited: the movement, its entry and its box
    // movement are then linked to the new sheet. addSetupConf clears it.
    _isExchangeRateChanged = true;
    verifyTotal();
}

void FormBankMovement::dataChanged()
{
    _isDataChanged = true;
}

// The account's balance in the movement's currency, and the total judged:
// more than zero and, for a withdrawal, no more than that balance with the
// bank tax added.
void FormBankMovement::verifyTotal()
{
    // Any call marks the data as changed, also one that comes from asking the account again. In
    // acceptFormPostCommit the comparison of the basis therefore does the finer sorting.
    _isDataChanged = true;
    if (xrfTotal->text().isEmpty())
        xrfTotal->setText(zero);
    const QString converted = convert(_exchangeRateEmbedded, _bankCurrency, xfcCurrency->currentValue(), _balance);
    // When the balance cannot be converted it is shown in the account's own currency. The field
    // shown is also what a withdrawal is compared with, here and in validateFormRecord.
    ledBalance->setText(NKDecimalText::isNumber(converted) ? converted : _balance);
    const TKDouble total = amountOf(xrfTotal->text());
    // Text that is no number, zero and negative amounts are all refused before the type matters.
    if (!NKDecimalText::isNumber(xrfTotal->text()) || !(total > TKDouble(0.0))) {
        xrfTotal->setStatus(false);
        return;
    }
    if (currentType() != withdrawal) {
        xrfTotal->setStatus(true);
        return;
    }
    const TKDouble needed =
        neededAmount(total, bankTaxPercent(), xfcCurrency->currentValue(), _currentAction == Adding);
    // Taking out the whole balance is allowed: with 1000 in the account and no tax, 1000 passes
    // and 1000.01 does not.
    xrfTotal->setStatus(!(needed > amountOf(ledBalance->text())));
}

// ---- Balances ---------------------------------------------------------------------------

bool FormBankMovement::selectBankBalance(const QString& account)
{
    // An empty key is never asked for and counts as not found. Whatever the result, the key,
    // currency, balance and validity are replaced together, so no value of the previous account
    // remains.
    _bankAccountKey = account.trimmed();
    const bool found = !_bankAccountKey.isEmpty() && _bankBalance.ask(_bankAccountKey);
    _bankCurrency = found ? _bankBalance.currency() : homeCurrency;
    _balance = found ? _bankBalance.balance() : zero;
    _isBankAccountValid = found;
    // The currency is set after _bankCurrency and _balance, because the change of the combo box
    // can run verifyTotal at once and that must see the new account.
    if (found && _followBankCurrency && initPartComplete())
        xfcCurrency->setCurrentValue(_bankCurrency);
    verifyTotal();
    return found;
}

// The account is asked again whoever filled the movement, its answer
// choosing no currency: its currency and balance are those the save moves.
bool FormBankMovement::askAccount()
{
    // If the currency were followed here, the account would overwrite the currency the user chose,
    // and the comparison of the two in validateFormRecord would find them equal. The earlier
    // setting is put back whether or not the account is found.
    const bool followed = _followBankCurrency;
    _followBankCurrency = false;
    const bool found = selectBankBalance(xftBankAccount->currentValue());
    _followBankCurrency = followed;
    if (!found) {
        xftBankAccount->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("No existe la cuenta de banco escogida."), WarningMessage);
    }
    return found;
}

// The answer is offered to the three askers in turn and the first to take it ends the search. A
// new kind of query needs a place in this chain, or its answer is not delivered.
void FormBankMovement::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    if (!_bankBalance.takeAnswer(requestName, rows, status) && !_boxBalance.takeAnswer(rows, status))
        _queries.take(rows, status);
}

// ---- Requests ---------------------------------------------------------------------------

QString FormBankMovement::bankTaxPercent()
{
    return NKBankTax(*this).settings().percent;
}

// The accounting form has to be initialised before it can answer, so it is activated and waited
// for first. The result is empty when it is missing or does not become ready.
QString FormBankMovement::accountingCurrency()
{
    NKComponentBase* accounting = requiredComponent(accountingForm);
    if (!accounting)
        return QString();
    accounting->activateInit();
    if (!waitComponentInit(accounting))
        return QString();
    return accounting->processRequestExec(QStringLiteral("Currency"), QVariant()).toString();
}

// Equal currencies give the amount back untouched, with no rate needed. Without a rate sheet the
// result is empty text and not zero, so callers test it with isNumber before using it as an
// amount.
QString FormBankMovement::convert(NKComponentBaseEmbedded* rates, const QString& from, const QString& to,
                                  const QString& amount)
{
    if (from.trimmed() == to.trimmed())
        return amount;
    if (!rates)
        return QString();
    return rates->processRequestExec(QStringLiteral("ConvertCurrency"), QStringList{from, to, amount}).toString();
}

// The text is kept in the property as well as in the editor, and addSetupConf empties that
// property for each new movement.
void FormBankMovement::setDescription(const QString& text)
{
    xtfDescription->setProperty("TxtValue", text);
    xtfDescription->setPlainText(text);
}

// Other forms drive this one by request name, without knowing its type. The names are compared
// exactly; one that is not known gives an invalid QVariant and raises no error. Requests starting
// with "FLD" answer with a column name, and the rest set a flag, act on the fields or compute a
// value.
QVariant FormBankMovement::processRequestExec(const QString& request, const QVariant& argument)
{
    static const QList<QPair<QString, QString>> columnNames{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyBankMovement")},
        {QStringLiteral("FLDDate"), QStringLiteral("fldDate")},
        {QStringLiteral("FLDExchangeRate"), QStringLiteral("codExchangeRate")},
        {QStringLiteral("FLDTypeConcept"), QStringLiteral("codTypeConcept")},
        {QStringLiteral("FLDBankAccount"), QStringLiteral("codBankAccount")},
        {QStringLiteral("FLDCurrency"), QStringLiteral("codCurrency")},
        {QStringLiteral("FLDTotal"), QStringLiteral("fldTotal")},
        {QStringLiteral("FLDAccountEntry"), QStringLiteral("codAccountEntry")}};
    for (const auto& name : columnNames) {
        if (name.first == request)
            return name.second;
    }
    if (request == QLatin1String("SetGenTax")) {
        _generateTax = argument.toBool();
    } else if (request == QLatin1String("SetDescription")) {
        setDescription(argument.toString());
    } else if (request == QLatin1String("PrintAccountEntry")) {
        return xbfPrintAccountEntry->isChecked();
    } else if (request == QLatin1String("GetBalance")) {
        selectBankBalance(argument.toString());
    } else if (request == QLatin1String("GetBalanceVal")) {
        // The request has a lasting effect: the account asked about becomes the form's current
        // one, with its currency and balance, and the total is judged against it.
        selectBankBalance(argument.toString());
        return QStringList{_bankCurrency, _balance};
    } else if (request == QLatin1String("SetMainFrameEnabled")) {
        frmMain->setEnabled(argument.toBool());
    } else if (request == QLatin1String("GenerateAccount")) {
        _generateAccount = argument.toBool();
    } else if (request == QLatin1String("SetAutomaticBrowse")) {
        _isAutomaticBrowse = argument.toBool();
    } else if (request == QLatin1String("ConvertCurrentToBankCurrency")) {
        return convert(_exchangeRateEmbedded, xfcCurrency->currentValue(), _bankCurrency, argument.toString());
    } else if (request == QLatin1String("ConvertBankToAccCurrencyOfficial")) {
        return convert(_officialRateEmbedded, _bankCurrency, accountingCurrency(), argument.toString());
    } else if (request == QLatin1String("ConvertCurrentToAccCurrencyOfficial")) {
        return convert(_officialRateEmbedded, xfcCurrency->currentValue(), accountingCurrency(), argument.toString());
    } else if (request == QLatin1String("SetDataChanged")) {
        _isDataChanged = true;
    } else if (request == QLatin1String("SetWaitingForConcept")) {
        waitForConcepts();
    } else if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    } else if (request == QLatin1String("CurrentDate")) {
        return xdfDate->date().toString(dateFormat);
    } else if (request == QLatin1String("CurrentMovementType")) {
        return currentType();
    } else if (request == QLatin1String("DisableWidgets")) {
        for (QWidget* widget :
             QList<QWidget*>{xftType, xftTypeConcept, xdfDate, xrfTotal, xftBank, xftBankAccount, xfcCurrency})
            widget->setEnabled(false);
    } else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin")) {
        // A deposit has its account as destination and a withdrawal has it as origin. The side
        // that does not fit the current type answers with empty text.
        const QString side = request == QLatin1String("Destiny") ? deposit : withdrawal;
        return currentType() == side ? askComponent(NKBankBalance::accountsForm(), QStringLiteral("CityCostCenter"),
                                                    xftBankAccount->currentValue())
                                           .toString()
                                     : QString();
    } else if (request == QLatin1String("BankAccount")) {
        return storedMovement(argument.toString()).bankAccount;
    }
    // "SetBankDetail" and "SetConcept" are known and change nothing: the
    // account is asked at the save.
    return QVariant();
}

// ---- Checks -----------------------------------------------------------------------------

bool FormBankMovement::validateForm(QWidget** focusWidget)
{
    // The rate of the movement's date may still be looked up.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    // The total is judged by the record's checks, which say what is wrong
    // with it; the field shows it invalid again when they refuse it.
    xrfTotal->setStatus(true);
    return NKComponentBase::validateForm(focusWidget);
}

bool FormBankMovement::monthIsOpen()
{
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate);
}

// The box a concept-"1" movement takes the cash from: the user's own, and
// holding the total in the movement's currency.
bool FormBankMovement::pettyCashCovers()
{
    const QString box = xftPettyCash->currentValue().trimmed();
    // Ownership is asked about for a movement the user adds here. When a driving form has turned
    // the flag off, its choice of box stands, but the box must still hold the cash.
    if (_isAutomaticBrowse && _currentAction == Adding
        && !askComponent(pettyCashForm, QStringLiteral("BelongsToUser"), box).toBool()) {
        xftPettyCash->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("La caja escogida no pertenece al usuario"), WarningMessage);
        return false;
    }
    const NKPettyCashBalance::Balance balance = _boxBalance.ask(pettyCashBalanceQuery, box, xfcCurrency->currentValue());
    // A box holding exactly the total is enough: 200 covers 200 but not 200.01.
    if (amountOf(balance.amount) < amountOf(xrfTotal->text())) {
        emit addLogEntry(tr("No existe suficiente efectivo en su caja en la moneda seleccionada"), WarningMessage);
        return false;
    }
    return true;
}

// The checks build on each other: askAccount refreshes the account's currency, balance and shown
// balance, which the currency and funds checks after it read. The closed month is found first but
// returned last, so the user also learns what else is wrong. The question about a future date is
// left out when a driving form makes the entry itself.
bool FormBankMovement::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const bool monthOpen = monthIsOpen();
    if (_generateAccount && !NKFormMessage::futureDateAccepted(title(), xdfDate->date()))
        return false;
    const QString total = xrfTotal->text().trimmed().isEmpty() ? zero : xrfTotal->text();
    if (!NKDecimalText::isNumber(total) || !(NKDecimalText::value(total) > TKDouble(0.0))) {
        xrfTotal->setStatus(false);
        emit addLogEntry(tr("El total no puede ser menor o igual a cero"), WarningMessage);
        return false;
    }
    if (!askAccount())
        return false;
    // From here on both currencies are equal, so the balance shown is the account's own figure,
    // not a converted one.
    if (_bankCurrency != xfcCurrency->currentValue().trimmed()) {
        xftBankAccount->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("Se debe escoger una cuenta de banco con la misma moneda del pago"), WarningMessage);
        return false;
    }
    const QString concept = currentConcept();
    if (concept == pettyCashConcept) {
        // The cash always leaves the box for the account.
        if (currentType() != deposit) {
            emit addLogEntry(tr("El concepto escogido solo sirve para depositar efectivo de una caja en la cuenta."),
                             WarningMessage);
            return false;
        }
        if (!pettyCashCovers())
            return false;
    } else if (_isAutomaticBrowse && wholeNumber(concept) <= lastReservedConcept) {
        emit addLogEntry(tr("El concepto escogido está reservado para el sistema. Debe escoger otro concepto"),
                         WarningMessage);
        return false;
    }
    // The same sum as in verifyTotal, made again on a freshly asked balance, since another
    // movement may have used the money after the total was typed. With a tax of 0.5 percent that
    // applies, a balance of 1000 does not cover an added withdrawal of 1000, which needs 1005.
    if (currentType() == withdrawal
        && neededAmount(NKDecimalText::value(total), bankTaxPercent(), xfcCurrency->currentValue(),
                        _currentAction == Adding)
            > amountOf(ledBalance->text())) {
        xrfTotal->setStatus(false);
        emit addLogEntry(tr("No existe el efectivo suficiente para realizar la transacción"), WarningMessage);
        return false;
    }
    return monthOpen;
}

// ---- The accounting entry ---------------------------------------------------------------

QString FormBankMovement::entryDescription() const
{
    return tr("Generado automáticamente por movimiento bancario en fecha : %1\n%2")
        .arg(xdfDate->date().toString(dateFormat), xtfDescription->toPlainText());
}

// The bank account's side at the movement's rate into the account's
// currency, then at the official rate; the concept's side at the official
// rate; a line on the exchange-difference account takes what they differ
// by once rounded, so that the entry balances.
void FormBankMovement::loadAccountEntry()
{
    // Stays false on each early return below. appendAccountEntry reads it afterwards to tell a
    // complete entry from an abandoned one.
    _isEntryBuilt = false;
    if (!_objectModel || _objectModel->rowCount() == 0)
        return;
    const auto account = [this](const QString& form, const QVariant& key) {
        NKComponentBase* asked = requiredComponent(form);
        return asked ? asked->processRequestExec(QStringLiteral("Account"), key).toStringList() : QStringList();
    };
    const QStringList bankLedger = account(NKBankBalance::accountsForm(), xftBankAccount->currentValue());
    // Cash from a box is booked against the ledger account of the petty-cash configuration. Other
    // movements use the account of their concept.
    const bool fromBox = currentConcept() == pettyCashConcept;
    const QStringList conceptLedger =
        fromBox ? account(pettyCashConfigForm, QVariant()) : account(conceptForm, currentConcept());
    if (bankLedger.value(0).trimmed().isEmpty()) {
        emit addLogEntry(tr("La cuenta bancaria no tiene cuenta contable, revise el registro correspondiente."),
                         WarningMessage);
        return;
    }
    if (conceptLedger.value(0).trimmed().isEmpty()) {
        emit addLogEntry(tr("La cuenta contable del concepto no fue creada, revise el registro correspondiente."),
                         WarningMessage);
        return;
    }
    const QString total = xrfTotal->text();
    // The inner request converts to the account's currency at the movement's rates, the outer one
    // to the accounting currency at the official rates. When movement and account share a
    // currency, the inner step returns the total unchanged.
    const QString bankSide = processRequestExec(QStringLiteral("ConvertBankToAccCurrencyOfficial"),
                                                processRequestExec(QStringLiteral("ConvertCurrentToBankCurrency"), total))
                                 .toString();
    const QString conceptSide = processRequestExec(QStringLiteral("ConvertCurrentToAccCurrencyOfficial"), total).toString();
    if (!NKDecimalText::isNumber(bankSide) || !NKDecimalText::isNumber(conceptSide)) {
        emit addLogEntry(tr("No fue posible convertir el total del movimiento a la moneda contable."), WarningMessage);
        return;
    }
    // Both sides are rounded before they are compared, so a difference too small to book makes no
    // line: with two decimals, 696.004 and 696.001 both become 696.00.
    const TKDouble a(NKDecimalText::canonical(bankSide, _decimalDigits));
    const TKDouble b(NKDecimalText::canonical(conceptSide, _decimalDigits));
    QStringList differenceLedger;
    // The difference account is needed, and its absence an obstacle, just when the sides differ.
    // It is looked up before the entry is begun, so a missing account leaves no half-made entry.
    if (a != b) {
        NKComponentBase* accounting = requiredComponent(accountingForm);
        differenceLedger = accounting
            ? accounting->processRequestExec(QStringLiteral("ExchangeRateAccount"), QVariant()).toStringList()
            : QStringList();
        if (differenceLedger.value(0).trimmed().isEmpty()) {
            emit addLogEntry(tr("La cuenta de diferencia de cambio no fue creada, revise la configuración contable."),
                             WarningMessage);
            return;
        }
    }
    NKAccountEntryGenerator entry(*this);
    if (!entry.begin(NKAccountEntryGenerator::CostCenters::apportionedFor(componentName())))
        return;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = QStringLiteral("BNK--%1").arg(xdfDate->date().toString(dateFormat));
    head.date = xdfDate->date();
    head.type = wholeNumber(currentType());
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    head.originKey = NKAccountEntryGenerator::localId(dbTable());
    head.description = entryDescription();
    head.context = context();
    entry.setHead(head);
    const bool paidIn = currentType() == deposit;
    const QString aText = a.toQString(_decimalDigits);
    const QString bText = b.toQString(_decimalDigits);
    // Lines go on top of the others: the last line first.
    if (a != b) {
        const bool bankAbove = a > b;
        // For a deposit with a bank side of 700 and a concept side of 696, the bank is debited 700
        // and the concept credited 696. Here paidIn and bankAbove are both true, so debit is false
        // and 4 goes to the credit: 700 on each side. For a withdrawal the same figures give a
        // debit of 4.
        const QString difference = (bankAbove ? a - b : b - a).toQString(_decimalDigits);
        // The difference goes to the side of the smaller one.
        const bool debit = paidIn != bankAbove;
        entry.addLine({differenceLedger.value(0), debit ? difference : zero, debit ? zero : difference},
                      differenceLedger.value(1));
    }
    // A line holds the ledger account, the debit and the credit, in that order. Money paid in
    // debits the bank and credits the concept; money taken out does the reverse.
    entry.addLine({conceptLedger.value(0), paidIn ? zero : bText, paidIn ? bText : zero}, conceptLedger.value(1));
    entry.addLine({bankLedger.value(0), paidIn ? aText : zero, paidIn ? zero : aText}, bankLedger.value(1));
    _isEntryBuilt = true;
}

// ---- Save -------------------------------------------------------------------------------

void FormBankMovement::acceptFormPostCommit()
{
    if (_currentAction == Deleting)
        return;
    // The generated records are made anew when what they are made of
    // changed since the last attempt, else taken as the user left them.
    const QString basis = generationBasis();
    const bool changed = _isDataChanged && basis != _generatedFrom;
    // Stored before the records are made, because the steps below empty it again when they need
    // the next attempt to start anew. Setting it afterwards would undo that.
    _generatedFrom = basis;
    _isDataChanged = false;
    // The links are written here, before any other movement of the same
    // table enters the request (the bank tax's): the closing links would
    // name that one.
    xfcAccountEntry->setGenerateRecord(false);
    xfcPettyCashMovement->setGenerateRecord(false);
    // The steps run in this order and the first failure ends the chain, so nothing is added after
    // it. The balance change comes first and applies to driven movements too; the other steps are
    // skipped when a driving form makes the entry itself.
    const bool saved = _validationStatus && appendBalance() && appendPettyCashMovement(changed)
        && (!_generateAccount || appendAccountEntry(changed)) && appendBankTax();
    if (!saved)
        _validationStatus = false;
    else
        setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
    // A driving form's "GenerateAccount" setting holds for one save. The form must send it again
    // before the next.
    _generateAccount = true;
}

// Joins the fields the generated records are made from. The separator keeps neighbouring values
// apart: without it, "1" and "12" would give the same text as "11" and "2". A new field that feeds
// those records has to be added here, or a change to it alone will not renew them.
QString FormBankMovement::generationBasis() const
{
    return QStringList{xdfDate->date().toString(dateFormat), currentType(), currentConcept(),
                       xftBank->currentValue(), xftBankAccount->currentValue(), xfcCurrency->currentValue(),
                       xrfTotal->text(), xftExchangeRate->currentValue(), xtfDescription->toPlainText(),
                       xftPettyCash->currentValue(), xftContext->currentValue()}
        .join(QChar(0x1f));
}

bool FormBankMovement::appendBalance()
{
    const QString type = currentType();
    if (type != deposit && type != withdrawal)
        return true;
    // The account is asked again right before its balance is changed, so the key and currency used
    // are those of the account in the field.
    if (!askAccount())
        return false;
    const QString amount = convert(_exchangeRateEmbedded, xfcCurrency->currentValue(), _bankCurrency, xrfTotal->text());
    const QString fragment = NKBankBalance::change(*this, _bankAccountKey, amount,
                                                   type == deposit ? NKBankBalance::Change::Increase
                                                                   : NKBankBalance::Change::Decrease);
    // An empty fragment means the change could not be written. Stopping here keeps a movement from
    // being saved without its effect on the balance.
    if (fragment.isEmpty()) {
        emit addLogEntry(tr("No fue posible actualizar el saldo de la cuenta bancaria."), WarningMessage);
        return false;
    }
    transactionXml() += fragment;
    return true;
}

// The data common to the petty-cash movement and the bank tax. Both name this movement as their
// origin through its local id, the one the links of the same save use.
NKTreasuryDocument::Source FormBankMovement::treasurySource()
{
    NKTreasuryDocument::Source source;
    source.date = xdfDate->date();
    source.bank = xftBank->currentValue();
    source.bankAccount = xftBankAccount->currentValue();
    source.currency = xfcCurrency->currentValue();
    source.exchangeRate = xftExchangeRate->currentValue();
    source.amount = xrfTotal->text();
    source.pettyCashConcept = boxConcept;
    source.originForm = componentName();
    source.originKey = NKAccountEntryGenerator::localId(dbTable());
    source.description = entryDescription();
    source.context = context();
    return source;
}

bool FormBankMovement::appendPettyCashMovement(bool changed)
{
    // A movement that takes nothing from a box counts as success, so the chain in
    // acceptFormPostCommit goes on.
    if (!_generateAccount || currentConcept() != pettyCashConcept)
        return true;
    NKTreasuryDocument::PettyCashMovement movement =
        NKTreasuryDocument::pettyCashMovement(treasurySource(), boxExpense);
    movement.pettyCash = xftPettyCash->currentValue();
    if (!_treasury.append(changed, movement))
        return false;
    NKComponentBase* boxes = component(NKTreasuryDocument::pettyCashMovementFormName());
    if (!boxes)
        return false;
    // Writes the box movement's id into the bank movement. An annulment later finds the box
    // movement through this link.
    transactionXml() += editRecord({{NKAccountEntryGenerator::localId(dbTable()),
                                     NKAccountEntryGenerator::localId(boxes->dbTable())}},
                                   {QStringLiteral("pkyBankMovement"), QStringLiteral("codPettyCashMovement")},
                                   QString(), false);
    if (_isExchangeRateChanged)
        transactionXml() += NKExchangeRateRecords::newSheetLink(*boxes);
    return true;
}

bool FormBankMovement::appendAccountEntry(bool changed)
{
    const auto shares = NKAccountEntryGenerator::CostCenters::apportionedFor(componentName());
    // The generator receives the building of the entry as a function. When loadAccountEntry gives
    // up, the basis is emptied so that the next attempt builds the entry again even if the user
    // changed nothing on this screen.
    const bool appended = NKAccountEntryGenerator::appendToSave(*this, changed, shares, [this] {
        loadAccountEntry();
        if (!_isEntryBuilt)
            _generatedFrom.clear();
        return _isEntryBuilt;
    });
    if (!appended)
        return false;
    transactionXml() += editRecord(
        {{NKAccountEntryGenerator::localId(dbTable()), NKAccountEntryGenerator::entryLocalId()}},
        {QStringLiteral("pkyBankMovement"), QStringLiteral("codAccountEntry")}, QString(), false);
    // Rates the user typed for the movement make a new sheet in the same
    // save: the movement and its entry take it.
    if (_isExchangeRateChanged) {
        transactionXml() +=
            NKExchangeRateRecords::newSheetLink(*this, QStringLiteral("pkyBankMovement"), QStringLiteral("codExchangeRate"));
        if (NKComponentBase* entry = component(NKAccountEntryGenerator::entryForm()))
            transactionXml() += NKExchangeRateRecords::newSheetLink(*entry);
    }
    return true;
}

bool FormBankMovement::appendBankTax()
{
    // The tax belongs to the first save of a movement whose entry is made here. "SetGenTax" lets a
    // driving form leave it out.
    if (!_generateAccount || !_generateTax || _currentAction != Adding)
        return true;
    NKBankTax tax(*this);
    const NKBankTax::Settings settings = tax.settings();
    if (!NKBankTax::chargesPayable(settings.percent, xfcCurrency->currentValue()))
        return true;
    // The tax's entries take the entry form's place of the movement's own:
    // another attempt makes the movement's records anew.
    _generatedFrom.clear();
    const QString date = xdfDate->date().toString(dateFormat);
    NKBankTax::Document document =
        NKBankTax::document(treasurySource(), _decimalDigits, _exchangeRateEmbedded, xtfDescription->toPlainText());
    document.payableNumber = QStringLiteral("BNK--%1").arg(date);
    document.payableDescription = tr("ITF generador por el movimiento bancario realizado en fecha : %1").arg(date);
    document.payableEntryDescription = tr("Generado automáticamente por CxP.");
    // The tax is first recorded as payable and then as paid. The payment is not tried when the
    // payable fails, and either failure makes the whole save fail.
    return tax.appendPayable(document, settings, transactionXml())
        && tax.appendPayment(document, settings, transactionXml());
}

// ---- Annulment --------------------------------------------------------------------------

FormBankMovement::StoredMovement FormBankMovement::storedMovement(const QString& key)
{
    StoredMovement stored;
    // The key goes into the query's condition, so just a whole number is accepted. Any other key
    // gives a record with found left false.
    if (!NKSaveValue::isWholeNumber(key.trimmed()))
        return stored;
    const NKQueryAnswers::Answer answer = _queries.ask(
        storedMovementQuery,
        QStringLiteral("codBankAccount,codCurrency,codType,codTypeConcept,fldTotal,codAccountEntry,"
                       "codPettyCashMovement,codPettyCash,fldDate"),
        dbTable(), QStringLiteral("pkyBankMovement = %1").arg(key.trimmed()));
    if (!answer.succeeded() || answer.rows.isEmpty())
        return stored;
    // The values come in the order of the columns listed in the query; a change to that list must
    // be matched by the positions below. A column absent from the row reads as empty text.
    const QStringList values = answer.rows.first().split(QLatin1Char('|'));
    stored.found = true;
    stored.bankAccount = values.value(0);
    stored.currency = values.value(1);
    stored.type = values.value(2);
    stored.concept = values.value(3);
    stored.total = values.value(4);
    stored.entry = values.value(5);
    stored.pettyCashMovement = values.value(6);
    stored.pettyCash = values.value(7);
    // Keeps the first ten characters, so a date stored with a time can be read: "2024-03-05
    // 00:00:00" becomes "2024-03-05".
    stored.date = QDate::fromString(values.value(8).left(10), dateFormat);
    return stored;
}

bool FormBankMovement::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // An annulled movement stays annulled.
    if (restore)
        return false;
    // Results of an earlier judgement are dropped before anything can refuse. An annulment that
    // stops halfway then leaves no reversal for enableDisablePreCommitBlocks to hand over.
    _reversal.clear();
    _boxJudged = false;
    if (!conceptsArrived())
        return false;
    // Judged on the row read from the database, not on the fields, which may be incomplete when a
    // driving form loads the movement.
    _annulled = storedMovement(xpkBankMovement->text());
    if (!_annulled.found) {
        emit addLogEntry(tr("No se encontró el movimiento bancario guardado."), WarningMessage);
        return false;
    }
    if (!NKFiscalMonth::isOpen(*this, _annulled.date, xdfDate))
        return false;
    // A movement without an entry of its own was made by another form, and its annulment has to
    // start there. That form passes fromOtherComponent and goes through.
    if (!fromOtherComponent && _annulled.entry.trimmed().isEmpty()) {
        emit addLogEntry(tr("El movimiento bancario fue generado por otro componente. Debe realizar la operación en "
                            "el componente origen."),
                         WarningMessage);
        return false;
    }
    // Must come before the conversion, which needs the account's currency, and before the funds
    // check, which needs its balance.
    if (!selectBankBalance(_annulled.bankAccount)) {
        emit addLogEntry(tr("No existe la cuenta de banco del movimiento."), WarningMessage);
        return false;
    }
    const QString amount = convert(_exchangeRateEmbedded, _annulled.currency, _bankCurrency, _annulled.total);
    if (!NKDecimalText::isNumber(amount)) {
        emit addLogEntry(tr("No fue posible convertir el total a la moneda de la cuenta."), WarningMessage);
        return false;
    }
    // A user who may not read the account's balance is told of an overdrawn
    // account by the server, which refuses to overdraw it.
    if (_annulled.type == deposit && NKDecimalText::isNumber(_balance) && amountOf(amount) > amountOf(_balance)) {
        emit addLogEntry(tr("Imposible anular ya que se usó el efectivo ingresado"), WarningMessage);
        return false;
    }
    _reversal = reversal(_annulled, amount);
    // An empty reversal is a failure just for the two types that moved a balance. A movement of
    // another type has nothing to give back.
    if (_reversal.isEmpty() && (_annulled.type == deposit || _annulled.type == withdrawal)) {
        emit addLogEntry(tr("No fue posible devolver el saldo de la cuenta bancaria."), WarningMessage);
        return false;
    }
    return boxMovementAllowsAnnulment();
}

// A driving form that loads the movement for its own annulment has the
// concepts' list filled for this form: the annulment waits for it. The
// concepts keep a list for this form, so that its filling is told here.
void FormBankMovement::waitForConcepts()
{
    // Raised before the list is requested. If it were raised afterwards, a list filled during the
    // call would go unnoticed and the annulment would wait out its full time.
    _isWaitingForConcept = true;
    if (NKComponentBase* concepts = component(conceptForm))
        concepts->createForeignModel(componentName(), QString(), QStringLiteral("LABEL"), false);
}

bool FormBankMovement::conceptsArrived()
{
    if (!_isWaitingForConcept)
        return true;
    QDeadlineTimer deadline(conceptsTimeoutMs);
    NKComponentWait::until([this, &deadline] { return !_isWaitingForConcept || deadline.hasExpired(); });
    if (!_isWaitingForConcept)
        return true;
    // The wait is given up after a timeout, so a later attempt is not held back by the same
    // missing list.
    _isWaitingForConcept = false;
    emit addLogEntry(tr("No llegó la lista de conceptos del movimiento bancario: no es posible anular."),
                     WarningMessage);
    return false;
}

// The box's movement that cash taken from a box brought, found through the
// movement's stored link, judges its own annulment and gives back what it
// took from the box.
bool FormBankMovement::boxMovementAllowsAnnulment()
{
    // No link, or a link of "0", means there is no box movement to judge and the annulment may go
    // on. _boxJudged then stays false and the box form is not asked for its blocks.
    const QString boxMovement = _annulled.pettyCashMovement.trimmed();
    if (_annulled.concept != pettyCashConcept || boxMovement.isEmpty() || boxMovement == zero)
        return true;
    if (!NKSaveValue::isWholeNumber(boxMovement)) {
        emit addLogEntry(tr("El movimiento de caja del movimiento bancario no es válido."), WarningMessage);
        return false;
    }
    NKComponentBase* boxes = requiredComponent(NKTreasuryDocument::pettyCashMovementFormName());
    _boxJudged = boxes && _treasury.storedAllowsAnnulment(*xfcPettyCashMovement, *boxes, boxMovement);
    return _boxJudged;
}

// The balance the stored movement moved, moved back; empty when it cannot
// be written.
QStringList FormBankMovement::reversal(const StoredMovement& stored, const QString& amount)
{
    // A deposit is undone by lowering the balance and a withdrawal by raising it, by the amount
    // already converted to the account's currency.
    QStringList fragments;
    if (stored.type == deposit)
        fragments << NKBankBalance::change(*this, stored.bankAccount, amount, NKBankBalance::Change::Decrease);
    else if (stored.type == withdrawal)
        fragments << NKBankBalance::change(*this, stored.bankAccount, amount, NKBankBalance::Change::Increase);
    // One fragment that could not be written empties the whole list, so a partial reversal is not
    // handed on.
    return fragments.contains(QString()) ? QStringList() : fragments;
}

// The movement's own entry, and its box's movement, are annulled with it
// through their links; the box's movement gives back what it took.
QStringList FormBankMovement::enableDisablePreCommitBlocks(bool restore)
{
    // Uses what enableDisableValidation prepared, so that must have run and accepted the annulment
    // first.
    QStringList blocks = _reversal;
    NKMainWindowBase* host = mainWindow();
    NKComponentBase* boxes = host ? host->findComponent(NKTreasuryDocument::pettyCashMovementFormName()) : nullptr;
    if (_boxJudged && boxes)
        blocks += boxes->enableDisablePreCommitBlocks(restore);
    if (host) {
        // The forms are closed after the blocks have been collected, since the box form supplies
        // its own part of them.
        host->closeComponent(NKAccountEntryGenerator::entryForm());
        host->closeComponent(NKTreasuryDocument::pettyCashMovementFormName());
    }
    return blocks;
}
