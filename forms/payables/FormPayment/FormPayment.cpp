/*
 * Pays a payee's debts, less the receivables netted against them, and adds the money's way out and
 * the accounting entry to the same save. A valid payee makes the lines form load his debts, and
 * askLines() carries the requests to that form. When saving, validateFormRecord() works out
 * _netAmount, acceptFormPostCommit() adds the means record and the entry, and
 * acceptFormClosingCommit() adds the bank tax. _netAmount is in the accounting currency and is
 * converted where the payment's own is needed. Annulling works it out again from the stored lines.
 */
#include "FormPayment.h"

#include "NKAccountEntryGenerator.h"
#include "NKAccountingDecimals.h"
#include "NKBankBalance.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentWait.h"
#include "NKConceptAccounts.h"
#include "NKDecimalText.h"
#include "NKDocumentArrival.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"
#include "NKMainWindowBase.h"
#include "NKPaymentMeans.h"
#include "NKSaveValue.h"
#include "NKShownRecord.h"
#include "TKDouble.h"

#include <QStackedWidget>

namespace {

const QString linesForm = QStringLiteral("FormPaymentDetail");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString pettyCashMovementForm = QStringLiteral("FormPettyCashMovement");
const QString bankMovementForm = QStringLiteral("FormBankMovement");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString entryForm = QStringLiteral("FormAccountEntry");
// Routes above this one have an account of their own and no means record.
constexpr int lastMeansRoute = NKPaymentRecords::lastMeansRoute;
// A net amount within this of 0 leaves no means record to give back.
const TKDouble tolerance(0.00000001);
const TKDouble zero(0.0);
// How long the stored lines of a payment opened just now may take to come.
constexpr int linesArrivalMs = 15000;

} // namespace

FormPayment::FormPayment()
    : _rates(*this)
    , _balance(*this)
    , _records(*this)
{
}

int FormPayment::componentType()
{
    return Transaction;
}

QIcon FormPayment::icon()
{
    return QIcon();
}

QString FormPayment::title()
{
    return tr("Pago");
}

QString FormPayment::componentName()
{
    return QStringLiteral("FormPayment");
}

QString FormPayment::dbTable()
{
    return QStringLiteral("payPayment");
}

void FormPayment::uiSetup()
{
    setupUi(this);
}

void FormPayment::activateInit()
{
    // Set before the base activation, so that automaticBrowse() already answers true if it is
    // asked during it. Another form can change it through the request "SetAutomaticBrowse".
    _automaticBrowse = true;
    NKComponentBase::activateInit();
}

bool FormPayment::automaticBrowse() const
{
    return _automaticBrowse;
}

bool FormPayment::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

// A stored payment is read, printed or annulled, never changed.
bool FormPayment::editCondition()
{
    return false;
}

void FormPayment::createUIPost()
{
    // Both set-ups, addSetupConf() and editSetupConf(), read the configured decimals; until one of
    // them has run, amounts are rounded with the fallback.
    _decimals = NKAccountingDecimals::fallback;
    _rates.create();
    _firstAdd = true;
    _generateEntry = true;
    // A payment links only the records its own save makes: its means record
    // and its entry are none of them.
    xfcMovement->setGenerateRecord(false);
    xfcAccountEntry->setGenerateRecord(false);
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    // Number, route, account and context share dataChanged(), which looks at sender() and reacts
    // to the route alone.
    connect(xrfDocumentNumber, &QLineEdit::editingFinished, this, &FormPayment::dataChanged);
    connect(xfcRoute, indexChanged, this, &FormPayment::dataChanged);
    connect(xfcBankDetail, indexChanged, this, &FormPayment::dataChanged);
    connect(xftContext, &DKForeignTextField::editingFinished, this, &FormPayment::dataChanged);
    connect(xfcCurrency, indexChanged, this, &FormPayment::recalculateERDif);
    if (NKComponentBaseEmbedded* rates = _rates.page(NKDocumentRates::Rate::Document))
        connect(rates, &NKComponentBaseEmbedded::customData, this, &FormPayment::exchangeRateChanged);
    connect(xftClient, &DKForeignTextField::editingFinished, this, &FormPayment::verifyPersonOrCompany);
    connect(xftEmployee, &DKForeignTextField::editingFinished, this, &FormPayment::verifyPersonOrCompany);
    connect(xfcBank, indexChanged, this, &FormPayment::bankChanged);
    // The currency is taken both when the accounts form reports data and when the chosen account
    // changes, so it follows whichever comes last.
    if (NKComponentBase* accounts = component(NKBankBalance::accountsForm()))
        connect(accounts, &NKComponentBase::customData, this, &FormPayment::setCurrency);
    connect(xfcBankDetail, indexChanged, this, &FormPayment::setCurrency);
}

void FormPayment::connectDate(bool connected)
{
    // Disconnecting first, whatever is asked for, keeps a repeated call with true from connecting
    // twice, which would load rates and debts twice for one change of date.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormPayment::getExchangeRate);
    if (connected)
        connect(xdfDate, &QDateEdit::dateChanged, this, &FormPayment::getExchangeRate);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormPayment::addSetupConf()
{
    // These values belong to one payment and must not pass to the next: a left-over _paidFrom
    // would stop setCurrency() and bring back the earlier account, and a left-over _debtsOf would
    // keep setForeignKey() from loading the debts when the same payee is typed again.
    _paidFrom.clear();
    _generatedFrom.clear();
    // The entry form holds nothing of this record yet.
    _entryStale = true;
    _debtsOf.clear();
    _decimals = NKAccountingDecimals::of(*this);
    // The date signal is off while the rate pages are prepared; the direct call below then loads
    // today's rates.
    connectDate(false);
    _rates.prepareNew();
    connectDate(true);
    getExchangeRate(QDate::currentDate());
    // Cleared after the load, because the document page's customData signal sets the mark through
    // exchangeRateChanged(). Only a change made from here on counts as a new rate.
    _newRate = false;
    for (QWidget* field : std::initializer_list<QWidget*>{xdfDate, xftClient, xftEmployee, xfcCurrency, xfcRoute})
        field->setEnabled(true);
    if (_stackedWidget)
        _stackedWidget->setEnabled(true);
    xfcAccountEntry->setEnabled(false);
    // An empty route hides the means button: a new payment has no means record until its save
    // makes one.
    showMeans(QString());
    xfcRoute->setCurrentValue(NKPaymentMeans::pettyCashRoute());
    // Hidden directly, since currentIndexChanged does not fire when the route already was petty
    // cash, and dataChanged() would then not be called to hide them.
    showBankFields(false);
    // Done once for the built form, at its first new payment. The wait keeps the set-up from going
    // on before the movements form is ready.
    if (_firstAdd) {
        _firstAdd = false;
        // The bank movements are built on their kinds and concepts.
        for (const char* name : {"FormBankMovementTypeConcept", "FormBankMovementType", "FormBankMovement"}) {
            if (NKComponentBase* form = component(QLatin1String(name)))
                form->activateInit();
        }
        if (NKComponentBase* movements = component(bankMovementForm))
            waitComponentInit(movements);
    }
    xtfDescription->setProperty("TxtValue", QString());
    enableBanking(false);
    xbfPrintAccountEntry->hide();
}

void FormPayment::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // The stored date asks no rates: the payment's own are shown.
    connectDate(false);
    showBankFields(false);
    NKComponentBase::editSetup(values, displayValues, modifiers);
    // The route is read from the shown record and not from xfcRoute, whose list may be filled
    // later; postFillForeignModel() selects it there.
    showMeans(NKShownRecord::text(*this, RouteColumn).trimmed());
}

// The means button of a stored payment opens its means record; a route
// with an account of its own has none.
void FormPayment::showMeans(const QString& route)
{
    static const QMap<QString, int> meansColumns{{NKPaymentMeans::pettyCashRoute(), PettyCashMovementColumn},
                                                 {NKPaymentMeans::checkRoute(), CheckColumn},
                                                 {NKPaymentMeans::bankRoute(), BankMovementColumn}};
    // The tests run from left to right, so point() is called only for a route that can have a
    // means record, and its result then decides whether the button and its label show.
    const bool shown = !route.isEmpty() && route.toInt() <= lastMeansRoute
        && NKPaymentMeans::point(*this, *xfcMovement, *lblMovement, route,
                                 NKShownRecord::text(*this, meansColumns.value(route, RouteColumn)));
    xfcMovement->setVisible(shown);
    lblMovement->setVisible(shown);
}

void FormPayment::editSetupConf()
{
    _decimals = NKAccountingDecimals::of(*this);
    for (QWidget* field : std::initializer_list<QWidget*>{xdfDate, xftClient, xftEmployee, xfcCurrency, xfcRoute})
        field->setEnabled(false);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    xfcAccountEntry->setEnabled(true);
    _rates.showStored(xftExchangeRate->currentValue());
    // The button opens the record that generated the payment; annulling the
    // payment leaves that record alone.
    xfcParentComponent->setForeignComponentName(NKShownRecord::text(*this, OriginFormColumn));
    xfcParentComponent->setProperty("Disable", QStringLiteral("0"));
    lblType->show();
    xftType->show();
    xftType->setEnabled(false);
    // The type is shown for reading only and may be empty, as enableBanking() empties it for a
    // payment that needs no banking.
    xftType->setNull(true);
    xbfPrintAccountEntry->show();
}

void FormPayment::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    // Filling a combo's list anew can lose its selection, so the key of the shown record is
    // selected again. A missing column or a blank key leaves the combo as it is.
    const auto reselect = [this](DKForeignComboField* combo, int column) {
        if (!NKShownRecord::has(*this, column))
            return;
        const QString key = NKShownRecord::text(*this, column).simplified();
        if (!key.isEmpty())
            combo->setCurrentValue(key);
    };
    // The account list is treated differently: it is handled only while a payment is added, and
    // goes by _paidFrom, the account a save has checked, instead of a stored column.
    if (foreignComponentName == NKBankBalance::accountsForm() && componentCurrentAction() == Adding)
        NKPaymentMeans::keepBankAccount(*this, *xfcBankDetail, xfcBank->currentValue(), _paidFrom);
    else if (foreignComponentName == QLatin1String("FormPaymentRoute"))
        reselect(xfcRoute, RouteColumn);
    else if (foreignComponentName == QLatin1String("FormCurrency"))
        reselect(xfcCurrency, CurrencyColumn);
}

// ---- The payee and his debts ------------------------------------------------------------

QVariant FormPayment::askLines(const QString& request, const QVariant& argument)
{
    // Without the lines form the answer is an invalid QVariant, which reads as an empty text, an
    // empty map or false. Steps that must not go on with that demand the form first through
    // requiredComponent(), as validateFormRecord() does.
    NKComponentBase* lines = component(linesForm);
    return lines ? lines->processRequestExec(request, argument) : QVariant();
}

// The receivables first: the payables' totals judge them.
void FormPayment::loadDebts(const QStringList& payer)
{
    // Remembered so that setForeignKey() can tell a repeated look-up of this payee from a new
    // payee.
    _debtsOf = payer;
    askLines(QStringLiteral("SetAccountsReceivable"), payer);
    askLines(QStringLiteral("SetAccountsPayable"), payer);
}

void FormPayment::clearDebts()
{
    // Forgetting the payee too makes the next valid look-up load the debts again, even when it
    // brings back the same payee.
    _debtsOf.clear();
    askLines(QStringLiteral("ClearAccountsReceivable"));
    askLines(QStringLiteral("ClearAccountsPayable"));
}

// A payment has a company or an employee, not both: the one typed last
// stays.
void FormPayment::verifyPersonOrCompany()
{
    if (componentCurrentAction() == Editing)
        return;
    // sender() is the field just edited, so this works only as a slot of the two payee fields; a
    // direct call would name no field to keep.
    payee().keepOnly(qobject_cast<DKForeignTextField*>(sender()));
}

void FormPayment::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                const QString& key, const QString& role, const QString& rowModifiers)
{
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    if (role != QLatin1String("Label") || componentCurrentAction() != Adding)
        return;
    if (senderWidget != xftClient->objectName() && senderWidget != xftEmployee->objectName())
        return;
    // Status 0 leaves the payment without a valid payee, so the debts listed for the previous one
    // must go, or they could be paid in another's name.
    if (status.toInt() == 0)
        clearDebts();
    // A payee looked up again (his list filled anew for another form) keeps
    // the amounts typed against his debts.
    else if (payee().typed() != _debtsOf)
        loadDebts(payee().typed());
}

// A payee the field refuses before the server is asked has no debts
// either.
void FormPayment::searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                                  DKForeignComponent* foreignComp)
{
    // The base class goes first, because the check below reads the status its search leaves in the
    // field.
    NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
    // The cast gives null for a sender of another type. Null matches neither payee field, so the
    // test stops before it calls status().
    auto* field = qobject_cast<DKForeignTextField*>(sender());
    if (role == QLatin1String("Label") && componentCurrentAction() == Adding && (field == xftClient || field == xftEmployee)
        && field->status() == DKForeignTextField::Invalid)
        clearDebts();
}

void FormPayment::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // The employee field looks among persons, so the persons form is told to filter employees
    // before the search panel opens.
    if (foreignText == xftEmployee)
        processRequest(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"), QVariant());
}

// ---- Live reactions ---------------------------------------------------------------------

void FormPayment::getExchangeRate(QDate date)
{
    // The rates come before the debts that are valued with them. Unlike setForeignKey(), the
    // reload below also runs for an unchanged payee, since the same debts now have other values.
    _rates.loadLast(date);
    // The debts are valued at the new date's rates.
    if (!payee().typed().value(1).isEmpty())
        loadDebts(payee().typed());
}

QString FormPayment::route() const
{
    return xfcRoute->currentValue().trimmed();
}

bool FormPayment::paysThroughBank() const
{
    return NKPaymentMeans::throughBank(route());
}

void FormPayment::showBankFields(bool shown)
{
    for (QWidget* field : std::initializer_list<QWidget*>{lblBank, lblBankDetail, xfcBank, xfcBankDetail})
        field->setVisible(shown);
}

void FormPayment::dataChanged()
{
    // Bank and account can be chosen only while a payment is added; on a stored one they stay
    // hidden, as editSetup() left them.
    if (sender() == xfcRoute)
        showBankFields(paysThroughBank() && componentCurrentAction() == Adding);
}

void FormPayment::bankChanged()
{
    NKPaymentMeans::listBankAccounts(*this, xfcBank->currentValue());
}

// A payment from a bank account is in the account's currency.
void FormPayment::setCurrency()
{
    if (componentCurrentAction() != Adding)
        return;
    // Once a save checked the account's currency, the accounts' list filled
    // anew for another form (a check, a movement) is no choice of the
    // user's: the account comes back and the currency stays.
    if (!_paidFrom.isEmpty())
        return;
    // An empty answer, as when no account is chosen, leaves the currency as it stands.
    const QString currency = NKPaymentMeans::accountCurrency(*this, xfcBankDetail->currentValue());
    if (!currency.isEmpty())
        xfcCurrency->setCurrentValue(currency);
}

void FormPayment::exchangeRateChanged()
{
    // The mark tells the save that the payment has a rate of its own to link, and stays set until
    // the next new payment. The lines work out their exchange differences again, as they do after
    // a change of currency.
    _newRate = true;
    askLines(QStringLiteral("RecalculateERDif"));
}

void FormPayment::recalculateERDif()
{
    askLines(QStringLiteral("RecalculateERDif"));
}

void FormPayment::enablePost(bool annul)
{
    if (xfcMovement->currentValue().trimmed().isEmpty())
        return;
    // A check is annulled with the payment's other records.
    const NKPaymentMeans::Means* means = NKPaymentMeans::ofRoute(route());
    // A route without means gives a null pointer here, so like a check it ends with no form to
    // call.
    NKComponentBase* form = means && route() != NKPaymentMeans::checkRoute() ? component(means->form) : nullptr;
    if (form)
        form->enablePost(annul);
}

// A payable to be banked is paid only by check or bank transfer, under a
// kind of banked operation.
void FormPayment::enableBanking(bool enabled)
{
    // Visibility carries meaning here: validateFormRecord() takes a shown type field as the sign
    // that the payment must be banked. Turning banking off also empties the type, so that an
    // earlier choice is not saved with a payment that no longer needs it.
    lblType->setVisible(enabled);
    xftType->setVisible(enabled);
    xftType->setEnabled(enabled);
    xftType->setNull(!enabled);
    if (!enabled)
        xftType->setCurrentValue(QString());
}

// ---- Requests ---------------------------------------------------------------------------

QString FormPayment::accountingCurrency()
{
    return processRequest(accountingConfigForm, QStringLiteral("Currency"), QVariant()).toString();
}

QString FormPayment::convert(NKDocumentRates::Rate rate, const QVariant& argument, const QString& target)
{
    // The argument is a pair of currency and amount: {"2", "150"} asks for 150 of currency 2 in
    // the target currency. A missing item reads as an empty text.
    const QStringList currencyAndAmount = argument.toStringList();
    return _rates.convert(rate, currencyAndAmount.value(0), target, currencyAndAmount.value(1));
}

QVariant FormPayment::processRequestExec(const QString& request, const QVariant& argument)
{
    // These requests are answered with the names of the table's columns, not with the values of
    // the payment shown.
    static const QList<QPair<QString, QString>> columns{
        {"FLDKey", "pkyPayment"},       {"FLDAccountEntry", "codAccountEntry"}, {"FLDDate", "fldDate"},
        {"FLDCurrency", "codCurrency"}, {"FLDConcept", "codConcept"},           {"FLDExchangeRate", "codExchangeRate"}};
    for (const auto& column : columns) {
        if (request == column.first)
            return column.second;
    }
    if (request == QLatin1String("PayerData"))
        return payee().found();
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("SetDescription")) {
        xtfDescription->setProperty("TxtValue", argument.toString());
        xtfDescription->setPlainText(argument.toString());
    } else if (request == QLatin1String("SetMainFrameEnabled")) {
        frmMain->setEnabled(argument.toBool());
    } else if (request == QLatin1String("GenerateAccount")) {
        // Holds for one new payment's save: acceptFormPostCommit() sets it back to true when it
        // ends.
        _generateEntry = argument.toBool();
    } else if (request == QLatin1String("SetAutomaticBrowse")) {
        _automaticBrowse = argument.toBool();
    } else if (request == QLatin1String("Currency")) {
        return xfcCurrency->currentValue();
    } else if (request == QLatin1String("ConvertCurrency")) {
        // The three conversions take the same pair and differ in rate and target: this one goes to
        // the accounting currency at the official rate, the next two to the payment's currency, at
        // the document's rate and at the official one.
        return convert(NKDocumentRates::Rate::Official, argument, accountingCurrency());
    } else if (request == QLatin1String("ConvertAcrToPaymentCurrent")) {
        return convert(NKDocumentRates::Rate::Document, argument, xfcCurrency->currentValue());
    } else if (request == QLatin1String("ConvertAcrToPaymentOfficial")) {
        return convert(NKDocumentRates::Rate::Official, argument, xfcCurrency->currentValue());
    } else if (request == QLatin1String("SetDataChanged")) {
        // An empty basis never equals a built one, which holds at least its separator, so the next
        // save makes the means record and the entry anew.
        _generatedFrom.clear();
    } else if (request == QLatin1String("EnableBanking")) {
        enableBanking(argument.toBool());
    } else if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    } else if (request == QLatin1String("CurrentDate")) {
        return xdfDate->date().toString(dateFormat);
    } else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin")) {
        return payee().costCenter(*this);
    }
    // Requests that only set something end here as well as unknown ones, so an invalid QVariant
    // does not tell a caller whether the request was understood.
    return QVariant();
}

// ---- The checks before saving -----------------------------------------------------------

bool FormPayment::validateForm(QWidget** focusWidget)
{
    // The rate's key is judged once its look-up answered.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    return NKComponentBase::validateForm(focusWidget);
}

bool FormPayment::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!requiredComponent(linesForm))
        return false;
    // The net amount is what leaves petty cash or the bank: payables of 500 less netted
    // receivables of 120 give 380, rounded to the accounting decimals. It is worked out before the
    // other checks because bankAccountCovers() reads it.
    const TKDouble paid = NKDecimalText::value(askLines(QStringLiteral("CurrentPayTotal")).toString());
    const TKDouble netted = NKDecimalText::value(askLines(QStringLiteral("CurrentColTotal")).toString());
    _netAmount = (paid - netted).toQString(_decimals);
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    // A payment saved without an entry of its own, after "GenerateAccount" with false, does not
    // ask the user about a future date.
    if (_generateEntry && !NKFormMessage::futureDateAccepted(title(), xdfDate->date()))
        return false;
    // The shown type field marks a payment that must be banked, so petty cash is refused here.
    // isHidden() tells whether the field itself was hidden; isVisible() would also be false while
    // the form around it is not on screen.
    if (!xftType->isHidden() && !paysThroughBank() && route().toInt() < lastMeansRoute) {
        emit addLogEntry(tr("Se está pagando una cuenta sujeta a bancarización por lo que solo puede escoger cheque o "
                            "trfs.bancaria en la vía de pago"),
                         WarningMessage);
        return false;
    }
    if (payee().typed().value(1).isEmpty()) {
        xftClient->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("Se debe escoger o un cliente o un empleado para asignar la cuenta x pagar"), WarningMessage);
        return false;
    }
    // Last, because it asks the server for the balance, which is needless when an earlier check
    // refuses the payment.
    return !paysThroughBank() || bankAccountCovers();
}

// The account paid from is in the payment's currency and holds what the
// payment takes out of it.
bool FormPayment::bankAccountCovers()
{
    if (!requiredComponent(NKBankBalance::accountsForm()) || !requiredComponent(bankMovementForm))
        return false;
    const QString account = xfcBankDetail->currentValue().trimmed();
    // From here on the account is settled for this payment: setCurrency() no longer follows the
    // list, postFillForeignModel() brings this account back, and paidFrom() gives it to the means
    // record and the entry.
    _paidFrom = account;
    if (NKPaymentMeans::accountCurrency(*this, account) != xfcCurrency->currentValue()) {
        xfcBankDetail->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("Se debe escoger una cuenta de banco con la misma moneda del pago"), WarningMessage);
        return false;
    }
    // Without an answer the balance counts as 0: the user was told why.
    _balance.ask(account);
    // The net amount is compared in the account's currency, which the check above has made the
    // payment's too. Only a larger amount is refused: 100 out of a balance of 100 passes, and so
    // does a payment netted down to 0 from an empty account.
    const QString amount = _rates.convert(NKDocumentRates::Rate::Official, accountingCurrency(),
                                          xfcCurrency->currentValue(), _netAmount);
    if (NKDecimalText::value(amount) > NKDecimalText::value(_balance.balance())) {
        xfcBankDetail->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("No existe suficiente dinero en la cuenta de banco escogida"), WarningMessage);
        return false;
    }
    return true;
}

void FormPayment::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    // The answer to _balance.ask() arrives here; without this hand-over bankAccountCovers() would
    // have no balance to compare with.
    _balance.takeAnswer(requestName, rows, status);
}

// ---- The save ---------------------------------------------------------------------------

QString FormPayment::amountPaid()
{
    // The means record is in the payment's currency, while the entry's lines use _netAmount as it
    // is, in the accounting currency.
    return _rates.convert(NKDocumentRates::Rate::Official, accountingCurrency(), xfcCurrency->currentValue(),
                          _netAmount);
}

QString FormPayment::description()
{
    const QString creditor =
        xftClient->currentValue().simplified().isEmpty() ? xftEmployee->labelText() : xftClient->labelText();
    // One arg() call with three texts replaces the marks in a single pass, so a "%1" typed by the
    // user in the description stays as typed.
    return tr("Generado automáticamente por el pago nro : %1. Acreedor : %2\n%3")
        .arg(xrfDocumentNumber->text(), creditor, xtfDescription->toPlainText());
}

// The account the save checked: the list may have been filled anew since.
QString FormPayment::paidFrom() const
{
    return _paidFrom.isEmpty() ? xfcBankDetail->currentValue().trimmed() : _paidFrom;
}

NKPaymentRecords::Payment FormPayment::paymentRecord()
{
    NKPaymentRecords::Payment payment;
    payment.route = route();
    payment.date = xdfDate->date();
    payment.bank = xfcBank->currentValue();
    payment.bankAccount = paidFrom();
    payment.currency = xfcCurrency->currentValue();
    payment.exchangeRate = xftExchangeRate->currentValue();
    payment.company = xftClient->currentValue();
    payment.employee = xftEmployee->currentValue();
    // The name goes with the field that holds a key: the employee's when there is one, otherwise
    // the company's.
    payment.payeeName = payment.employee.isEmpty() ? xftClient->labelText() : xftEmployee->labelText();
    payment.amount = amountPaid();
    payment.pettyCashConcept = QStringLiteral("3");
    payment.bankConcept = QStringLiteral("4");
    payment.originForm = componentName();
    // The origin is this save's own payment, named by its local id, as a payment still being added
    // is not stored yet.
    payment.originKey = NKSaveValue::localId(dbTable(), 0);
    payment.description = description();
    payment.context = xftContext->currentValue().toInt();
    return payment;
}

void FormPayment::acceptFormPostCommit()
{
    if (componentCurrentAction() != Adding)
        return;
    // What changed since the last attempt is made anew; otherwise the
    // records are taken as that attempt, or the user, left them.
    const NKPaymentRecords::Payment payment = paymentRecord();
    // The basis joins what the means record is made of with the net amount; the separator keeps
    // the two from running together. A second attempt with the same values gives the same basis,
    // so regenerate is false and changes the user made to the records survive.
    const QString basis = NKPaymentRecords::basis(payment) + QLatin1Char('\x1f') + _netAmount;
    const bool regenerate = basis != _generatedFrom;
    _generatedFrom = basis;
    // When receivables cover the payables in full, say 500 against 500, no money moves: no means
    // record is made and no bank tax is due, but the entry is still made.
    const bool paysOut = NKDecimalText::value(_netAmount) > zero;
    const bool withMeans = paysOut && route().toInt() <= lastMeansRoute && NKPaymentMeans::ofRoute(route());
    if (withMeans)
        NKPaymentMeans::point(*this, *xfcMovement, *lblMovement, route(), QString());
    // createUIPost() turned both links off; they are turned on for just the records this save
    // makes, and off again when a later attempt makes none.
    xfcMovement->setGenerateRecord(withMeans);
    xfcAccountEntry->setGenerateRecord(_generateEntry);
    // A payment without means counts as appended, so its entry is still made. If the means record
    // fails, the entry is not tried.
    bool appended = !withMeans || _records.appendMeans(regenerate, payment, _newRate);
    if (appended && _generateEntry) {
        // The entry is also made anew when the basis is unchanged but the entry form holds
        // something else, such as the bank tax's entry from an earlier attempt.
        appended = appendEntry(regenerate || _entryStale);
        _entryStale = false;
        if (appended && _newRate)
            NKPaymentRecords::appendRateLinks(*this, QStringLiteral("pkyPayment"), true);
    }
    // A record that could not be added marks the save as not valid; acceptFormClosingCommit() sees
    // this and adds no bank tax.
    if (!appended)
        _validationStatus = false;
    // A payment that itself settles a bank-tax payable bears none.
    _bankTaxDue = appended && withMeans && NKPaymentMeans::throughBank(route())
        && !askLines(QStringLiteral("ITF")).toBool();
    _generateEntry = true;
}

NKBankTax::Document FormPayment::bankTaxDocument()
{
    // The tax document starts from the same payment record as the means record, so account, amount
    // and date agree; only the texts of its payable are set here.
    NKBankTax::Document document = NKBankTax::document(
        paymentRecord(), _decimals, _rates.page(NKDocumentRates::Rate::Document), xtfDescription->toPlainText());
    const QString number = xrfDocumentNumber->text();
    // A document number of 0012 gives "PAY--0012", the same number fillEntry() puts at the head of
    // the payment's entry.
    document.payableNumber = QStringLiteral("PAY--%1").arg(number);
    document.payableDescription = tr("ITF generador por el pago con nro. de documento : %1").arg(number);
    document.payableEntryDescription = tr("Generado automáticamente por la CxP nro : %1. Acreedor : %2\n%3")
                                           .arg(number, xftClient->labelText(), xtfDescription->toPlainText());
    return document;
}

void FormPayment::acceptFormClosingCommit()
{
    // Needs acceptFormPostCommit() to have run before it in the same save, since that is where
    // _bankTaxDue is decided.
    if (!_bankTaxDue || !_validationStatus)
        return;
    // Cleared before the records are added, so that one save cannot charge the tax twice.
    _bankTaxDue = false;
    bool charged = false;
    if (!_records.appendBankTax(bankTaxDocument(), &charged))
        _validationStatus = false;
    // The tax's entries take the entry form's place of the payment's own.
    _entryStale = _entryStale || charged;
}

bool FormPayment::appendEntry(bool regenerate)
{
    return NKAccountEntryGenerator::appendToSave(*this, regenerate, [this] { return fillEntry(); });
}

// The payables' accounts are debited and the netted receivables' credited,
// the means credits the net amount and the exchange difference balances
// the entry.
bool FormPayment::fillEntry()
{
    QMap<QString, QString> debits;
    QMap<QString, QString> credits;
    // Both sums are made before begin(), so a concept whose account cannot be found stops the work
    // before the entry is started. Each map goes from an account to its total.
    if (_objectModel->rowCount() < 1
        || !NKConceptAccounts::sum(*this, askLines(QStringLiteral("ConceptPayInfo")).toMap(),
                                   QStringLiteral("FormAccountsPayableConcept"), _decimals, &debits)
        || !NKConceptAccounts::sum(*this, askLines(QStringLiteral("ConceptColInfo")).toMap(),
                                   QStringLiteral("FormAccountsReceivableConcept"), _decimals, &credits))
        return false;
    NKAccountEntryGenerator entry(*this);
    if (!entry.begin())
        return false;
    NKAccountEntryGenerator::Head head;
    head.documentNumber = QStringLiteral("PAY--%1").arg(xrfDocumentNumber->text());
    head.date = xdfDate->date();
    head.type = 2;
    head.exchangeRate = xftExchangeRate->currentValue();
    head.originForm = componentName();
    head.originKey = NKSaveValue::localId(dbTable(), 0);
    head.description = description();
    head.context = xftContext->currentValue().toInt();
    entry.setHead(head);

    // Taken from the lines again, so that the means line and the exchange difference rest on the
    // same state of the lines as the sums above.
    refreshNetAmount();
    const TKDouble net = NKDecimalText::value(_netAmount);
    // Debits less credits, compared with the net amount. Debits of 100, credits of 20 and a net of
    // 85 give 80, so 5 is debited to the exchange account and both sides reach 105; with a net of
    // 78 the missing 2 is credited and both sides are 100.
    TKDouble balance = zero;
    for (const QString& amount : qAsConst(debits))
        balance = balance + NKDecimalText::value(amount);
    for (const QString& amount : qAsConst(credits))
        balance = balance - NKDecimalText::value(amount);
    const QString noAmount = QStringLiteral("0");
    // Every line goes on top of the others: the last shown is added first.
    if (!(balance == net)) {
        const QStringList exchange =
            processRequest(accountingConfigForm, QStringLiteral("ExchangeRateAccount"), QVariant()).toStringList();
        // Kept positive, since the side it is written on tells gain from loss: debit when the
        // balance is below the net amount, credit when it is above.
        const QString difference = (balance < net ? net - balance : balance - net).toQString(_decimals);
        // A difference below the decimals books nothing.
        if (!(NKDecimalText::value(difference) == zero)) {
            entry.addLine({exchange.value(0), balance < net ? difference : noAmount,
                           balance < net ? noAmount : difference, _decimals},
                          exchange.value(1));
        }
    }
    if (net > zero) {
        // The account depends on the route and, for a bank, on the account the save checked. A net
        // amount of 0 adds no such line.
        const QStringList means = _records.meansAccount(route(), paidFrom());
        entry.addLine({means.value(0), noAmount, _netAmount, _decimals}, means.value(1));
    }
    const auto addLines = [&entry, this](const QMap<QString, QString>& accounts, bool debit) {
        for (auto account = accounts.cbegin(); account != accounts.cend(); ++account) {
            // An account whose amounts add up to nothing gets no line.
            if (NKDecimalText::value(account.value()) == zero)
                continue;
            // The key holds the account and its text joined by "|": "101|Caja" gives 101 for the
            // line and Caja for its label.
            const QStringList pair = account.key().split(QLatin1Char('|'));
            entry.addLine({pair.value(0), debit ? account.value() : QStringLiteral("0"),
                           debit ? QStringLiteral("0") : account.value(), _decimals},
                          pair.value(1));
        }
    };
    // As each line goes on top, the credits added last head the entry, followed by the debits, the
    // means and the exchange difference.
    addLines(debits, true);
    addLines(credits, false);
    return true;
}

void FormPayment::refreshNetAmount()
{
    // Works on whatever lines the lines form holds now. Annulment needs this, because
    // validateFormRecord() has not run for a stored payment and _netAmount may still be that of
    // another one.
    const TKDouble paid = NKDecimalText::value(askLines(QStringLiteral("CurrentPayTotal")).toString());
    const TKDouble netted = NKDecimalText::value(askLines(QStringLiteral("CurrentColTotal")).toString());
    _netAmount = (paid - netted).toQString(_decimals);
}

// ---- Annulment --------------------------------------------------------------------------

bool FormPayment::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // An annulled payment stays annulled.
    if (restore)
        return false;
    // A payment without an entry belongs to the form that generated it, so only that form, which
    // comes with fromOtherComponent set, may annul it.
    if (!fromOtherComponent && xfcAccountEntry->currentValue().trimmed().isEmpty()) {
        emit addLogEntry(
            tr("El pago fue generado por otro componente. Debe realizar la operación en el componente origen."),
            WarningMessage);
        return false;
    }
    // The payment's own date decides, not today's: a payment in a closed month cannot be annulled.
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    NKComponentBase* lines = requiredComponent(linesForm);
    if (!lines || !requiredComponent(entryForm))
        return false;
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(entryForm);
    // The net amount is the stored lines': a payment opened just now waits
    // for them.
    NKDocumentArrival arrival(*this);
    // Without the wait, lines that have not come yet would add up to 0, and the check for a
    // missing means record below would let the payment through.
    arrival.expectStoredLines(*lines);
    if (!arrival.wait(linesArrivalMs)) {
        emit addLogEntry(tr("No llegaron las líneas del pago: no es posible anular"), WarningMessage);
        return false;
    }
    refreshNetAmount();
    const TKDouble net = NKDecimalText::value(_netAmount);
    const QString movement = xfcMovement->currentValue().trimmed();
    const QString means = route();
    // A link of "0" counts as none, like an empty one.
    const bool withMovement = NKPaymentMeans::ofRoute(means) && !movement.isEmpty() && movement != QLatin1String("0");
    // The payment's own means record, as its stored link names it, decides.
    if (withMovement)
        return _records.meansAllowsAnnulment(*xfcMovement, means);
    // Money went out but no means record is linked, so annulling would not give it back: the three
    // means routes are refused. A route with an account of its own is not in the table and passes,
    // as does a payment netted down to 0.
    if (net > tolerance) {
        // QT_TR_NOOP only marks the texts for translation; tr() translates them when the message
        // is shown, so the static table does not fix the language at first use.
        static const QMap<QString, const char*> missing{
            {NKPaymentMeans::pettyCashRoute(), QT_TR_NOOP("No se cargó el movimiento de caja correctamente.")},
            {NKPaymentMeans::checkRoute(), QT_TR_NOOP("No se cargó el cheque correctamente.")},
            {NKPaymentMeans::bankRoute(), QT_TR_NOOP("No se cargó el movimiento de banco correctamente.")}};
        if (missing.contains(means)) {
            emit addLogEntry(tr(missing.value(means)), WarningMessage);
            return false;
        }
    }
    return true;
}

QStringList FormPayment::enableDisablePreCommitBlocks(bool restore)
{
    if (restore)
        return {};
    // The debts settled and netted get back what the payment took of them.
    QStringList blocks{askLines(QStringLiteral("DisableColXMLBlock")).toString(),
                       askLines(QStringLiteral("DisablePayXMLBlock")).toString()};
    // The means record is undone together with the debts, so that the money comes back when they
    // open again. A payment without a linked record, such as a fully netted one, adds no block for
    // it.
    if (!xfcMovement->currentValue().simplified().isEmpty())
        blocks << _records.meansAnnulment(route());
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(entryForm);
    return blocks;
}
