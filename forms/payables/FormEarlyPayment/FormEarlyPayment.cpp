/*
 * Keeps advances of money handed to a client or an employee and, when a new one is saved, appends
 * the records that follow from it to the same save. Field signals keep balance, currency and rates
 * in step while the user types; validateFormRecord() then checks date, debtor, total and bank
 * account. acceptFormPostCommit() appends the receivable, the means record and the accounting
 * entry, in that order, and acceptFormClosingCommit() adds the bank tax if one is due. _paidFrom,
 * _generatedFrom, _entryStale and _newRate carry state between these steps and are reset by
 * addSetupConf(). Stored advances can be annulled but not edited or restored.
 */
#include "FormEarlyPayment.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKBankingFields.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"
#include "NKMainWindowBase.h"
#include "NKPaymentMeans.h"
#include "NKSaveValue.h"
#include "TKDouble.h"

#include <QStackedWidget>

namespace {

// Year, month, day: the text in which "CurrentDate" answers with the advance's date.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString bankMovementForm = QStringLiteral("FormBankMovement");
const QString entryForm = QStringLiteral("FormAccountEntry");
// Asked for the concept, the supplier and the account that stand in for the advance's own when it
// is paid by card.
const QString salesConfigForm = QStringLiteral("FormSalesConfig");
// An advance paid by card is owed by the card's company.
const QString cardRoute = QStringLiteral("4");
// The open advances of employees, which a receipt of goods accounts for.
const QString openAdvances = QStringLiteral("%1.codEmployee IS NOT NULL AND %1.fldIsPayed = 0 AND %1.sysEnabled = 1 "
                                            "AND %1.sysAuthorized = 1");

} // namespace

FormEarlyPayment::FormEarlyPayment()
    : _balance(*this)
    , _rates(*this)
    , _records(*this)
{
}

int FormEarlyPayment::componentType()
{
    return Transaction;
}

QIcon FormEarlyPayment::icon()
{
    return QIcon();
}

QString FormEarlyPayment::title()
{
    return tr("Anticipo a Rendir");
}

QString FormEarlyPayment::componentName()
{
    return QStringLiteral("FormEarlyPayment");
}

QString FormEarlyPayment::dbTable()
{
    return QStringLiteral("colEarlyPayment");
}

void FormEarlyPayment::uiSetup()
{
    setupUi(this);
}

// The flag goes back to true with each activation, so a "SetAutomaticBrowse" of false holds until
// the next activateInit().
void FormEarlyPayment::activateInit()
{
    _automaticBrowse = true;
    NKComponentBase::activateInit();
}

bool FormEarlyPayment::automaticBrowse() const
{
    return _automaticBrowse;
}

bool FormEarlyPayment::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

// A stored advance is read, printed or annulled, never changed.
bool FormEarlyPayment::editCondition()
{
    return false;
}

void FormEarlyPayment::createUIPost()
{
    // Comes before _rates.page() further down, whose result may be null and is then left
    // unconnected.
    _rates.create();
    // The rates of the advance's date are shown, never typed.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    // Lets the first addSetupConf() activate the bank movement form, once in this form's life.
    _firstAdd = true;
    // Generating is the default. "GenerateAccount" may turn it off, and acceptFormPostCommit()
    // turns it on again after adding.
    _generateEntry = true;
    // An advance links only the records its own save makes: its means
    // record, entry and receivable are none of them.
    for (DKForeignComponent* generated : {xfcMovement, xfcAccountEntry, xfcAccountsReceivable})
        generated->setGenerateRecord(false);
    // In Qt 5 the combo's signal also exists with a QString argument, so the int variant has to be
    // picked by type before connect() can take its address.
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    // The cast gives both entries of the braced list one type; the loop could not deduce the
    // list's type from two different ones.
    for (QLineEdit* field : {static_cast<QLineEdit*>(xrfDocumentNumber), xrfContract})
        connect(field, &QLineEdit::editingFinished, this, &FormEarlyPayment::dataChanged);
    connect(xftContext, &DKForeignTextField::editingFinished, this, &FormEarlyPayment::dataChanged);
    for (QComboBox* combo : std::initializer_list<QComboBox*>{xfcRoute, xfcBankDetail, xfcCurrency, xfcConcept})
        connect(combo, indexChanged, this, &FormEarlyPayment::dataChanged);
    connect(xbfBanking, &QCheckBox::toggled, this, &FormEarlyPayment::dataChanged);
    // editingFinished comes when the user presses Enter or leaves the field, not on setText().
    // Code that sets the total must therefore call changeBalance() itself.
    connect(xrfTotal, &QLineEdit::editingFinished, this, &FormEarlyPayment::changeBalance);
    connect(xfcBank, indexChanged, this, &FormEarlyPayment::bankChanged);
    if (NKComponentBaseEmbedded* rates = _rates.page(NKDocumentRates::Rate::Document))
        connect(rates, &NKComponentBaseEmbedded::customData, this, &FormEarlyPayment::exchangeRateChanged);
    if (NKComponentBase* accounts = component(NKBankBalance::accountsForm()))
        connect(accounts, &NKComponentBase::customData, this, &FormEarlyPayment::setCurrency);
    // setCurrency() hangs on two signals, the accounts form's customData and a new choice of
    // account. Running it twice does no harm, as it sets the same currency again.
    connect(xfcBankDetail, indexChanged, this, &FormEarlyPayment::setCurrency);
    for (QWidget* hidden : std::initializer_list<QWidget*>{xbfIsPayed, lblBalance, xrfBalance})
        hidden->hide();
}

// Disconnects first in either case, so repeated calls with true leave one connection and a change
// of date asks for the rates once.
void FormEarlyPayment::connectDate(bool connected)
{
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormEarlyPayment::getExchangeRate);
    if (connected)
        connect(xdfDate, &QDateEdit::dateChanged, this, &FormEarlyPayment::getExchangeRate);
}

// The two groups are opposites: while an advance is being added its payment fields are open and
// the links to its entry and receivable are closed; for a stored one it is the other way round.
void FormEarlyPayment::setPayFieldsEnabled(bool enabled)
{
    for (QWidget* field : std::initializer_list<QWidget*>{xfcRoute, xdfDate, xftClient, xftEmployee, xfcConcept,
                                                          xfcCurrency, xrfTotal})
        field->setEnabled(enabled);
    xfcAccountEntry->setEnabled(!enabled);
    xfcAccountsReceivable->setEnabled(!enabled);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormEarlyPayment::addSetupConf()
{
    // While _paidFrom is empty, setCurrency() follows the chosen account. An empty _generatedFrom
    // equals no basis, since a basis holds at least its separators, so the first save makes every
    // record anew.
    _paidFrom.clear();
    _generatedFrom.clear();
    // The entry form holds nothing of this record yet.
    _entryStale = true;
    // The date's signal is off while the rates are prepared, so a date changed meanwhile asks for
    // nothing; loadLast() then asks once, for today. This also restores the connection that
    // editSetup() took away.
    connectDate(false);
    _rates.prepareNew();
    connectDate(true);
    _rates.loadLast(QDate::currentDate());
    // The movement form is activated and waited for ahead of the first advance; later ones find it
    // already activated.
    if (_firstAdd) {
        _firstAdd = false;
        if (NKComponentBase* movements = component(bankMovementForm)) {
            movements->activateInit();
            waitComponentInit(movements);
        }
    }
    xfcMovement->hide();
    lblMovement->hide();
    // Cleared after the rates were asked for: a customData signal raised by that loading sets the
    // flag through exchangeRateChanged(), though the user changed nothing.
    _newRate = false;
    setPayFieldsEnabled(true);
    xfcRoute->setCurrentValue(NKPaymentMeans::pettyCashRoute());
    // Choosing the route above raises no signal when petty cash is already the current one, so the
    // bank fields are hidden explicitly.
    showBankFields(false);
    // Brings the balance, the total's status and the banking fields into line with the total as it
    // stands, since no editingFinished announces it.
    changeBalance();
    // Drops the text that an earlier "SetDescription" left in this property.
    xtfDescription->setProperty("TxtValue", QString());
    xbfPrintAccountEntry->hide();
}

void FormEarlyPayment::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // The stored date asks no rates: the advance's own are shown.
    connectDate(false);
    // Filling in the stored route may raise dataChanged(), but that shows the bank fields only
    // while adding, so they stay hidden.
    showBankFields(false);
    NKComponentBase::editSetup(values, displayValues, modifiers);
    // Follows the base's set-up, which has by then been handed the stored values. The date stays
    // disconnected until the next addSetupConf().
    NKPaymentMeans::pointStored(*this, *xfcMovement, *lblMovement);
}

void FormEarlyPayment::editSetupConf()
{
    // Locks the payment fields and opens the links to the entry and the receivable.
    setPayFieldsEnabled(false);
    // The rates come from the sheet whose key the advance stores, not from the last ones known for
    // its date.
    _rates.showStored(xftExchangeRate->currentValue());
    xbfPrintAccountEntry->show();
}

void FormEarlyPayment::postFillForeignModel(const QString& foreignComponentName)
{
    // The base goes first, then the account is chosen again. keepBankAccount() is given _paidFrom,
    // which is empty until a save has checked an account.
    NKComponentBase::postFillForeignModel(foreignComponentName);
    // Lists that other forms fill anew (a check or a movement listing its
    // bank's accounts) change nothing of the advance: its own choice is
    // made again.
    if (foreignComponentName == NKBankBalance::accountsForm() && componentCurrentAction() == Adding)
        NKPaymentMeans::keepBankAccount(*this, *xfcBankDetail, xfcBank->currentValue(), _paidFrom);
}

// ---- Live reactions ---------------------------------------------------------------------

void FormEarlyPayment::getExchangeRate(QDate date)
{
    _rates.loadLast(date);
}

// Marks the document's rates as changed. The save then ties the generated records to the rate
// sheet by its local id.
void FormEarlyPayment::exchangeRateChanged()
{
    _newRate = true;
}


// Trimmed because the result is compared for equality with route codes; a padded "4 " would not be
// taken for the card's route.
QString FormEarlyPayment::route() const
{
    return xfcRoute->currentValue().trimmed();
}

void FormEarlyPayment::showBankFields(bool shown)
{
    for (QWidget* field : std::initializer_list<QWidget*>{lblBank, lblBankDetail, xfcBank, xfcBankDetail})
        field->setVisible(shown);
}

// One slot serves many fields, but only a change of route has an effect. sender() is null in a
// direct call, which therefore does nothing.
void FormEarlyPayment::dataChanged()
{
    if (sender() == xfcRoute)
        showBankFields(NKPaymentMeans::throughBank(route()) && componentCurrentAction() == Adding);
}

// If the new list changes the current account, xfcBankDetail's signal goes on to setCurrency().
void FormEarlyPayment::bankChanged()
{
    NKPaymentMeans::listBankAccounts(*this, xfcBank->currentValue());
}

// An advance from a bank account is in the account's currency.
void FormEarlyPayment::setCurrency()
{
    // A stored advance keeps its own currency, whatever the accounts' list shows.
    if (componentCurrentAction() != Adding)
        return;
    // Once a save checked the account's currency, the accounts' list filled
    // anew for another form (a check, a movement) is no choice of the
    // user's: the account comes back and the currency stays.
    if (!_paidFrom.isEmpty())
        return;
    // With no currency found for the account, the one already chosen stays.
    const QString currency = NKPaymentMeans::accountCurrency(*this, xfcBankDetail->currentValue());
    if (!currency.isEmpty())
        xfcCurrency->setCurrentValue(currency);
}

// The balance of an advance is its total; an advance that reaches the
// banking threshold may be banked under a contract.
void FormEarlyPayment::changeBalance()
{
    // enableDisableValidation() relies on this: a balance that later differs from the total means
    // that part of the advance was accounted for. A total of 1500 starts with a balance of 1500.
    xrfBalance->setText(xrfTotal->text());
    // A total of 0 or less marks the field as invalid here, and validateFormRecord() refuses it by
    // the same limit.
    xrfTotal->setStatus(NKDecimalText::value(xrfTotal->text()) > TKDouble(0.0));
    NKBankingFields::follow(*this, xrfTotal->text(), xfcCurrency->currentValue(),
                            _rates.converter(NKDocumentRates::Rate::Document), lblContract, xrfContract, xbfBanking);
}

// Passes the call on to the form that keeps the advance's means record, found by the route. A
// route without means, or a form that is not there, is passed over.
void FormEarlyPayment::enablePost(bool annul)
{
    // A check is annulled with the advance's other records.
    const NKPaymentMeans::Means* means = NKPaymentMeans::ofRoute(route());
    NKComponentBase* form = means && route() != NKPaymentMeans::checkRoute() ? component(means->form) : nullptr;
    if (form)
        form->enablePost(annul);
}

void FormEarlyPayment::preShowSearchPanel(DKForeignTextField* foreignText)
{
    payee().prepareSearch(*this, foreignText);
}

// ---- Requests ---------------------------------------------------------------------------

// The records of the form are the open advances of employees; a caller
// waiting for the form's records waits for these.
void FormEarlyPayment::browseOpen()
{
    // arg() replaces every %1 of the filter, so each column gets the alias: "T0.codEmployee IS NOT
    // NULL AND T0.fldIsPayed = 0" and so on.
    browseRecordsXML(dbTable(), 0, true, true, openAdvances.arg(QStringLiteral("T0")), true, true, true, true,
                     QString());
    _dataReceived = false;
}

QVariant FormEarlyPayment::processRequestExec(const QString& request, const QVariant& argument)
{
    // These requests answer with a column's name, not its value, so that other forms can address
    // the table: "FLDTotal" gives "fldTotal".
    static const QList<QPair<QString, QString>> columns{
        {"FLDKey", "pkyEarlyPayment"}, {"FLDConcept", "codConcept"},           {"FLDDate", "fldDate"},
        {"FLDCurrency", "codCurrency"}, {"FLDTotal", "fldTotal"},              {"FLDAccountEntry", "codAccountEntry"},
        {"FLDExchangeRate", "codExchangeRate"}};
    for (const auto& column : columns) {
        if (request == column.first)
            return column.second;
    }
    if (request == QLatin1String("BeneficiaryData"))
        return payee().found();
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("BrowseOpen")) {
        browseOpen();
    } else if (request == QLatin1String("SetMainFrameEnabled")) {
        frmMain->setEnabled(argument.toBool());
    } else if (request == QLatin1String("GenerateAccount")) {
        // Holds for the next advance added; acceptFormPostCommit() sets it back to true.
        _generateEntry = argument.toBool();
    } else if (request == QLatin1String("SetAutomaticBrowse")) {
        _automaticBrowse = argument.toBool();
    } else if (request == QLatin1String("Currency")) {
        return xfcCurrency->currentValue();
    } else if (request == QLatin1String("SetDataChanged")) {
        // With the basis forgotten, the next save makes its records anew even if no field changed.
        _generatedFrom.clear();
    } else if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    } else if (request == QLatin1String("CurrentDate")) {
        return xdfDate->date().toString(dateFormat);
    } else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin")) {
        // Both ends of the movement get the same answer, the cost centre of whoever receives the
        // advance.
        return payee().costCenter(*this);
    } else if (request == QLatin1String("SetDescription")) {
        // The text is kept in the property as well as shown; addSetupConf() empties the property
        // for a new advance.
        xtfDescription->setProperty("TxtValue", argument.toString());
        xtfDescription->setPlainText(argument.toString());
    }
    // Requests that only set something end here with an empty value, as do unknown ones.
    return QVariant();
}

// ---- The checks before saving -----------------------------------------------------------

bool FormEarlyPayment::validateForm(QWidget** focusWidget)
{
    // The rate's key is judged once its look-up answered.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    return NKComponentBase::validateForm(focusWidget);
}

// The checks run from local to costly: date, debtor and total first, and the bank account, whose
// balance is asked of the server, last. The first failure ends them.
bool FormEarlyPayment::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    // The question about a date ahead of today is skipped when a caller turned generating off.
    if (_generateEntry && !NKFormMessage::futureDateAccepted(title(), xdfDate->date()))
        return false;
    // Exactly one of client and employee must be given, because receivable() and paymentRecord()
    // each name a single debtor.
    if (payee().bothOrNeither()) {
        xftClient->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("Se debe escoger o un cliente o un empleado para asignar la cuenta x cobrar"),
                         WarningMessage);
        return false;
    }
    if (NKDecimalText::value(xrfTotal->text()) <= TKDouble(0.0)) {
        emit addLogEntry(tr("El total no puede ser menor o igual a cero"), WarningMessage);
        return false;
    }
    // The check and bank routes share one test and differ in the refusal's text. Other routes draw
    // on no bank account and pass.
    if (route() == NKPaymentMeans::checkRoute())
        return bankAccountCovers(tr("La moneda del cheque no coincide con el de la cuenta"));
    if (route() == NKPaymentMeans::bankRoute())
        return bankAccountCovers(tr("La moneda no coincide con el de la cuenta"));
    return true;
}

bool FormEarlyPayment::bankAccountCovers(const QString& currencyRefusal)
{
    if (!requiredComponent(NKBankBalance::accountsForm()))
        return false;
    const QString account = xfcBankDetail->currentValue().trimmed();
    // Kept before the checks, so that paidFrom(), keepBankAccount() and setCurrency() work with
    // this account even if the list is filled anew during the save. The next check replaces it and
    // addSetupConf() empties it.
    _paidFrom = account;
    if (NKPaymentMeans::accountCurrency(*this, account) != xfcCurrency->currentValue()) {
        emit addLogEntry(currencyRefusal, WarningMessage);
        return false;
    }
    // An account the server does not know holds nothing.
    _balance.ask(account);
    // A balance equal to the total is enough: with 500 in the account an advance of 500 passes and
    // one of 500.01 is refused.
    if (NKDecimalText::value(xrfTotal->text()) > NKDecimalText::value(_balance.balance())) {
        emit addLogEntry(tr("No se tiene suficiente dinero en la cuenta"), WarningMessage);
        return false;
    }
    return true;
}

// Hands the server's answers to _balance, which is how the balance asked for in
// bankAccountCovers() arrives.
void FormEarlyPayment::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    _balance.takeAnswer(requestName, rows, status);
}

// ---- The save ---------------------------------------------------------------------------

bool FormEarlyPayment::paidByCard() const
{
    // The card changes three things in the save: the receivable names the card's supplier and
    // concept, no means record is made, and the entry credits the card's account.
    return route() == cardRoute;
}

QString FormEarlyPayment::description()
{
    // The client's label if a client is chosen, otherwise the employee's; validateFormRecord() has
    // seen to it that one of them is there.
    const QString debtor =
        xftClient->currentValue().simplified().isEmpty() ? xftEmployee->labelText() : xftClient->labelText();
    // The three texts go into one arg() call, which replaces them in a single pass. With chained
    // calls, a "%2" typed in the description could be taken for a place marker.
    return tr("Generado automáticamente por el anticipo : %1. Deudor : %2\n%3")
        .arg(xrfDocumentNumber->text(), debtor, xtfDescription->toPlainText());
}

NKTreasuryDocument::Receivable FormEarlyPayment::receivable()
{
    NKTreasuryDocument::Receivable owed;
    // Advance number 12 gives "EPY--12", the same number that fillEntry() puts on the accounting
    // entry.
    owed.documentNumber = QStringLiteral("EPY--%1").arg(xrfDocumentNumber->text());
    owed.date = xdfDate->date();
    owed.collectionDate = xdfCollectionDate->date();
    // With a card the company behind it is the debtor, so no employee is set and the advance's own
    // concept is not used.
    if (paidByCard()) {
        owed.concept = processRequest(salesConfigForm, QStringLiteral("CardConcept"), QVariant()).toString();
        owed.client = processRequest(salesConfigForm, QStringLiteral("CardSupplier"), QVariant()).toString();
    } else {
        owed.concept = xfcConcept->currentValue();
        owed.client = xftClient->currentValue();
        owed.employee = xftEmployee->currentValue();
    }
    owed.currency = xfcCurrency->currentValue();
    owed.exchangeRate = xftExchangeRate->currentValue();
    owed.total = xrfTotal->text();
    owed.originForm = componentName();
    // The advance has no stored key yet, so the receivable refers to it by the local id of row 0
    // in the same save.
    owed.originKey = NKSaveValue::localId(dbTable(), 0);
    owed.banking = xbfBanking->isChecked();
    owed.contract = xrfContract->text();
    owed.description = description();
    owed.context = xftContext->currentValue().toInt();
    return owed;
}

// The account the save checked: the list may have been filled anew since.
QString FormEarlyPayment::paidFrom() const
{
    return _paidFrom.isEmpty() ? xfcBankDetail->currentValue().trimmed() : _paidFrom;
}

// Read from the fields at each call. The basis, the means record and the bank tax all start from
// it, so a field added here reaches all three.
NKPaymentRecords::Payment FormEarlyPayment::paymentRecord()
{
    NKPaymentRecords::Payment payment;
    payment.route = route();
    payment.date = xdfDate->date();
    payment.bank = xfcBank->currentValue();
    payment.bankAccount = paidFrom();
    payment.currency = xfcCurrency->currentValue();
    payment.exchangeRate = xftExchangeRate->currentValue();
    // A check is made out to the company, or else to the employee.
    payment.company = xftClient->currentValue();
    payment.employee = payment.company.isEmpty() ? xftEmployee->currentValue() : QString();
    // The advance's own amount, in its own currency.
    payment.amount = xrfTotal->text();
    payment.pettyCashConcept = QStringLiteral("2");
    payment.bankConcept = QStringLiteral("3");
    payment.originForm = componentName();
    payment.originKey = NKSaveValue::localId(dbTable(), 0);
    payment.description = description();
    payment.context = xftContext->currentValue().toInt();
    return payment;
}

void FormEarlyPayment::acceptFormPostCommit()
{
    if (componentCurrentAction() != Adding)
        return;
    // What changed since the last attempt is made anew; otherwise the
    // records are taken as that attempt, or the user, left them.
    const NKPaymentRecords::Payment payment = paymentRecord();
    // What the receivable takes from the form but the payment does not hold. Without it, a change
    // of the collection date alone would leave the old receivable in the save.
    const QStringList owed{xfcConcept->currentValue(), xdfCollectionDate->date().toString(Qt::ISODate),
                           xbfBanking->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), xrfContract->text()};
    // The control character keeps neighbouring values apart: concept "1" followed by "23" would
    // otherwise read the same as "12" followed by "3".
    const QString basis = NKPaymentRecords::basis(payment) + QLatin1Char('\x1f') + owed.join(QLatin1Char('\x1f'));
    // True on the first attempt, when _generatedFrom is empty. A second attempt with the same
    // fields gives false and keeps the records; a changed contract gives true and makes them anew.
    const bool regenerate = basis != _generatedFrom;
    _generatedFrom = basis;
    // An advance by card, or by a route that ofRoute() does not know, has a receivable and an
    // entry but no means record.
    const bool withMeans = _generateEntry && !paidByCard() && NKPaymentMeans::ofRoute(route());
    if (withMeans)
        NKPaymentMeans::point(*this, *xfcMovement, *lblMovement, route(), QString());
    // createUIPost() turned these links off; each save turns on just those whose records it is
    // about to append.
    xfcMovement->setGenerateRecord(withMeans);
    xfcAccountEntry->setGenerateRecord(_generateEntry);
    xfcAccountsReceivable->setGenerateRecord(_generateEntry);
    bool appended = true;
    if (_generateEntry) {
        // The chain stops at the first refusal: without a receivable no means record is tried, and
        // without both no entry.
        appended = appendReceivable(regenerate)
            && (!withMeans || _records.appendMeans(regenerate, payment, _newRate));
        if (appended) {
            // The entry is also refilled when its form holds something else, namely nothing of
            // this record yet or the entries of the bank tax.
            appended = appendEntry(regenerate || _entryStale);
            _entryStale = false;
        }
        if (appended && _newRate)
            NKPaymentRecords::appendRateLinks(*this, QStringLiteral("pkyEarlyPayment"), true);
    }
    // Marks the save as failed; acceptFormClosingCommit() reads this and charges no tax.
    if (!appended)
        _validationStatus = false;
    // Tax is due only when all records were appended and the money went through a bank. It is
    // charged later, in acceptFormClosingCommit().
    _bankTaxDue = appended && withMeans && NKPaymentMeans::throughBank(route());
    _generateEntry = true;
}

NKBankTax::Document FormEarlyPayment::bankTaxDocument()
{
    NKBankTax::Document document =
        NKBankTax::document(paymentRecord(), NKAccountingDecimals::of(*this),
                            _rates.page(NKDocumentRates::Rate::Document), xtfDescription->toPlainText());
    const QString number = xrfDocumentNumber->text();
    // For advance 12 the tax's payable is "COL--12" while its entry is "EPY--12".
    document.payableNumber = QStringLiteral("COL--%1").arg(number);
    // Its entry is numbered as the advance's own.
    document.payableEntryNumber = QStringLiteral("EPY--%1").arg(number);
    document.payableDescription = tr("ITF generador por el anticipo con nro. de documento : %1").arg(number);
    document.payableEntryDescription = tr("Generado automáticamente por el anticipo nro : %1. Empresa : %2\n%3")
                                           .arg(number, xftClient->labelText(), xtfDescription->toPlainText());
    return document;
}

void FormEarlyPayment::acceptFormClosingCommit()
{
    if (!_bankTaxDue || !_validationStatus)
        return;
    // Cleared before the attempt, so one run of acceptFormPostCommit() leads to one attempt at the
    // tax, even if that fails.
    _bankTaxDue = false;
    bool charged = false;
    if (!_records.appendBankTax(bankTaxDocument(), &charged))
        _validationStatus = false;
    // The tax's entries take the entry form's place of the advance's own.
    _entryStale = _entryStale || charged;
}

bool FormEarlyPayment::appendReceivable(bool regenerate)
{
    NKTreasuryDocument& treasury = _records.treasury();
    // Without regenerate the receivable is taken as its form holds it, with the changes the user
    // made there.
    if (!treasury.append(regenerate, receivable()))
        return false;
    NKComponentBase* owed = treasury.receivableForm();
    if (_newRate && owed) {
        // The new rate sheet has no key yet, so an edit appended to the save sets the receivable's
        // rate column to the sheet's local id. The receivable is itself addressed by local id, and
        // its form supplies both column names.
        transactionXml() += owed->editRecord(
            {{NKSaveValue::localId(owed->dbTable(), 0), NKSaveValue::localId(QStringLiteral("actExchangeRate"), 0)}},
            {owed->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
             owed->processRequestExec(QStringLiteral("FLDExchangeRate"), QVariant()).toString()},
            QString(), false);
    }
    return true;
}

// The filling is handed over as a callback, which leaves it to the generator to call fillEntry()
// when it needs the lines.
bool FormEarlyPayment::appendEntry(bool regenerate)
{
    return NKAccountEntryGenerator::appendToSave(*this, regenerate, [this] { return fillEntry(); });
}

// The receivable's concept is debited and the means credited with the
// advance in the accounting currency.
bool FormEarlyPayment::fillEntry()
{
    NKAccountEntryGenerator entry(*this);
    // Without a record row, or if the generator cannot begin, no entry is filled and false goes
    // back to the generator.
    if (_objectModel->rowCount() < 1 || !entry.begin())
        return false;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = QStringLiteral("EPY--%1").arg(xrfDocumentNumber->text());
    head.date = xdfDate->date();
    head.type = 2;
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    head.originKey = NKSaveValue::localId(dbTable(), 0);
    head.description = description();
    head.context = xftContext->currentValue().toInt();
    entry.setHead(head);
    const QString accountingCurrency =
        processRequest(QStringLiteral("FormAccountingConfig"), QStringLiteral("Currency"), QVariant()).toString();
    // Converted at the official rate, whereas the banking check uses the document's own. One
    // converted amount serves both lines, so the entry balances: an advance worth 350 in the
    // accounting currency credits 350 and debits 350.
    const QString amount = _rates.convert(NKDocumentRates::Rate::Official, xfcCurrency->currentValue(),
                                          accountingCurrency, xrfTotal->text());
    // Both answers are read as a pair, the account first. value() gives an empty text where the
    // list is too short, so a missing configuration does not read past its end.
    const QStringList means = paidByCard()
        ? processRequest(salesConfigForm, QStringLiteral("CardAccount"), QVariant()).toStringList()
        : _records.meansAccount(route(), paidFrom());
    const QStringList owed = processRequest(QStringLiteral("FormAccountsReceivableConcept"),
                                            QStringLiteral("ConceptAccount"), xfcConcept->currentValue())
                                 .toStringList();
    // Each line holds account, debit and credit, in that order; "0" fills the side not used.
    entry.addLine({means.value(0), QStringLiteral("0"), amount}, means.value(1));
    entry.addLine({owed.value(0), amount, QStringLiteral("0")}, owed.value(1));
    return true;
}

// ---- Annulment --------------------------------------------------------------------------

bool FormEarlyPayment::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // An annulled advance stays annulled.
    if (restore)
        return false;
    // An advance without an entry was made by another form and must be annulled from there. When
    // that form makes the call, fromOtherComponent is true and the test is skipped.
    if (!fromOtherComponent && xfcAccountEntry->currentValue().trimmed().isEmpty()) {
        emit addLogEntry(
            tr("El anticipo fue generado por otro componente. Debe realizar la operación en el componente origen."),
            WarningMessage);
        return false;
    }
    // Annulling needs an open month at the advance's date, just as saving does.
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    // What was accounted for of the advance stays.
    if (!(NKDecimalText::value(xrfBalance->text()) == NKDecimalText::value(xrfTotal->text()))) {
        emit addLogEntry(
            tr("Ya se generaron movimientos relacionados al anticipo de cliente. No es posible anular"),
            WarningMessage);
        return false;
    }
    if (!requiredComponent(entryForm))
        return false;
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(entryForm);
    // The receivable is asked before the means: if it refuses, the means record is not looked at.
    if (!_records.recordAllowsAnnulment(*xfcAccountsReceivable))
        return false;
    const QString means = route();
    // A route without a means record has nothing more to check.
    if (!NKPaymentMeans::ofRoute(means))
        return true;
    // An empty link and "0" both count as no movement. Annulling without it would leave the means
    // record standing.
    const QString movement = xfcMovement->currentValue().trimmed();
    if (movement.isEmpty() || movement == QLatin1String("0")) {
        emit addLogEntry(tr("No se cargó el movimiento correctamente."), WarningMessage);
        return false;
    }
    return _records.meansAllowsAnnulment(*xfcMovement, means);
}

QStringList FormEarlyPayment::enableDisablePreCommitBlocks(bool restore)
{
    // enableDisableValidation() refuses every restore, so there is nothing to send for one.
    if (restore)
        return {};
    QStringList blocks;
    if (NKPaymentMeans::ofRoute(route()))
        blocks << _records.meansAnnulment(route());
    // The means' blocks are already gathered when the entry and receivable forms are closed.
    // Without a main window the closing is skipped and the blocks are still returned.
    if (NKMainWindowBase* host = mainWindow()) {
        host->closeComponent(entryForm);
        host->closeComponent(NKTreasuryDocument::receivableFormName());
    }
    return blocks;
}
