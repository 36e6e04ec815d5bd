/*
 * Runs the window in which an advance of a client or an employee is entered, checked, saved and
 * annulled. The framework drives it through the overridden hooks: the set-ups prepare the fields,
 * the checks judge them, and acceptFormPostCommit() copies them into a plain Advance that _records
 * turns into the generated records. The annulment hooks hand over to _annulment, and _rates looks
 * after the exchange rates. Two flags, _exchangeRateChanged and _generateAccount, carry what
 * happened in the window, or what another form requested, as far as the save.
 */
#include "FormEarlyCollection.h"

#include "NKBankingFields.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"
#include "NKPaymentMeans.h"
#include "NKValidatorCreator.h"
#include "TKDouble.h"

#include <QStackedWidget>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString bankMovementForm = QStringLiteral("FormBankMovement");
const QString bankAccountsForm = QStringLiteral("FormBankDetail");
// The typed account number of a check holds at most this many characters.
const int accountNumberLength = 50;

} // namespace

FormEarlyCollection::FormEarlyCollection()
    : _rates(*this)
{
}

int FormEarlyCollection::componentType()
{
    return Transaction;
}

QIcon FormEarlyCollection::icon()
{
    return QIcon();
}

QString FormEarlyCollection::title()
{
    return tr("Anticipos de Clientes y Préstamos");
}

QString FormEarlyCollection::componentName()
{
    return QStringLiteral("FormEarlyCollection");
}

QString FormEarlyCollection::dbTable()
{
    return QStringLiteral("payEarlyCollection");
}

void FormEarlyCollection::uiSetup()
{
    setupUi(this);
}

void FormEarlyCollection::activateInit()
{
    // Raised again at each activation, so a SetAutomaticBrowse request from another form holds
    // only until the next one.
    _automaticBrowse = true;
    NKComponentBase::activateInit();
}

bool FormEarlyCollection::automaticBrowse() const
{
    return _automaticBrowse;
}

bool FormEarlyCollection::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

// A stored advance is read, printed or annulled, never changed.
bool FormEarlyCollection::editCondition()
{
    return false;
}

void FormEarlyCollection::createUIPost()
{
    // Lowered by the first addSetupConf(), so the bank movement form is activated once, and only
    // when an advance is going to be added.
    _bankMovementInitPending = true;
    _foreignDataArrived = false;
    _rates.create();
    // The rates of the advance's date are shown, never typed.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    _generateAccount = true;
    // The payable and the entry are the advance's own records from the
    // start, so that an advance loaded and annulled at once reverses them.
    xfcAccountsPayable->setGenerateRecord(true);
    xfcAccountEntry->setGenerateRecord(true);
    const QString accountType = QStringLiteral("VARCHAR");
    // Two fields differ by one letter: xrfBankDetail is the typed account number of a check,
    // xfcBankDetail the list of the company's accounts.
    xrfBankDetail->setCustomValidator(NKValidatorCreator::createValidator(
        xrfBankDetail, accountType, QString::number(accountNumberLength), QString()));
    xrfBankDetail->setType(accountType);
    xrfBankDetail->setMaxLength(accountNumberLength);
    // Qt 5 also has a currentIndexChanged that carries the text, so the overload with the index
    // has to be named.
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    for (QLineEdit* field : {static_cast<QLineEdit*>(xrfDocumentNumber), xrfContract})
        connect(field, &QLineEdit::editingFinished, this, &FormEarlyCollection::dataChanged);
    for (QComboBox* combo : std::initializer_list<QComboBox*>{xfcRoute, xfcBankDetail, xfcCurrency, xfcConcept})
        connect(combo, indexChanged, this, &FormEarlyCollection::dataChanged);
    connect(xftContext, &DKForeignTextField::editingFinished, this, &FormEarlyCollection::dataChanged);
    connect(xbfBanking, &QCheckBox::toggled, this, &FormEarlyCollection::dataChanged);
    if (NKComponentBaseEmbedded* rates = _rates.page(NKDocumentRates::Rate::Document))
        connect(rates, &NKComponentBaseEmbedded::customData, this, &FormEarlyCollection::exchangeRateChanged);
    connect(xftClient, &DKForeignTextField::editingFinished, this, &FormEarlyCollection::verifyPersonOrCompany);
    connect(xrfTotal, &QLineEdit::editingFinished, this, &FormEarlyCollection::changeBalance);
    connect(xfcBank, indexChanged, this, &FormEarlyCollection::bankChanged);
    if (NKComponentBase* accounts = component(bankAccountsForm))
        connect(accounts, &NKComponentBase::customData, this, &FormEarlyCollection::setCurrency);
    connect(xfcBankDetail, indexChanged, this, &FormEarlyCollection::setCurrency);
    // The balance is hidden but still in use: changeBalance() copies the total into it, and the
    // annulment compares the two to see whether something was paid back.
    for (QWidget* hidden : std::initializer_list<QWidget*>{xbfIsPayed, lblBalance, xrfBalance})
        hidden->hide();
}

void FormEarlyCollection::connectDate(bool connected)
{
    // Disconnecting first keeps a single connection: after two calls with true, one change of date
    // still asks for the rates once.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormEarlyCollection::getExchangeRate);
    if (connected)
        connect(xdfDate, &QDateEdit::dateChanged, this, &FormEarlyCollection::getExchangeRate);
}

void FormEarlyCollection::setReceiptFieldsEnabled(bool enabled)
{
    for (QWidget* field : std::initializer_list<QWidget*>{xftClient, xftEmployee, xfcRoute, xdfDate, xfcConcept,
                                                          xfcCurrency, xrfTotal})
        field->setEnabled(enabled);
    // These two links are enabled when the receipt's fields are not: they name records that exist
    // only once the advance is stored.
    xfcAccountEntry->setEnabled(!enabled);
    xfcAccountsPayable->setEnabled(!enabled);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormEarlyCollection::addSetupConf()
{
    // The date stays disconnected while the new sheet is prepared, so a date set meanwhile does
    // not fire getExchangeRate(). loadLast() below then asks for today's rates outright.
    connectDate(false);
    _rates.prepareNew();
    connectDate(true);
    // Each beneficiary field is connected once, however often a new
    // advance is prepared.
    for (DKForeignTextField* beneficiary : {xftClient, xftEmployee}) {
        disconnect(beneficiary, &DKForeignTextField::editingFinished, this,
                   &FormEarlyCollection::verifyClientOrEmployee);
        connect(beneficiary, &DKForeignTextField::editingFinished, this,
                &FormEarlyCollection::verifyClientOrEmployee);
    }
    _rates.loadLast(QDate::currentDate());
    _dataChanged = false;
    // Left raised from an earlier advance, this flag would make the next save link its records to
    // a new rate sheet that nobody entered for it.
    _exchangeRateChanged = false;
    xfcMovement->hide();
    lblMovement->hide();
    setReceiptFieldsEnabled(true);
    xfcRoute->setCurrentValue(NKPaymentMeans::pettyCashRoute());
    // Called outright, because choosing a way that is already selected emits no index change and
    // the fields would stay as the last advance left them.
    showBankFields();
    if (_bankMovementInitPending) {
        // Lowered before the form is looked up, so a form that is not there is not tried again for
        // each new advance.
        _bankMovementInitPending = false;
        if (NKComponentBase* movements = component(bankMovementForm)) {
            movements->activateInit();
            waitComponentPartInit(movements);
        }
    }
    xtfDescription->setProperty("TxtValue", QString());
    xbfPrintAccountEntry->hide();
}

void FormEarlyCollection::editSetup(const QVariant& values, const QVariant& displayValues,
                                    const QList<int>& modifiers)
{
    // The stored date asks no rates: the advance's own are shown.
    connectDate(false);
    // Bank and account are chosen only while adding; a stored advance shows the record its
    // movement link names instead.
    for (QWidget* field : std::initializer_list<QWidget*>{lblBank, lblBankDetail, xfcBank, xfcBankDetail})
        field->hide();
    NKComponentBase::editSetup(values, displayValues, modifiers);
    // Follows the base call, which takes in the stored values, so the link and its label are set
    // for this advance and not for the one shown before.
    NKPaymentMeans::pointStored(*this, *xfcMovement, *lblMovement);
}

void FormEarlyCollection::editSetupConf()
{
    setReceiptFieldsEnabled(false);
    // The key stored with the advance picks the sheet, not the date, so a sheet entered later for
    // the same day does not alter what is shown.
    _rates.showStored(xftExchangeRate->currentValue());
    // Putting stored values into the fields can fire the change slots; loading an advance must not
    // count as editing it.
    _dataChanged = false;
    // Only a stored advance has an entry to print, so the box that addSetupConf() hides comes back
    // here.
    xbfPrintAccountEntry->show();
}

void FormEarlyCollection::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    _dataChanged = true;
}

// ---- Live reactions ---------------------------------------------------------------------

QString FormEarlyCollection::route() const
{
    return xfcRoute->currentValue().trimmed();
}

void FormEarlyCollection::showBankFields()
{
    // While adding, a check shows the bank and the typed account, a bank movement shows the bank
    // and the list of accounts, and another way shows none of them. Outside adding both flags are
    // false and all the fields hide.
    const bool adding = componentCurrentAction() == Adding;
    const bool check = adding && route() == NKPaymentMeans::checkRoute();
    const bool bank = adding && route() == NKPaymentMeans::bankRoute();
    for (QWidget* field : std::initializer_list<QWidget*>{lblBank, xfcBank, lblBankDetail})
        field->setVisible(check || bank);
    xfcBankDetail->setVisible(bank);
    xrfBankDetail->setVisible(check);
    // A check names the account it is drawn on; a movement chooses one of
    // the company's.
    xrfBankDetail->setNull(!check);
}

void FormEarlyCollection::dataChanged()
{
    _dataChanged = true;
    // Several fields share this slot, but only a change of way alters which bank fields apply.
    if (sender() == xfcRoute)
        showBankFields();
}

void FormEarlyCollection::verifyPersonOrCompany()
{
    _dataChanged = true;
}

void FormEarlyCollection::verifyClientOrEmployee()
{
    if (componentCurrentAction() != Editing)
        _dataChanged = true;
}

void FormEarlyCollection::getExchangeRate(QDate date)
{
    _rates.loadLast(date);
    _dataChanged = true;
}

void FormEarlyCollection::exchangeRateChanged()
{
    // Reaches EarlyCollectionRecords::append() as newRate, so the generated records are tied to
    // the sheet inserted in the same save.
    _exchangeRateChanged = true;
    _dataChanged = true;
}

void FormEarlyCollection::foreignComponentsDataArrived(const QString& compName)
{
    static const QStringList linked{QStringLiteral("FormAccountsPayable"), QStringLiteral("FormPettyCashMovement"),
                                    QStringLiteral("FormCheck"), bankMovementForm};
    if (linked.contains(compName))
        _foreignDataArrived = true;
}

void FormEarlyCollection::bankChanged()
{
    // Another bank makes the accounts listed so far stale, so they are asked for again by its key.
    NKPaymentMeans::listBankAccounts(*this, xfcBank->currentValue());
    _dataChanged = true;
}

// The currency of an advance is the user's choice: the account only has to
// match it when the advance is saved.
void FormEarlyCollection::setCurrency()
{
}

// The balance of an advance is its total; an advance that reaches the
// banking threshold may be banked under a contract.
void FormEarlyCollection::changeBalance()
{
    _dataChanged = true;
    xrfBalance->setText(xrfTotal->text());
    // Marks the field as soon as the user leaves it: 0 and -5 are wrong, 0.01 is right.
    // validateFormRecord() refuses the same totals on saving.
    xrfTotal->setStatus(NKDecimalText::value(xrfTotal->text()) > TKDouble(0.0));
    NKBankingFields::follow(*this, xrfTotal->text(), xfcCurrency->currentValue(),
                            _rates.converter(NKDocumentRates::Rate::Document), lblContract, xrfContract, xbfBanking);
}

void FormEarlyCollection::preShowSearchPanel(DKForeignTextField* foreignText)
{
    beneficiary().prepareSearch(*this, foreignText);
}

// ---- Requests ---------------------------------------------------------------------------

QVariant FormEarlyCollection::processRequestExec(const QString& request, const QVariant& argument)
{
    // These requests answer a column's name, not its value: FLDTotal gives fldTotal, while
    // Currency further down gives the key chosen on the form.
    static const QList<QPair<QString, QString>> columns{{"FLDConcept", "codConcept"},
                                                        {"FLDDate", "fldDate"},
                                                        {"FLDCurrency", "codCurrency"},
                                                        {"FLDTotal", "fldTotal"},
                                                        {"FLDAccountEntry", "codAccountEntry"}};
    for (const auto& column : columns) {
        if (request == column.first)
            return column.second;
    }
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("BeneficiaryData"))
        return beneficiary().found();
    if (request == QLatin1String("SetMainFrameEnabled")) {
        frmMain->setEnabled(argument.toBool());
    } else if (request == QLatin1String("GenerateAccount")) {
        // Holds for one save of a new advance: acceptFormPostCommit() reads it and raises it
        // again.
        _generateAccount = argument.toBool();
    } else if (request == QLatin1String("SetAutomaticBrowse")) {
        _automaticBrowse = argument.toBool();
    } else if (request == QLatin1String("Currency")) {
        return xfcCurrency->currentValue();
    } else if (request == QLatin1String("SetDescription")) {
        // The text goes into the property and into the visible editor; advanceRecord() reads the
        // visible one, which becomes the gloss of the generated records.
        xtfDescription->setProperty("TxtValue", argument.toString());
        xtfDescription->setPlainText(argument.toString());
    } else if (request == QLatin1String("SetDataChanged")) {
        _dataChanged = true;
        // Clears the fingerprint as well, so the next save fills the generated records anew even
        // when no field of the advance differs.
        _records.forget();
    } else if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    } else if (request == QLatin1String("CurrentDate")) {
        return xdfDate->date().toString(dateFormat);
    } else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin")) {
        return beneficiary().costCenter(*this);
    }
    // Requests that only set something end here too, so they answer an invalid QVariant just as an
    // unknown request does.
    return QVariant();
}

// ---- The checks before saving -----------------------------------------------------------

bool FormEarlyCollection::validateForm(QWidget** focusWidget)
{
    // The rate's key is judged once its look-up answered.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    return NKComponentBase::validateForm(focusWidget);
}

bool FormEarlyCollection::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    // Exactly one beneficiary must be given, because the payable's line, the descriptions and the
    // means record choose between client and employee by whether the client is empty.
    if (beneficiary().bothOrNeither()) {
        xftClient->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("Se debe escoger o un cliente o un empleado para asignar la cuenta x pagar"),
                         WarningMessage);
        return false;
    }
    // The && keeps the question about a future date from appearing when another form has switched
    // generation off.
    if (_generateAccount && !NKFormMessage::futureDateAccepted(title(), xdfDate->date()))
        return false;
    if (NKDecimalText::value(xrfTotal->text()) <= TKDouble(0.0)) {
        emit addLogEntry(tr("El total no puede ser menor o igual a cero"), WarningMessage);
        return false;
    }
    // Only a bank movement comes into one of the company's accounts, so only this way needs the
    // account's currency to match: an advance in one currency is refused for an account kept in
    // another.
    if (route() == NKPaymentMeans::bankRoute()) {
        if (!requiredComponent(bankAccountsForm))
            return false;
        if (NKPaymentMeans::accountCurrency(*this, xfcBankDetail->currentValue().trimmed())
            != xfcCurrency->currentValue()) {
            emit addLogEntry(tr("La moneda no coincide con el de la cuenta"), WarningMessage);
            return false;
        }
    }
    return true;
}

// ---- The save ---------------------------------------------------------------------------

EarlyCollectionRecords::Advance FormEarlyCollection::advanceRecord() const
{
    // A snapshot taken at saving: the fingerprint and the records are both made from it and not
    // from the widgets, so they see the same values.
    EarlyCollectionRecords::Advance advance;
    advance.number = xrfDocumentNumber->text();
    advance.date = xdfDate->date();
    advance.paymentDate = xdfPaymentDate->date();
    advance.way = route();
    advance.concept = xfcConcept->currentValue();
    advance.client = xftClient->currentValue();
    advance.clientName = xftClient->labelText();
    advance.employee = xftEmployee->currentValue();
    advance.employeeName = xftEmployee->labelText();
    advance.currency = xfcCurrency->currentValue();
    advance.exchangeRate = xftExchangeRate->currentValue();
    advance.total = xrfTotal->text();
    advance.banking = xbfBanking->isChecked();
    advance.contract = xrfContract->text();
    advance.bank = xfcBank->currentValue();
    advance.bankAccount = xfcBankDetail->currentValue().trimmed();
    advance.checkAccount = xrfBankDetail->text().trimmed();
    advance.gloss = xtfDescription->toPlainText();
    // toInt() gives 0 for an empty context or one that is not a number.
    advance.context = xftContext->currentValue().toInt();
    return advance;
}

void FormEarlyCollection::setGeneratedLinks(bool generated)
{
    // A way without a means record leaves the movement's link off, while the payable's and the
    // entry's still follow the argument: with generated true the three become false, true, true.
    const bool withMeans = NKPaymentMeans::point(*this, *xfcMovement, *lblMovement, route(), QString());
    xfcMovement->setGenerateRecord(generated && withMeans);
    xfcAccountsPayable->setGenerateRecord(generated);
    xfcAccountEntry->setGenerateRecord(generated);
}

void FormEarlyCollection::acceptFormPostCommit()
{
    // Only a new advance generates records; another action passing here must not insert them a
    // second time.
    if (_currentAction != Adding)
        return;
    // Another form that generates the advance may leave out its payable and
    // entry for this one save.
    const bool generate = _generateAccount;
    _generateAccount = true;
    _dataChanged = false;
    setGeneratedLinks(generate);
    // The advance is then saved alone, with its links off. Its empty entry link is what later
    // makes the annulment refuse unless the generating form asks for it.
    if (!generate)
        return;
    if (!_records.append(advanceRecord(), _exchangeRateChanged)) {
        // False covers a record held for the user as well as one that could not be made. Lowering
        // the status holds the save back until the user accepts again.
        _validationStatus = false;
        return;
    }
    // The bank tax's records wrote the advance's links before their own.
    if (_records.linkedItself())
        setGeneratedLinks(false);
    // The early return above leaves Accept usable for the retry; here every record is ready, and a
    // second press must not send the save twice.
    setWidgetEnabled(NKComponentCommandBar::AcceptButton, false);
}

// ---- Annulment --------------------------------------------------------------------------

bool FormEarlyCollection::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    return _annulment.allowed(restore, fromOtherComponent);
}

QStringList FormEarlyCollection::enableDisablePreCommitBlocks(bool restore)
{
    // Relies on enableDisableValidation() having judged the advance first: reversals() looks at
    // the way and its key, not at the month, the balance or the payments made.
    return _annulment.reversals(restore);
}

void FormEarlyCollection::enablePost(bool annul)
{
    _annulment.sent(annul);
}
