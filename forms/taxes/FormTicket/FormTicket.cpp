#include "FormTicket.h"

#include "NKDecimalDigits.h"
#include "NKInvoiceLedger.h"
#include "NKLedgerRecord.h"
#include "TKDouble.h"

#include <QCloseEvent>

namespace {

const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
const QString companyForm = QStringLiteral("FormCompany");
const QString completeRole = QStringLiteral("Complete");

// The record model's column naming the form that generated the ticket.
constexpr int generatingFormColumn = 11;
// The function panel's annul button.
constexpr int disableButton = 11;

} // namespace

FormTicket::FormTicket() = default;

int FormTicket::componentType()
{
    return Transaction;
}

QIcon FormTicket::icon()
{
    return QIcon();
}

QString FormTicket::title()
{
    return tr("Boleto Aéreo");
}

QString FormTicket::componentName()
{
    return QStringLiteral("FormTicket");
}

QString FormTicket::dbTable()
{
    return QStringLiteral("txsTicket");
}

void FormTicket::uiSetup()
{
    setupUi(this);
}

bool FormTicket::addCondition()
{
    return false;
}

bool FormTicket::automaticBrowse() const
{
    return _automaticBrowse;
}

void FormTicket::activateInit()
{
    _automaticBrowse = true;
    NKComponentBase::activateInit();
}

bool FormTicket::validateForm(QWidget**)
{
    return NKComponentBase::validateForm(nullptr);
}

void FormTicket::createUIPost()
{
    _decimalDigits = NKDecimalDigits::Default;
    _verifyOnClose = false;
    xfcDummy->hide();
    pbtCancel->hide();
    for (QLineEdit* amount :
         {static_cast<QLineEdit*>(xrfGrossTotal), static_cast<QLineEdit*>(xrfExempt)})
        connect(amount, &QLineEdit::textChanged, this, &FormTicket::calculateNet);
    connect(xftSupplier, &DKForeignTextField::editingFinished, this,
            &FormTicket::getSupplierInfo);
    connect(pbtCancel, &QPushButton::clicked, this, &FormTicket::cancelClicked);
}

void FormTicket::showTaxNumberCaption()
{
    const QString country =
        processRequest(regionConfigForm, QStringLiteral("Country"), QVariant()).toString();
    if (country == QLatin1String("1"))
        lblNIT->setText(tr("NIT:"));
    else if (country == QLatin1String("176"))
        lblNIT->setText(tr("RUC:"));
}

void FormTicket::addSetup(const QVariant& values, const QVariant& fields,
                          const QList<int>& modifiers)
{
    NKComponentBase::addSetup(true);
    NKComponentBase::addSetup(values, fields, modifiers);
    calculateNet();
}

void FormTicket::addSetupConf()
{
    _decimalDigits = NKDecimalDigits::of(*this);
    calculateNet();
    xdfDate->setFocus();
    xdfDate->setEnabled(true);
    xftSupplier->setEnabled(true);
    xrfExempt->setEnabled(true);
    xrfGrossTotal->setEnabled(false);
    pbtCancel->hide();
    showTaxNumberCaption();
}

void FormTicket::editSetupConf()
{
    _decimalDigits = NKDecimalDigits::of(*this);
    xdfDate->setEnabled(true);
    xftSupplier->setEnabled(true);
    xrfGrossTotal->setEnabled(false);
    xrfExempt->setEnabled(false);
    setWidgetEnabled(disableButton, false);
    NKLedgerRecord::showGeneratingForm(*this, xfcParentComponent, generatingFormColumn);
    pbtCancel->hide();
    showTaxNumberCaption();
}

void FormTicket::calculateNet()
{
    const TKDouble gross = NKInvoiceLedger::amount(xrfGrossTotal->text());
    const TKDouble exempt = NKInvoiceLedger::amount(xrfExempt->text());
    const TKDouble zero(0.0);
    xrfGrossTotal->setStatus(gross > zero);
    xrfExempt->setStatus(exempt >= zero);
    const TKDouble rate = NKInvoiceLedger::amount(
        processRequest(taxesConfigForm, QStringLiteral("VATPercent"), QVariant()).toString());
    const NKInvoiceLedger::Amounts amounts = NKInvoiceLedger::onTop(gross, zero, exempt, rate);
    xrfNetTotal->setText(amounts.net.toQString(_decimalDigits));
    xrfTaxDebit->setText(amounts.tax.toQString(_decimalDigits));
}

void FormTicket::getSupplierInfo()
{
    const QString key = xftSupplier->currentValue();
    if (componentCurrentAction() != Adding || key.trimmed().isEmpty())
        return;
    searchRecordXML(key, true, completeRole, xfcDummy);
}

void FormTicket::setForeignKey(const QString& status, const QString& row,
                               const QString& senderWidget, const QString& key,
                               const QString& role, const QString& rowModifiers)
{
    if (role == completeRole && senderWidget != xfcParentComponent->objectName()) {
        NKLedgerRecord::fillCompany(row, xrfName, xrfNIT);
        return;
    }
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    xdfDate->setFocus();
}

void FormTicket::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (foreignText != xftSupplier)
        return;
    if (NKComponentBase* companies = requiredComponent(companyForm))
        companies->processRequestExec(QStringLiteral("SetSupplierFilter"), QVariant());
}

void FormTicket::cancelClicked()
{
    emit customData(QStringLiteral("CancelClickedTicket"));
}

bool FormTicket::validateFormRecord(QWidget**)
{
    if (!NKLedgerRecord::monthIsOpen(*this, xdfDate->date())) {
        xdfDate->setFocus();
        return false;
    }
    if (NKInvoiceLedger::amount(xrfGrossTotal->text()) <= TKDouble(0.0)) {
        emit addLogEntry(tr("El total no puede ser menor o igual a cero"), WarningMessage);
        return false;
    }
    return true;
}

void FormTicket::acceptFormPreCommit()
{
    xfcDummy->setGenerateRecord(false);
}

void FormTicket::acceptFormPost()
{
    if (componentCurrentAction() != Editing)
        return;
    NKLedgerRecord::editAgain(*this, xpkTicket->text());
}

bool FormTicket::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    if (restore)
        return false;
    if (fromOtherComponent)
        return true;
    emit addLogEntry(NKLedgerRecord::generatedElsewhereText(), WarningMessage);
    return false;
}

QStringList FormTicket::enableDisablePreCommitBlocks(bool)
{
    return QStringList();
}

void FormTicket::closeEvent(QCloseEvent* event)
{
    if (_verifyOnClose) {
        acceptFormXML();
        if (!currentValidationStatus()) {
            event->ignore();
            return;
        }
    }
    NKComponentBase::closeEvent(event);
}

QVariant FormTicket::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyTicket");
    if (request == QLatin1String("FLDComponentKey"))
        return QStringLiteral("cosComponentKey");
    if (request == QLatin1String("SetVerifyOnClose"))
        _verifyOnClose = argument.toBool();
    else if (request == QLatin1String("SetAutomaticBrowse"))
        _automaticBrowse = argument.toBool();
    else if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    else if (request == QLatin1String("LoadSupplierData"))
        xftSupplier->prepareForeignValidation();
    else if (request == QLatin1String("NetAmount"))
        return xrfNetTotal->text();
    else if (request == QLatin1String("VATAmount"))
        return xrfTaxDebit->text();
    else if (request == QLatin1String("ShowCancel"))
        pbtCancel->show();
    return QVariant();
}
