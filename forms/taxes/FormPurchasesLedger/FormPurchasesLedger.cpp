/*
 * Records purchase invoices for the tax ledger, from entry to the closing of the window.
 * createUIPost wires the amount fields to calculateNet, which derives net and tax while a record
 * is added, or hands over to computeInverse when the total must follow from the net. Other forms
 * steer it through processRequestExec: their requests set the modes, limits and known invoices
 * that validateFormRecord and mayClose later test. addSetupConf clears the date limit, control
 * period and payable mode, so a caller has to send those after it.
 */
#include "FormPurchasesLedger.h"

#include "NKAccountingDecimals.h"
#include "NKControlCodeValidator.h"
#include "NKInvoiceLedger.h"
#include "NKSqlLiteral.h"
#include "TKDouble.h"

#include <QDataWidgetMapper>
#include <QMessageBox>

namespace {

const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString noPayableDate = QStringLiteral("1900-01-01");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString periodFormat = QStringLiteral("yyyy-MM");

// The record model's column naming the form that generated the invoice.
constexpr int generatingFormColumn = 20;

} // namespace

FormPurchasesLedger::FormPurchasesLedger() = default;

QString FormPurchasesLedger::title()
{
    return tr("Libro de Compras");
}

QString FormPurchasesLedger::componentName()
{
    return QStringLiteral("FormPurchasesLedger");
}

QString FormPurchasesLedger::dbTable()
{
    return QStringLiteral("txsPurchasesLedger");
}

void FormPurchasesLedger::uiSetup()
{
    setupUi(this);
}

void FormPurchasesLedger::createUIPost()
{
    Parts parts = namedParts(xftSupplier, xpkPurchasesLedger, generatingFormColumn);
    parts.focusDateAfterLookUp = true;
    setParts(parts);
    _decimalDigits = NKAccountingDecimals::fallback;
    _payableDate = noPayableDate;
    _verifyOnClose = false;
    _inverseMode = false;
    pbtCancel->hide();
    // The code is typed with or without its dashes, in either case.
    xrfControlCode->setCustomValidator(new NKControlCodeValidator(xrfControlCode));
    connect(xrfControlCode, &QLineEdit::textChanged, this, &FormPurchasesLedger::changeCCToUpper);
    for (QLineEdit* amount : {static_cast<QLineEdit*>(xrfGrossTotal),
                              static_cast<QLineEdit*>(xrfICE), static_cast<QLineEdit*>(xrfExempt),
                              static_cast<QLineEdit*>(xrfNetTotalAlternative)})
        connect(amount, &QLineEdit::textChanged, this, &FormPurchasesLedger::calculateNet);
    connect(xftSupplier, &DKForeignTextField::editingFinished, this,
            &FormPurchasesLedger::getSupplierInfo);
    connect(pbtCancel, &QPushButton::clicked, this, &FormPurchasesLedger::cancelClicked);
    connect(leQR, &QLineEdit::editingFinished, this, &FormPurchasesLedger::fillWithQR);
}

QString FormPurchasesLedger::country()
{
    return processRequest(regionConfigForm, QStringLiteral("Country"), QVariant()).toString();
}

// Prepares a new invoice. The decimal digits come before calculateNet, which formats its results
// with them. The total starts locked, and a locked total must be above zero to pass
// validateFormRecord; a caller that wants it typed sends "EnableGrossTotal".
void FormPurchasesLedger::addSetupConf()
{
    leQR->clear();
    leQR->setEnabled(true);
    setUpDecimalDigits();
    // The mode is dropped but _payableDate is kept, so the period of the last accepted invoice
    // still binds the next one once the caller sends "SetForCxP" with true again.
    _payableMode = false;
    _controlPeriod.clear();
    calculateNet();
    xdfDate->setFocus();
    xdfDate->setEnabled(true);
    for (QWidget* field : std::initializer_list<QWidget*>{xftSupplier, xrfExempt,
                                                          xrfNetTotalAlternative})
        field->setEnabled(true);
    xrfGrossTotal->setEnabled(false);
    pbtCancel->hide();
    _dateLowerLimit.clear();
    const QString code = country();
    applyCountryLayout(code);
    if (code == QLatin1String("1"))
        xrfICE->setEnabled(true);
    else if (code == QLatin1String("176")) {
        xrfICE->setEnabled(false);
        xrfControlCode->setEnabled(false);
    }
}

void FormPurchasesLedger::editSetupConf()
{
    setUpDecimalDigits();
    applyCountryLayout(country());
    xdfDate->setEnabled(true);
    xrfControlCode->setEnabled(true);
    // calculateNet does nothing outside adding, so an amount changed here would leave the stored
    // net and tax behind; the amounts and the supplier are therefore locked.
    for (QWidget* field : std::initializer_list<QWidget*>{xftSupplier, xrfGrossTotal, xrfICE,
                                                          xrfExempt, xrfNetTotalAlternative})
        field->setEnabled(false);
    showGeneratingForm();
    pbtCancel->hide();
    _dateLowerLimit.clear();
    leQR->clear();
    leQR->setEnabled(false);
    changeCCToUpper();
}

// Shows the fields and captions of the two countries it knows, "1" for Bolivia and "176" for
// Paraguay; with another code the layout stays as it was. For Paraguay the main fields become the
// 10% ones and the alternative fields appear for the second rate.
void FormPurchasesLedger::applyCountryLayout(const QString& country)
{
    const bool bolivia = country == QLatin1String("1");
    const bool paraguay = country == QLatin1String("176");
    if (!bolivia && !paraguay)
        return;
    if (bolivia)
        xrfControlCode->setEnabled(true);
    xrfControlCode->setNull(paraguay);
    for (QWidget* field : std::initializer_list<QWidget*>{lblEmissionDate, xdfEmissionDate,
                                                          lblNetTotalAlternative,
                                                          xrfNetTotalAlternative,
                                                          lblTaxCreditAlternative,
                                                          xrfTaxCreditAlternative})
        field->setVisible(paraguay);
    lblDiscount->setVisible(bolivia);
    xrfDiscount->setVisible(bolivia);
    lblTaxCredit->setText(bolivia ? tr("Cŕedito Fiscal:") : tr("Impuesto 10%:"));
    lblNetTotal->setText(bolivia ? tr("Total Neto:") : tr("Gravable 10%:"));
    lblNIT->setText(bolivia ? tr("NIT") : tr("RUC"));
}

QString FormPurchasesLedger::amountText(const TKDouble& value) const
{
    return value.toQString(_decimalDigits);
}

// Runs when a connected amount changes, but works only while adding, so that opening a stored
// invoice doesn't overwrite its net and tax. The country decides how NKInvoiceLedger::purchase
// splits the amounts, and the second tax is written only for code "176".
void FormPurchasesLedger::calculateNet()
{
    if (componentCurrentAction() != Adding)
        return;
    if (_inverseMode) {
        computeInverse();
        return;
    }
    const TKDouble gross = NKInvoiceLedger::amount(xrfGrossTotal->text());
    const TKDouble excise = NKInvoiceLedger::amount(xrfICE->text());
    const TKDouble exempt = NKInvoiceLedger::amount(xrfExempt->text());
    const TKDouble alternative = NKInvoiceLedger::amount(xrfNetTotalAlternative->text());
    const QString code = country();
    const TKDouble rate = NKInvoiceLedger::vatPercent(*this);
    const TKDouble secondRate = NKInvoiceLedger::secondRatePercent(*this, code);
    const NKInvoiceLedger::Amounts amounts =
        NKInvoiceLedger::purchase(code, gross, excise, exempt, alternative, rate, secondRate);
    xrfNetTotal->setText(amountText(amounts.net));
    xrfTaxDebit->setText(amountText(amounts.tax));
    if (code == QLatin1String("176"))
        xrfTaxCreditAlternative->setText(amountText(amounts.alternativeTax));
    const TKDouble zero(0.0);
    // A total open to typing may be zero, while a locked one must be positive: 0.00 is valid in an
    // enabled field and invalid in a disabled one.
    xrfGrossTotal->setStatus(xrfGrossTotal->isEnabled() ? gross >= zero : gross > zero);
    xrfNetTotal->setStatus(amounts.net >= zero);
    xrfICE->setStatus(excise >= zero);
    xrfExempt->setStatus(exempt >= zero);
}

// Works back from the net: a net of 100 with 10 exempt and 5 excise gives a total of 115. The tax
// fields are left alone. createUIPost connects no signal of the net field, so a new net takes
// effect with the next change of another amount or with the "CalculateNet" request.
void FormPurchasesLedger::computeInverse()
{
    const TKDouble net = NKInvoiceLedger::amount(xrfNetTotal->text());
    const TKDouble excise = NKInvoiceLedger::amount(xrfICE->text());
    const TKDouble exempt = NKInvoiceLedger::amount(xrfExempt->text());
    const TKDouble gross = net + exempt + excise;
    // Setting the total would otherwise fire textChanged and bring control back here through
    // calculateNet before this run has finished.
    disconnect(xrfGrossTotal, &QLineEdit::textChanged, this, &FormPurchasesLedger::calculateNet);
    xrfGrossTotal->setText(amountText(gross));
    connect(xrfGrossTotal, &QLineEdit::textChanged, this, &FormPurchasesLedger::calculateNet);
    const TKDouble zero(0.0);
    xrfGrossTotal->setStatus(xrfGrossTotal->isEnabled() ? net >= zero : net > zero);
    xrfNetTotal->setStatus(gross >= zero);
    xrfICE->setStatus(excise >= zero);
    xrfExempt->setStatus(exempt >= zero);
}

void FormPurchasesLedger::changeCCToUpper()
{
    const QString code = NKInvoiceLedger::normalisedControlCode(xrfControlCode->text());
    if (code == xrfControlCode->text())
        return;
    const bool blocked = xrfControlCode->blockSignals(true);
    xrfControlCode->setText(code);
    xrfControlCode->blockSignals(blocked);
    // The field judged the text as typed: it judges the code it now shows.
    xrfControlCode->setNull(xrfControlCode->nullAllowed());
}

void FormPurchasesLedger::fillWithQR()
{
    if (componentCurrentAction() != Adding)
        return;
    // The field is emptied before the result is checked, so it is ready for the next scan even
    // after unusable text. An empty list ends the method; otherwise the reads below need at least
    // seven entries, up to index 6.
    const QStringList fields = NKInvoiceLedger::qrFields(leQR->text());
    leQR->clear();
    if (fields.isEmpty())
        return;
    xrfNIT->setText(fields.at(0));
    xrfNumber->setText(fields.at(1));
    xrfAuthorization->setText(fields.at(2));
    const QDate date = QDate::fromString(fields.at(3), QStringLiteral("dd/MM/yyyy"));
    // An unreadable date leaves xdfDate as it is: 31/12/2024 is accepted, 2024-12-31 is not.
    if (date.isValid())
        xdfDate->setDate(date);
    xrfControlCode->setText(fields.at(6));
}

void FormPurchasesLedger::getSupplierInfo()
{
    lookUpCompany();
}

void FormPurchasesLedger::preShowSearchPanel(DKForeignTextField* foreignText)
{
    offerSuppliers(foreignText);
}

void FormPurchasesLedger::cancelClicked()
{
    emit customData(QStringLiteral("CancelClicked"));
}

// The checks run from the open month to the database lookup, and the first failure refuses the
// record. The lower limit itself is allowed: with 2024-03-10, an invoice of the 10th passes and
// one of the 9th is refused.
bool FormPurchasesLedger::validateFormRecord(QWidget** focusWidget)
{
    if (!monthIsOpen())
        return false;
    if (!_dateLowerLimit.isEmpty()
        && xdfDate->date() < QDate::fromString(_dateLowerLimit, dateFormat)) {
        emit addLogEntry(tr("La fecha de la factura no puede ser menor a: '%1'")
                             .arg(_dateLowerLimit),
                         WarningMessage);
        return false;
    }
    if (!xrfGrossTotal->isEnabled()
        && NKInvoiceLedger::amount(xrfGrossTotal->text()) <= TKDouble(0.0)) {
        emit addLogEntry(tr("El total no puede ser menor o igual a cero"), WarningMessage);
        return false;
    }
    // An invoice under review for the record that generated it lies in
    // that record's period.
    const QString control = QString(_controlPeriod).remove(QLatin1Char(' '));
    // Only year and month count: a control period of "2024 - 05" becomes "2024-05" and admits any
    // day of that May. An empty period turns the check off.
    if (!control.isEmpty() && control != xdfDate->date().toString(periodFormat)) {
        emit addLogEntry(tr("Periodo de la factura es distinto al del registro que la generó"), WarningMessage);
        if (focusWidget)
            *focusWidget = xdfDate;
        return false;
    }
    // The lookup below has no condition on the record's own key, so on an edit it would find the
    // invoice being edited.
    if (componentCurrentAction() != Adding)
        return true;
    // Disabled records are left out, so their number can be entered again. Both values go into one
    // arg call, which keeps a % sequence in the number from being taken for a placeholder.
    return !invoiceExists(
        QStringLiteral("fldNumber = %1 AND fldAuthorization = %2 AND sysEnabled = 1")
            .arg(NKSqlLiteral::quoted(xrfNumber->text()),
                 NKSqlLiteral::quoted(xrfAuthorization->text())));
}

bool FormPurchasesLedger::closeCondition()
{
    return !_verifyOnClose || mayClose();
}

// An unverified record keeps the window open, except in payable mode, where the user may confirm
// closing without registering it. A verified one must be absent from the repeat list and, in
// payable mode, share the month of the last accepted invoice: after 2024-05-03, 2024-05-28 passes
// and 2024-06-01 is refused. Acceptance stores this invoice's date for the next comparison.
bool FormPurchasesLedger::mayClose()
{
    if (!recordVerified()) {
        if (!_payableMode)
            return false;
        return QMessageBox::warning(this, title(),
                                    tr("La factura no tiene datos válidos por lo que no se "
                                       "registrará. Está seguro que desea cerrar?"),
                                    QMessageBox::Ok | QMessageBox::No)
            == QMessageBox::Ok;
    }
    // The entries sent with "CheckRepeat" must have this same form, authorization first:
    // authorization 300 and number 45 give "300-45".
    const QString invoice = xrfAuthorization->text() + QLatin1Char('-') + xrfNumber->text();
    if (!_repeatList.isEmpty() && _repeatList.contains(invoice)) {
        emit addLogEntry(tr("Ya se introdujo una factura con los mismos datos"), WarningMessage);
        return false;
    }
    const QString period = xdfDate->date().toString(periodFormat);
    if (_payableMode && _payableDate != noPayableDate
        && QDate::fromString(_payableDate, dateFormat).toString(periodFormat) != period) {
        emit addLogEntry(tr("Se introdujo una factura posterior con distinto periodo"),
                         WarningMessage);
        return false;
    }
    _payableDate = xdfDate->date().toString(dateFormat);
    return true;
}

// Setters and unknown requests both answer an invalid QVariant, so a caller can't tell a misspelt
// request from one that was carried out. "NetAmount" and "VATAmount" add both rates: a net of 100
// and an alternative net of 40 answer 140.
QVariant FormPurchasesLedger::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyPurchasesLedger");
    if (request == QLatin1String("FLDComponentKey"))
        return QStringLiteral("cosComponentKey");
    if (request == QLatin1String("SetVerifyOnClose"))
        _verifyOnClose = argument.toBool();
    else if (request == QLatin1String("SetForCxP")) {
        _payableMode = argument.toBool();
        if (!_payableMode)
            _payableDate = noPayableDate;
    } else if (request == QLatin1String("SetAutomaticBrowse"))
        _automaticBrowse = argument.toBool();
    else if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    else if (request == QLatin1String("CurrentPeriod"))
        return xdfDate->date().toString(periodFormat);
    else if (request == QLatin1String("ControlPeriod"))
        _controlPeriod = argument.toString();
    else if (request == QLatin1String("CurrentDateForCxP"))
        return _payableDate;
    else if (request == QLatin1String("LoadSupplierData"))
        xftSupplier->prepareForeignValidation();
    else if (request == QLatin1String("InverseMode"))
        _inverseMode = argument.toBool();
    else if (request == QLatin1String("DateLowerLimit"))
        _dateLowerLimit = argument.toString();
    else if (request == QLatin1String("EnableExempt"))
        xrfExempt->setEnabled(argument.toBool());
    else if (request == QLatin1String("EnableGrossTotal"))
        xrfGrossTotal->setEnabled(argument.toBool());
    else if (request == QLatin1String("Exempt"))
        return xrfExempt->text();
    else if (request == QLatin1String("NIT"))
        return xrfNIT->text();
    else if (request == QLatin1String("Number"))
        return xrfNumber->text();
    else if (request == QLatin1String("Authorization"))
        return xrfAuthorization->text();
    else if (request == QLatin1String("GrossTotal"))
        return xrfGrossTotal->text();
    else if (request == QLatin1String("CalculateNet")) {
        calculateNet();
        // Values put into the widgets by code are not yet in the model; submit writes them there,
        // so the record carries the new amounts.
        if (_widgetMapper)
            _widgetMapper->submit();
    } else if (request == QLatin1String("CheckRepeat"))
        _repeatList = argument.toStringList();
    else if (request == QLatin1String("Discount"))
        return xrfDiscount->text();
    else if (request == QLatin1String("NetAmount"))
        return amountText(NKInvoiceLedger::amount(xrfNetTotal->text())
                          + NKInvoiceLedger::amount(xrfNetTotalAlternative->text()));
    else if (request == QLatin1String("VATAmount"))
        return amountText(NKInvoiceLedger::amount(xrfTaxDebit->text())
                          + NKInvoiceLedger::amount(xrfTaxCreditAlternative->text()));
    else if (request == QLatin1String("ShowCancel"))
        pbtCancel->show();
    else if (request == QLatin1String("SetZero")) {
        xrfGrossTotal->setText(QStringLiteral("0"));
        xrfNetTotal->setText(QStringLiteral("0"));
    }
    return QVariant();
}
