/*
 * Handles the entry of air tickets on top of NKLedgerForm, which supplies the supplier look-up,
 * the month check and the record verification. A change of the gross or exempt amount runs
 * calculateNet(), which writes the net amount and the tax back into the form. The form that opened
 * the ticket steers it by requests: it sets flags, reads the amounts and shows the cancel button.
 * A click on that button is passed on as a signal.
 */
#include "FormTicket.h"

#include "NKAccountingDecimals.h"
#include "NKInvoiceLedger.h"
#include "NKTaxCaptions.h"
#include "TKDouble.h"


namespace {

const QString regionConfigForm = QStringLiteral("FormRegionConfig");

// The record model's column naming the form that generated the ticket.
constexpr int generatingFormColumn = 11;

} // namespace

FormTicket::FormTicket() = default;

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

void FormTicket::createUIPost()
{
    // Tells the base class which widgets and which model column its shared steps work on. The flag
    // has to be set before setParts() hands the parts over.
    Parts parts = namedParts(xftSupplier, xpkTicket, generatingFormColumn);
    parts.focusDateAfterLookUp = true;
    setParts(parts);
    _decimalDigits = NKAccountingDecimals::fallback;
    // While this is false the form may close without verification; the "SetVerifyOnClose" request
    // changes it.
    _verifyOnClose = false;
    pbtCancel->hide();
    // The casts give the list one element type. textChanged also fires when code sets the text, so
    // amounts filled in by another form are calculated like typed ones.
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
    // An unknown country leaves the caption as it was.
    if (NKTaxCaptions::known(country))
        lblNIT->setText(tr("%1:").arg(NKTaxCaptions::taxNumber(country)));
}

void FormTicket::addSetupConf()
{
    // Comes before calculateNet(), which formats its results with _decimalDigits.
    setUpDecimalDigits();
    calculateNet();
    xdfDate->setFocus();
    xdfDate->setEnabled(true);
    xftSupplier->setEnabled(true);
    xrfExempt->setEnabled(true);
    xrfGrossTotal->setEnabled(false);
    // Each set-up hides the button, so a caller that wants it has to send "ShowCancel" after the
    // set-up.
    pbtCancel->hide();
    showTaxNumberCaption();
}

void FormTicket::editSetupConf()
{
    setUpDecimalDigits();
    xdfDate->setEnabled(true);
    xftSupplier->setEnabled(true);
    xrfGrossTotal->setEnabled(false);
    // The exempt amount is open in a new ticket but locked in a stored one; the gross total is
    // locked in both.
    xrfExempt->setEnabled(false);
    showGeneratingForm();
    pbtCancel->hide();
    showTaxNumberCaption();
}

void FormTicket::calculateNet()
{
    const TKDouble gross = NKInvoiceLedger::amount(xrfGrossTotal->text());
    const TKDouble exempt = NKInvoiceLedger::amount(xrfExempt->text());
    const TKDouble zero(0.0);
    // The gross amount must be above zero, while an exempt amount of zero is valid.
    xrfGrossTotal->setStatus(gross > zero);
    xrfExempt->setStatus(exempt >= zero);
    // The rate is asked for on each calculation rather than kept in the form.
    const TKDouble rate = NKInvoiceLedger::vatPercent(*this);
    const NKInvoiceLedger::Amounts amounts = NKInvoiceLedger::onTop(gross, zero, exempt, rate);
    // The texts written here are what "NetAmount" and "VATAmount" answer, so callers get figures
    // already cut to _decimalDigits decimals.
    xrfNetTotal->setText(amounts.net.toQString(_decimalDigits));
    xrfTaxDebit->setText(amounts.tax.toQString(_decimalDigits));
}

void FormTicket::getSupplierInfo()
{
    lookUpCompany();
}

void FormTicket::preShowSearchPanel(DKForeignTextField* foreignText)
{
    offerSuppliers(foreignText);
}

void FormTicket::cancelClicked()
{
    // Only announces the click; what happens to the ticket is up to the listener.
    emit customData(QStringLiteral("CancelClickedTicket"));
}

bool FormTicket::validateFormRecord(QWidget**)
{
    // Tested first, so for a closed month the total is not looked at.
    if (!monthIsOpen())
        return false;
    // The same limit as in calculateNet(), which merely marks the field; here it stops the save. A
    // total of 0 is refused, 0.01 passes.
    if (NKInvoiceLedger::amount(xrfGrossTotal->text()) <= TKDouble(0.0)) {
        emit addLogEntry(tr("El total no puede ser menor o igual a cero"), WarningMessage);
        return false;
    }
    return true;
}

bool FormTicket::closeCondition()
{
    // recordVerified() is called only when verification was asked for.
    return !_verifyOnClose || recordVerified();
}

QVariant FormTicket::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyTicket");
    if (request == QLatin1String("FLDComponentKey"))
        return QStringLiteral("cosComponentKey");
    // Requests that set something fall through to the empty answer at the end, while those that
    // read return at once.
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
