#include "FormPayment.h"

#include "NKAccountingDecimals.h"
#include "NKBankBalance.h"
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

const QString linesForm = QStringLiteral("FormPaymentDetail");
const QString accountingConfigForm = QStringLiteral("FormAccountingConfig");
const QString pettyCashMovementForm = QStringLiteral("FormPettyCashMovement");
const QString bankMovementForm = QStringLiteral("FormBankMovement");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// Routes above this one have an account of their own and no means record.
constexpr int lastMeansRoute = 100;

} // namespace

FormPayment::FormPayment()
    : _rates(*this)
    , _balance(*this)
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
    _meansArrived = false;
    _decimals = NKAccountingDecimals::fallback;
    _rates.create();
    _firstAdd = true;
    _generateEntry = true;
    // A payment links only the records its own save makes: its means record
    // and its entry are none of them.
    xfcMovement->setGenerateRecord(false);
    xfcAccountEntry->setGenerateRecord(false);
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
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
    if (NKComponentBase* accounts = component(NKBankBalance::accountsForm()))
        connect(accounts, &NKComponentBase::customData, this, &FormPayment::setCurrency);
    connect(xfcBankDetail, indexChanged, this, &FormPayment::setCurrency);
}

void FormPayment::connectDate(bool connected)
{
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormPayment::getExchangeRate);
    if (connected)
        connect(xdfDate, &QDateEdit::dateChanged, this, &FormPayment::getExchangeRate);
}

// ---- Set-ups ----------------------------------------------------------------------------

void FormPayment::addSetupConf()
{
    _decimals = NKAccountingDecimals::of(*this);
    connectDate(false);
    _rates.prepareNew();
    connectDate(true);
    getExchangeRate(QDate::currentDate());
    _dataChanged = false;
    _newRate = false;
    for (QWidget* field : std::initializer_list<QWidget*>{xdfDate, xftClient, xftEmployee, xfcCurrency, xfcRoute})
        field->setEnabled(true);
    if (_stackedWidget)
        _stackedWidget->setEnabled(true);
    xfcAccountEntry->setEnabled(false);
    showMeans(QString());
    xfcRoute->setCurrentValue(NKPaymentMeans::pettyCashRoute());
    showBankFields(false);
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
    showMeans(NKShownRecord::text(*this, RouteColumn).trimmed());
}

// The means button of a stored payment opens its means record; a route
// with an account of its own has none.
void FormPayment::showMeans(const QString& route)
{
    static const QMap<QString, int> meansColumns{{NKPaymentMeans::pettyCashRoute(), PettyCashMovementColumn},
                                                 {NKPaymentMeans::checkRoute(), CheckColumn},
                                                 {NKPaymentMeans::bankRoute(), BankMovementColumn}};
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
    xftType->setNull(true);
    xbfPrintAccountEntry->show();
    _dataChanged = false;
}

void FormPayment::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    const auto reselect = [this](DKForeignComboField* combo, int column) {
        if (!NKShownRecord::has(*this, column))
            return;
        const QString key = NKShownRecord::text(*this, column).simplified();
        if (!key.isEmpty())
            combo->setCurrentValue(key);
        _dataChanged = true;
    };
    if (foreignComponentName == QLatin1String("FormPaymentRoute"))
        reselect(xfcRoute, RouteColumn);
    else if (foreignComponentName == QLatin1String("FormCurrency"))
        reselect(xfcCurrency, CurrencyColumn);
}

// ---- The payee and his debts ------------------------------------------------------------

QVariant FormPayment::askLines(const QString& request, const QVariant& argument)
{
    NKComponentBase* lines = component(linesForm);
    return lines ? lines->processRequestExec(request, argument) : QVariant();
}

// The receivables first: the payables' totals judge them.
void FormPayment::loadDebts(const QStringList& payer)
{
    askLines(QStringLiteral("SetAccountsReceivable"), payer);
    askLines(QStringLiteral("SetAccountsPayable"), payer);
}

void FormPayment::clearDebts()
{
    askLines(QStringLiteral("ClearAccountsReceivable"));
    askLines(QStringLiteral("ClearAccountsPayable"));
}

// A payment has a company or an employee, not both: the one typed last
// stays.
void FormPayment::verifyPersonOrCompany()
{
    _dataChanged = true;
    if (componentCurrentAction() == Editing)
        return;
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
    if (status.toInt() != 0)
        loadDebts(payee().typed());
    else
        clearDebts();
}

// A payee the field refuses before the server is asked has no debts
// either.
void FormPayment::searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                                  DKForeignComponent* foreignComp)
{
    NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
    auto* field = qobject_cast<DKForeignTextField*>(sender());
    if (role == QLatin1String("Label") && componentCurrentAction() == Adding && (field == xftClient || field == xftEmployee)
        && field->status() == DKForeignTextField::Invalid)
        clearDebts();
}

void FormPayment::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (foreignText == xftEmployee)
        processRequest(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"), QVariant());
}

// ---- Live reactions ---------------------------------------------------------------------

void FormPayment::getExchangeRate(QDate date)
{
    _rates.loadLast(date);
    // The debts are valued at the new date's rates.
    if (!payee().typed().value(1).isEmpty())
        loadDebts(payee().typed());
    _dataChanged = true;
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
    _dataChanged = true;
    if (sender() == xfcRoute)
        showBankFields(paysThroughBank() && componentCurrentAction() == Adding);
}

void FormPayment::bankChanged()
{
    NKPaymentMeans::listBankAccounts(*this, xfcBank->currentValue());
    _dataChanged = true;
}

// A payment from a bank account is in the account's currency.
void FormPayment::setCurrency()
{
    if (componentCurrentAction() != Adding)
        return;
    const QString currency = NKPaymentMeans::accountCurrency(*this, xfcBankDetail->currentValue());
    if (!currency.isEmpty())
        xfcCurrency->setCurrentValue(currency);
}

void FormPayment::exchangeRateChanged()
{
    _newRate = true;
    _dataChanged = true;
    askLines(QStringLiteral("RecalculateERDif"));
}

void FormPayment::recalculateERDif()
{
    _dataChanged = true;
    askLines(QStringLiteral("RecalculateERDif"));
}

void FormPayment::foreignComponentsDataArrived(QString compName)
{
    static const QStringList meansForms{QStringLiteral("FormAccountsReceivable"), pettyCashMovementForm,
                                        QStringLiteral("FormCheck"), bankMovementForm};
    if (meansForms.contains(compName))
        _meansArrived = true;
}

void FormPayment::enablePost(bool annul)
{
    if (xfcMovement->currentValue().trimmed().isEmpty())
        return;
    // A check is annulled with the payment's other records.
    const NKPaymentMeans::Means* means = NKPaymentMeans::ofRoute(route());
    NKComponentBase* form = means && route() != NKPaymentMeans::checkRoute() ? component(means->form) : nullptr;
    if (form)
        form->enablePost(annul);
}

// A payable to be banked is paid only by check or bank transfer, under a
// kind of banked operation.
void FormPayment::enableBanking(bool enabled)
{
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
    const QStringList currencyAndAmount = argument.toStringList();
    return _rates.convert(rate, currencyAndAmount.value(0), target, currencyAndAmount.value(1));
}

QVariant FormPayment::processRequestExec(const QString& request, const QVariant& argument)
{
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
        _generateEntry = argument.toBool();
    } else if (request == QLatin1String("SetAutomaticBrowse")) {
        _automaticBrowse = argument.toBool();
    } else if (request == QLatin1String("Currency")) {
        return xfcCurrency->currentValue();
    } else if (request == QLatin1String("ConvertCurrency")) {
        return convert(NKDocumentRates::Rate::Official, argument, accountingCurrency());
    } else if (request == QLatin1String("ConvertAcrToPaymentCurrent")) {
        return convert(NKDocumentRates::Rate::Document, argument, xfcCurrency->currentValue());
    } else if (request == QLatin1String("ConvertAcrToPaymentOfficial")) {
        return convert(NKDocumentRates::Rate::Official, argument, xfcCurrency->currentValue());
    } else if (request == QLatin1String("SetDataChanged")) {
        _dataChanged = true;
    } else if (request == QLatin1String("EnableBanking")) {
        enableBanking(argument.toBool());
    } else if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    } else if (request == QLatin1String("CurrentDate")) {
        return xdfDate->date().toString(dateFormat);
    } else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin")) {
        return payee().costCenter(*this);
    }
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
    const TKDouble paid = NKDecimalText::value(askLines(QStringLiteral("CurrentPayTotal")).toString());
    const TKDouble netted = NKDecimalText::value(askLines(QStringLiteral("CurrentColTotal")).toString());
    _netAmount = (paid - netted).toQString(_decimals);
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    if (_generateEntry && !NKFormMessage::futureDateAccepted(title(), xdfDate->date()))
        return false;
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
    return !paysThroughBank() || bankAccountCovers();
}

// The account paid from is in the payment's currency and holds what the
// payment takes out of it.
bool FormPayment::bankAccountCovers()
{
    if (!requiredComponent(NKBankBalance::accountsForm()) || !requiredComponent(bankMovementForm))
        return false;
    const QString account = xfcBankDetail->currentValue().trimmed();
    if (NKPaymentMeans::accountCurrency(*this, account) != xfcCurrency->currentValue()) {
        xfcBankDetail->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("Se debe escoger una cuenta de banco con la misma moneda del pago"), WarningMessage);
        return false;
    }
    // Without an answer the balance counts as 0: the user was told why.
    _balance.ask(account);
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
    _balance.takeAnswer(requestName, rows, status);
}
