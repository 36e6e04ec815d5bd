#include "FormEarlyPayment.h"

#include "NKBankingFields.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"
#include "NKPaymentMeans.h"
#include "NKShownRecord.h"
#include "TKDouble.h"

#include <QStackedWidget>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString bankMovementForm = QStringLiteral("FormBankMovement");
// The open advances of employees, which a receipt of goods accounts for.
const QString openAdvances = QStringLiteral("%1.codEmployee IS NOT NULL AND %1.fldIsPayed = 0 AND %1.sysEnabled = 1 "
                                            "AND %1.sysAuthorized = 1");

} // namespace

FormEarlyPayment::FormEarlyPayment()
    : _balance(*this)
    , _rates(*this)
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
    _meansArrived = false;
    _rates.create();
    // The rates of the advance's date are shown, never typed.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    _firstAdd = true;
    _generateEntry = true;
    // An advance links only the records its own save makes: its means
    // record, entry and receivable are none of them.
    for (DKForeignComponent* generated : {xfcMovement, xfcAccountEntry, xfcAccountsReceivable})
        generated->setGenerateRecord(false);
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    for (QLineEdit* field : {static_cast<QLineEdit*>(xrfDocumentNumber), xrfContract})
        connect(field, &QLineEdit::editingFinished, this, &FormEarlyPayment::dataChanged);
    connect(xftContext, &DKForeignTextField::editingFinished, this, &FormEarlyPayment::dataChanged);
    for (QComboBox* combo : std::initializer_list<QComboBox*>{xfcRoute, xfcBankDetail, xfcCurrency, xfcConcept})
        connect(combo, indexChanged, this, &FormEarlyPayment::dataChanged);
    connect(xbfBanking, &QCheckBox::toggled, this, &FormEarlyPayment::dataChanged);
    connect(xrfTotal, &QLineEdit::editingFinished, this, &FormEarlyPayment::changeBalance);
    connect(xfcBank, indexChanged, this, &FormEarlyPayment::bankChanged);
    if (NKComponentBaseEmbedded* rates = _rates.page(NKDocumentRates::Rate::Document))
        connect(rates, &NKComponentBaseEmbedded::customData, this, &FormEarlyPayment::exchangeRateChanged);
    connect(xftClient, &DKForeignTextField::editingFinished, this, &FormEarlyPayment::verifyPersonOrCompany);
    connect(xftEmployee, &DKForeignTextField::editingFinished, this, &FormEarlyPayment::verifyPersonOrCompany);
    if (NKComponentBase* accounts = component(NKBankBalance::accountsForm()))
        connect(accounts, &NKComponentBase::customData, this, &FormEarlyPayment::setCurrency);
    connect(xfcBankDetail, indexChanged, this, &FormEarlyPayment::setCurrency);
    for (QWidget* hidden : std::initializer_list<QWidget*>{xbfIsPayed, lblBalance, xrfBalance})
        hidden->hide();
}

void FormEarlyPayment::connectDate(bool connected)
{
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormEarlyPayment::getExchangeRate);
    if (connected)
        connect(xdfDate, &QDateEdit::dateChanged, this, &FormEarlyPayment::getExchangeRate);
}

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
    connectDate(false);
    _rates.prepareNew();
    connectDate(true);
    _rates.loadLast(QDate::currentDate());
    if (_firstAdd) {
        _firstAdd = false;
        if (NKComponentBase* movements = component(bankMovementForm)) {
            movements->activateInit();
            waitComponentInit(movements);
        }
    }
    xfcMovement->hide();
    lblMovement->hide();
    _dataChanged = false;
    _newRate = false;
    setPayFieldsEnabled(true);
    xfcRoute->setCurrentValue(NKPaymentMeans::pettyCashRoute());
    showBankFields(false);
    changeBalance();
    xtfDescription->setProperty("TxtValue", QString());
    xbfPrintAccountEntry->hide();
}

void FormEarlyPayment::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // The stored date asks no rates: the advance's own are shown.
    connectDate(false);
    showBankFields(false);
    NKComponentBase::editSetup(values, displayValues, modifiers);
    static const QMap<QString, int> meansColumns{{NKPaymentMeans::pettyCashRoute(), PettyCashMovementColumn},
                                                 {NKPaymentMeans::checkRoute(), CheckColumn},
                                                 {NKPaymentMeans::bankRoute(), BankMovementColumn}};
    const QString route = NKShownRecord::text(*this, RouteColumn).trimmed();
    if (meansColumns.contains(route)
        && NKPaymentMeans::point(*this, *xfcMovement, *lblMovement, route,
                                 NKShownRecord::text(*this, meansColumns.value(route)))) {
        xfcMovement->show();
        lblMovement->show();
    }
}

void FormEarlyPayment::editSetupConf()
{
    setPayFieldsEnabled(false);
    _rates.showStored(xftExchangeRate->currentValue());
    _dataChanged = false;
    xbfPrintAccountEntry->show();
}

void FormEarlyPayment::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    _dataChanged = true;
}

// ---- Live reactions ---------------------------------------------------------------------

void FormEarlyPayment::getExchangeRate(QDate date)
{
    _rates.loadLast(date);
    _dataChanged = true;
}

void FormEarlyPayment::exchangeRateChanged()
{
    _newRate = true;
    _dataChanged = true;
}

// The record check refuses an advance to both a company and an employee.
void FormEarlyPayment::verifyPersonOrCompany()
{
    _dataChanged = true;
}

QString FormEarlyPayment::route() const
{
    return xfcRoute->currentValue().trimmed();
}

void FormEarlyPayment::showBankFields(bool shown)
{
    for (QWidget* field : std::initializer_list<QWidget*>{lblBank, lblBankDetail, xfcBank, xfcBankDetail})
        field->setVisible(shown);
}

void FormEarlyPayment::dataChanged()
{
    _dataChanged = true;
    if (sender() == xfcRoute)
        showBankFields(NKPaymentMeans::throughBank(route()) && componentCurrentAction() == Adding);
}

void FormEarlyPayment::bankChanged()
{
    NKPaymentMeans::listBankAccounts(*this, xfcBank->currentValue());
    _dataChanged = true;
}

// An advance from a bank account is in the account's currency.
void FormEarlyPayment::setCurrency()
{
    if (componentCurrentAction() != Adding)
        return;
    const QString currency = NKPaymentMeans::accountCurrency(*this, xfcBankDetail->currentValue());
    if (!currency.isEmpty())
        xfcCurrency->setCurrentValue(currency);
}

// The balance of an advance is its total; an advance that reaches the
// banking threshold may be banked under a contract.
void FormEarlyPayment::changeBalance()
{
    _dataChanged = true;
    xrfBalance->setText(xrfTotal->text());
    xrfTotal->setStatus(NKDecimalText::value(xrfTotal->text()) > TKDouble(0.0));
    NKBankingFields::follow(
        *this, xrfTotal->text(), xfcCurrency->currentValue(),
        [this](const QString& from, const QString& to, const QString& amount) {
            return _rates.convert(NKDocumentRates::Rate::Document, from, to, amount);
        },
        lblContract, xrfContract, xbfBanking);
}

void FormEarlyPayment::foreignComponentsDataArrived(QString compName)
{
    static const QStringList meansForms{QStringLiteral("FormAccountsReceivable"), QStringLiteral("FormPettyCashMovement"),
                                        QStringLiteral("FormCheck"), bankMovementForm};
    if (meansForms.contains(compName))
        _meansArrived = true;
}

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
    if (foreignText == xftEmployee)
        processRequest(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"), QVariant());
    else if (foreignText == xftClient)
        processRequest(QStringLiteral("FormCompany"), QStringLiteral("SetAllFilter"), QVariant());
}

// ---- Requests ---------------------------------------------------------------------------

// The records of the form are the open advances of employees; a caller
// waiting for the form's records waits for these.
void FormEarlyPayment::browseOpen()
{
    browseRecordsXML(dbTable(), 0, true, true, openAdvances.arg(QStringLiteral("T0")), true, true, true, true,
                     QString());
    _dataReceived = false;
}

QVariant FormEarlyPayment::processRequestExec(const QString& request, const QVariant& argument)
{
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
        _generateEntry = argument.toBool();
    } else if (request == QLatin1String("SetAutomaticBrowse")) {
        _automaticBrowse = argument.toBool();
    } else if (request == QLatin1String("Currency")) {
        return xfcCurrency->currentValue();
    } else if (request == QLatin1String("SetDataChanged")) {
        _dataChanged = true;
    } else if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    } else if (request == QLatin1String("CurrentDate")) {
        return xdfDate->date().toString(dateFormat);
    } else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin")) {
        return payee().costCenter(*this);
    } else if (request == QLatin1String("SetDescription")) {
        xtfDescription->setProperty("TxtValue", argument.toString());
        xtfDescription->setPlainText(argument.toString());
    }
    return QVariant();
}

// ---- The checks before saving -----------------------------------------------------------

bool FormEarlyPayment::validateForm(QWidget** focusWidget)
{
    // The rate's key is judged once its look-up answered.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    return NKComponentBase::validateForm(focusWidget);
}

bool FormEarlyPayment::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    if (_generateEntry && !NKFormMessage::futureDateAccepted(title(), xdfDate->date()))
        return false;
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
    if (NKPaymentMeans::accountCurrency(*this, account) != xfcCurrency->currentValue()) {
        emit addLogEntry(currencyRefusal, WarningMessage);
        return false;
    }
    // An account the server does not know holds nothing.
    _balance.ask(account);
    if (NKDecimalText::value(xrfTotal->text()) > NKDecimalText::value(_balance.balance())) {
        emit addLogEntry(tr("No se tiene suficiente dinero en la cuenta"), WarningMessage);
        return false;
    }
    return true;
}

void FormEarlyPayment::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    _balance.takeAnswer(requestName, rows, status);
}
