#include "FormAccountsPayable.h"

#include "NKAccountingDecimals.h"
#include "NKBankingFields.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentWait.h"
#include "NKDecimalText.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"
#include "NKItemRoles.h"
#include "NKRecordRights.h"
#include "NKValidatorCreator.h"
#include "TKDouble.h"

#include <QDataWidgetMapper>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString rateForm = QStringLiteral("FormExchangeRateDetail");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString found = QStringLiteral("1");
const QString noAdjustment = QStringLiteral("0.00");
// The command bar's Accept button.
constexpr int acceptButton = 7;
// A payable of no production period.
const QDate noProductionPeriod(2000, 1, 1);

} // namespace

int FormAccountsPayable::componentType()
{
    return Transaction;
}

QIcon FormAccountsPayable::icon()
{
    return QIcon();
}

QString FormAccountsPayable::title()
{
    return tr("Cuenta X Pagar");
}

// Other forms find the payable by this name: it is not translated.
QString FormAccountsPayable::componentName()
{
    return QStringLiteral("FormAccountsPayable");
}

QString FormAccountsPayable::dbTable()
{
    return QStringLiteral("payAccountsPayable");
}

void FormAccountsPayable::uiSetup()
{
    setupUi(this);
}

bool FormAccountsPayable::automaticBrowse() const
{
    return _automaticBrowse;
}

// A stored payable changes only by posting its later documents.
bool FormAccountsPayable::editCondition()
{
    return false;
}

void FormAccountsPayable::activateInit()
{
    _automaticBrowse = true;
    NKComponentBase::activateInit();
}

// ---- Amounts ------------------------------------------------------------------------------

QString FormAccountsPayable::amountText(const TKDouble& amount) const
{
    return amount.toQString(_decimalDigits);
}

TKDouble FormAccountsPayable::adjustment() const
{
    const QString typed = ledAdjustment->text().simplified();
    return NKDecimalText::value(typed.isEmpty() ? noAdjustment : typed);
}

bool FormAccountsPayable::totalIsPositive() const
{
    return NKDecimalText::value(xrfTotal->text()) > TKDouble(0.0);
}

void FormAccountsPayable::setTotal(const QString& gross)
{
    if (!_calcTotal)
        return;
    _dataChanged = true;
    const TKDouble total = NKDecimalText::value(gross) - NKDecimalText::value(ledRetentions->text()) + adjustment();
    if (_currentAction == Adding)
        xrfTotal->setText(amountText(total));
}

void FormAccountsPayable::setRetentions(const QString& retentions)
{
    if (!_calcTotal)
        return;
    const TKDouble previous = NKDecimalText::value(ledRetentions->text());
    ledRetentions->setText(retentions);
    const TKDouble total = NKDecimalText::value(xrfTotal->text()) + previous - NKDecimalText::value(retentions)
        + adjustment() - NKDecimalText::value(_previousAdjustment);
    if (_currentAction == Adding)
        xrfTotal->setText(amountText(total));
    _dataChanged = true;
}

// ---- Building the screen and the set-ups --------------------------------------------------

void FormAccountsPayable::createUIPost()
{
    if (NKComponentBase* rates = component(rateForm))
        _rateSubForm = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
    // The rates of the payable's date are shown, not typed.
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    _generateAccounting = true;
    _calcTotal = true;
    _verifyOnClose = false;
    ledAdjustment->setValidator(
        NKValidatorCreator::createValidator(ledAdjustment, QStringLiteral("DECIMAL"), QString(), QString()));
    _previousAdjustment = QStringLiteral("0");
    connect(xrfDocumentNumber, &QLineEdit::editingFinished, this, &FormAccountsPayable::dataChanged);
    connect(xftConcept, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormAccountsPayable::dataChanged);
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(xrfTotal, &QLineEdit::textChanged, this, &FormAccountsPayable::verifyTotal);
    connect(ledAdjustment, &QLineEdit::editingFinished, this, &FormAccountsPayable::calculateTotal);
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsPayable::verifyPaymentDate);
    connect(xdfPaymentDate, &QDateEdit::dateChanged, this, &FormAccountsPayable::verifyPaymentDate);
    xfcParentComponent->setEnabled(true);
}

bool FormAccountsPayable::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

void FormAccountsPayable::reconnectCreditors()
{
    for (DKForeignTextField* creditor : {xftSupplier, xftEmployee}) {
        disconnect(creditor, SIGNAL(editingFinished()), this, SLOT(verifyClientOrEmployee()));
        connect(creditor, SIGNAL(editingFinished()), this, SLOT(verifyClientOrEmployee()));
    }
}

void FormAccountsPayable::addSetupConf()
{
    xbfGrossingUp->show();
    xbfGrossingUp->setChecked(false);
    if (_rateSubForm) {
        _rateSubForm->addSetup();
        _rateSubForm->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                         QDate::currentDate().toString(dateFormat));
    }
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsPayable::getExchangeRate);
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsPayable::getExchangeRate);
    _dataChanged = true;
    reconnectCreditors();
    for (QWidget* widget : QList<QWidget*>{xdfDate, xrfDocumentNumber, xftConcept, xfcCurrency, xftSupplier,
                                           xftEmployee, xftContext, xftProductionProjection})
        widget->setEnabled(true);
    xfcAccountEntry->setEnabled(false);
    lblAdjustment->show();
    ledAdjustment->show();
    ledAdjustment->setText(noAdjustment);
    if (_currentAction != Editing)
        xrfTotal->setStatus(totalIsPositive());
    processRequestExec(QStringLiteral("SetMainFrameEnabled"), true);
    _decimalDigits = NKAccountingDecimals::of(*this);
    xtfDescription->setProperty("TxtValue", QString());
    ledRetentions->setText(QStringLiteral("0"));
    _grossingUpOffered = true;
    // Hidden, the payable is not banked and names no contract.
    NKBankingFields::setShown(lblContract, xrfContract, xbfBanking, false);
    xbfPrintAccountEntry->hide();
    xbfBanking->setEnabled(true);
    xrfContract->setEnabled(true);
    xdfProductionPeriod->setDate(noProductionPeriod);
}

void FormAccountsPayable::editSetup(const QVariant& values, const QVariant& displayValues,
                                    const QList<int>& modifiers)
{
    // A stored payable keeps the exchange rate it was saved with.
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormAccountsPayable::getExchangeRate);
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormAccountsPayable::editSetupConf()
{
    xbfGrossingUp->hide();
    if (_rateSubForm) {
        _rateSubForm->addSetup();
        _rateSubForm->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    reconnectCreditors();
    for (QWidget* widget : QList<QWidget*>{xrfDocumentNumber, xdfDate, xftConcept, xfcCurrency, xftSupplier,
                                           xftEmployee, xftProductionProjection})
        widget->setEnabled(false);
    xfcAccountEntry->setEnabled(true);
    _dataChanged = true;
    _decimalDigits = NKAccountingDecimals::of(*this);
    ledRetentions->setText(QStringLiteral("0"));
    _previousAdjustment = QStringLiteral("0");
    ledAdjustment->setText(QStringLiteral("0"));
    lblAdjustment->hide();
    ledAdjustment->hide();
    // The generating form's record is opened, never annulled, from here.
    const int originColumn = headerFieldsMap(QStringLiteral("fldParentComponent"));
    const QStandardItem* origin = originColumn > 0 ? _objectModel->item(0, originColumn) : nullptr;
    xfcParentComponent->setForeignComponentName(origin ? origin->text() : QString());
    xfcParentComponent->setProperty("Disable", QStringLiteral("0"));
    _grossingUpOffered = false;
    for (QWidget* widget : QList<QWidget*>{lblContract, xbfBanking, xrfContract, xbfPrintAccountEntry})
        widget->show();
    xbfBanking->setEnabled(false);
    xrfContract->setEnabled(false);
}

// ---- Slots --------------------------------------------------------------------------------

void FormAccountsPayable::calculateTotal()
{
    const TKDouble gross = NKDecimalText::value(xrfTotal->text()) - NKDecimalText::value(_previousAdjustment)
        + NKDecimalText::value(ledRetentions->text());
    setTotal(amountText(gross));
    _previousAdjustment = ledAdjustment->text();
}

void FormAccountsPayable::verifyTotal()
{
    if (_currentAction == Editing)
        return;
    _dataChanged = true;
    xrfTotal->setStatus(totalIsPositive());
}

void FormAccountsPayable::verifyClientOrEmployee()
{
    if (_currentAction == Editing)
        return;
    _dataChanged = true;
    reconnectCreditors();
}

void FormAccountsPayable::verifyPaymentDate()
{
    if (xdfDate->date() > xdfPaymentDate->date())
        xdfPaymentDate->setDate(xdfDate->date());
}

void FormAccountsPayable::getExchangeRate(QDate date)
{
    _dataChanged = true;
    if (_rateSubForm)
        _rateSubForm->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
}

void FormAccountsPayable::dataChanged()
{
    _dataChanged = true;
}

void FormAccountsPayable::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (foreignText == xftEmployee)
        askComponent(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"));
    else if (foreignText == xftSupplier)
        askComponent(QStringLiteral("FormCompany"), QStringLiteral("SetAllFilter"));
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- Key lookups --------------------------------------------------------------------------

// The projection's whole record is asked for: its period bounds the date.
void FormAccountsPayable::searchRecordXML(const QString& key, bool sendToServer, const QString& role,
                                          DKForeignComponent* foreignComp)
{
    if (sender() && sender()->objectName() == xftProductionProjection->objectName()) {
        searchCellRecord(xftProductionProjection->foreignComponentName(), xftProductionProjection->objectName(),
                         key, QStringLiteral("Complete"), sendToServer);
        return;
    }
    NKComponentBase::searchRecordXML(key, sendToServer, role, foreignComp);
}

void FormAccountsPayable::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                        const QString& key, const QString& role, const QString& rowModifiers)
{
    _dataChanged = true;
    if (senderWidget == xftProductionProjection->objectName()) {
        takeProjection(status, row);
        return;
    }
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
}

void FormAccountsPayable::takeProjection(const QString& status, const QString& row)
{
    if (status != found) {
        xftProductionProjection->setStatus(DKForeignTextField::Invalid);
        xftProductionProjection->setLabel(DKForeignTextField::notFoundText());
        return;
    }
    const QStringList record = row.split(QLatin1Char('|'));
    _projectionStart = QDate::fromString(record.value(2), dateFormat);
    _projectionEnd = QDate::fromString(record.value(3), dateFormat);
    xftProductionProjection->setStatus(DKForeignTextField::Valid);
    xftProductionProjection->setLabel(record.value(0) + QStringLiteral(" - ") + record.value(1));
}

// ---- Requests -----------------------------------------------------------------------------

const QList<QPair<QString, QString>>& FormAccountsPayable::columnNames()
{
    static const QList<QPair<QString, QString>> names{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyAccountsPayable")},
        {QStringLiteral("FLDDocumentNumber"), QStringLiteral("fldDocumentNumber")},
        {QStringLiteral("FLDDate"), QStringLiteral("fldDate")},
        {QStringLiteral("FLDCurrency"), QStringLiteral("codCurrency")},
        {QStringLiteral("FLDBalance"), QStringLiteral("fldBalance")},
        {QStringLiteral("FLDSupplier"), QStringLiteral("codSupplier")},
        {QStringLiteral("FLDEmployee"), QStringLiteral("codEmployee")},
        {QStringLiteral("FLDConcept"), QStringLiteral("codConcept")},
        {QStringLiteral("FLDIsPayed"), QStringLiteral("fldIsPayed")},
        {QStringLiteral("FLDExchangeRate"), QStringLiteral("codExchangeRate")},
        {QStringLiteral("FLDTotal"), QStringLiteral("fldTotal")},
        {QStringLiteral("FLDAccountEntry"), QStringLiteral("codAccountEntry")},
        {QStringLiteral("FLDProductionProjection"), QStringLiteral("codProductionProjection")},
        {QStringLiteral("FLDDescription"), QStringLiteral("txtDescription")}};
    return names;
}

QVariant FormAccountsPayable::processRequestExec(const QString& request, const QVariant& argument)
{
    for (const auto& name : columnNames()) {
        if (name.first == request)
            return name.second;
    }
    if (request == QLatin1String("Banking"))
        return xbfBanking->isChecked();
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("Currency"))
        return xfcCurrency->currentValue();
    if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    if (request == QLatin1String("CurrentConcept"))
        return xftConcept->currentValue();
    if (request == QLatin1String("Destiny") || request == QLatin1String("Origin"))
        return creditorCostCenter();
    if (request == QLatin1String("ConvertCurrency"))
        return convert(argument.toStringList());
    const QVariant set = setRequest(request, argument);
    return set.isValid() ? set : widgetRequest(request, argument);
}

// The requests that set the payable's state; an empty answer each.
QVariant FormAccountsPayable::setRequest(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("ShowBanking"))
        showBanking(argument.toBool());
    else if (request == QLatin1String("SetRetentions"))
        setRetentions(argument.toString());
    else if (request == QLatin1String("EnableEdit"))
        enableEdit();
    else if (request == QLatin1String("GenerateAccount"))
        _generateAccounting = argument.toBool();
    else if (request == QLatin1String("SetAutomaticBrowse"))
        _automaticBrowse = argument.toBool();
    else if (request == QLatin1String("SetDataChanged"))
        _dataChanged = true;
    else if (request == QLatin1String("SetExchangeRateKey"))
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    else if (request == QLatin1String("CalcTotal"))
        _calcTotal = argument.toBool();
    else if (request == QLatin1String("SetVerifyOnClose"))
        _verifyOnClose = argument.toBool();
    else if (request == QLatin1String("SetTotal"))
        setTotal(argument.toString());
    return QVariant();
}

// The requests that change what the payable's widgets show.
QVariant FormAccountsPayable::widgetRequest(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("SetMainFrameEnabled")) {
        frmMain->setEnabled(argument.toBool());
    } else if (request == QLatin1String("EnableCurrency")) {
        xfcCurrency->setEnabled(argument.toBool());
    } else if (request == QLatin1String("PutLabels")) {
        xftSupplier->setLabel(argument.toList().value(0).toString());
    } else if (request == QLatin1String("DisableWidgets")) {
        for (QWidget* widget : QList<QWidget*>{xdfDate, xfcAccountEntry, xftConcept, xfcCurrency, xftSupplier,
                                               xftEmployee})
            widget->setEnabled(false);
    } else if (request == QLatin1String("SetDescription")) {
        xtfDescription->setProperty("TxtValue", argument.toString());
        xtfDescription->setPlainText(argument.toString());
    }
    return QVariant();
}

void FormAccountsPayable::showBanking(bool shown)
{
    if (!_automaticBrowse || _currentAction != Adding)
        return;
    NKBankingFields::setShown(lblContract, xrfContract, xbfBanking, shown);
    xbfBanking->setChecked(shown);
}

// A stored payable takes Accept again for posting a later document, when it
// is not annulled and the user may accept an edit.
void FormAccountsPayable::enableEdit()
{
    const QStandardItem* modifiers = _objectModel->verticalHeaderItem(0);
    const bool enabled = modifiers && modifiers->data(NKItemRoles::VerticalModifierRole).toBool();
    if (enabled && NKRecordRights(*this).mayAcceptEdit())
        setWidgetEnabled(acceptButton, true);
}

QVariant FormAccountsPayable::convert(const QStringList& fromToAmount) const
{
    if (fromToAmount.size() < 3)
        return QVariant();
    if (_rateSubForm)
        return _rateSubForm->processRequestExec(QStringLiteral("ConvertCurrency"), QVariant(fromToAmount.mid(0, 3)));
    // Without the exchange-rate page only an amount that stays in its
    // currency can be answered.
    return fromToAmount.at(0) == fromToAmount.at(1) ? QVariant(fromToAmount.at(2)) : QVariant();
}

QVariant FormAccountsPayable::creditorCostCenter()
{
    const bool employee = !xftEmployee->currentValue().isEmpty();
    if (!employee && xftSupplier->currentValue().isEmpty())
        return QVariant();
    NKComponentBase* creditors = requiredComponent(employee ? QStringLiteral("FormPerson") : QStringLiteral("FormCompany"));
    if (!creditors)
        return QVariant();
    const QString key = employee ? xftEmployee->currentValue() : xftSupplier->currentValue();
    return creditors->processRequestExec(QStringLiteral("CityCostCenter"), key).toString();
}

// ---- Checks before saving -----------------------------------------------------------------

bool FormAccountsPayable::validateForm(QWidget** focusWidget)
{
    // The exchange rate of the payable's date may still be looked up; a wait
    // given up (the link dropped, the window closed) saves nothing.
    if (!NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; }))
        return false;
    return NKComponentBase::validateForm(focusWidget);
}

bool FormAccountsPayable::closeCondition()
{
    return !_verifyOnClose || recordVerified();
}

bool FormAccountsPayable::refuse(QWidget* focus, const QString& text)
{
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    emit addLogEntry(text, WarningMessage);
    return false;
}

bool FormAccountsPayable::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    const QDate date = xdfDate->date();
    if (!NKFiscalMonth::isOpen(*this, date, xdfDate, NKFiscalMonth::WithoutMonths::Closed))
        return false;
    if (_generateAccounting && !NKFormMessage::futureDateAccepted(title(), date))
        return false;
    if (_currentAction == Adding && !xftProductionProjection->currentValue().isEmpty()
        && (date < _projectionStart || date > _projectionEnd))
        return refuse(xdfDate, tr("Fecha debe estar en el rango de la fecha de la projeccion: '%1' - '%2'")
                                   .arg(_projectionStart.toString(dateFormat), _projectionEnd.toString(dateFormat)));
    if (xftConcept->currentValue().isEmpty())
        return refuse(nullptr, tr("Es necesario crear por lo menos un concepto de cuenta por pagar"));
    if (xftSupplier->currentValue().isEmpty() == xftEmployee->currentValue().isEmpty())
        return refuse(xftSupplier,
                      tr("Se debe escoger o un proveedor o un empleado para asignar la cuenta x cobrar"));
    return true;
}
