/*
 * Keeps the sales invoices of the tax ledger. Other forms steer it through processRequestExec, the
 * amount fields feed calculateNet, and validateFormRecord refuses a closed month or a duplicate.
 * The country from the region configuration sets the captions and decides which fields can be
 * typed, differently for a new and a stored invoice. A stored one can also be declared lost, if
 * its status and the user's rights permit it.
 */
#include "FormSalesLedger.h"

#include "NKAccountingDecimals.h"
#include "NKInvoiceLedger.h"
#include "NKRecordRights.h"
#include "NKSqlLiteral.h"
#include "NKTaxCaptions.h"
#include "TKDouble.h"

#include <QRegularExpressionValidator>
#include <QStandardItemModel>

namespace {

const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString companyForm = QStringLiteral("FormCompany");

// The record model's column naming the form that generated the invoice.
constexpr int generatingFormColumn = 16;

} // namespace

FormSalesLedger::FormSalesLedger() = default;

QString FormSalesLedger::title()
{
    return tr("Libro de Ventas");
}

QString FormSalesLedger::componentName()
{
    return QStringLiteral("FormSalesLedger");
}

QString FormSalesLedger::dbTable()
{
    return QStringLiteral("txsSalesLedger");
}

void FormSalesLedger::uiSetup()
{
    setupUi(this);
}

bool FormSalesLedger::editCondition()
{
    return true;
}

void FormSalesLedger::createUIPost()
{
    Parts parts = namedParts(xftClient, xpkSalesLedger, generatingFormColumn);
    parts.annulUngenerated = true;
    setParts(parts);
    _decimalDigits = NKAccountingDecimals::fallback;
    for (QLineEdit* amount : {static_cast<QLineEdit*>(xrfGrossTotal),
                              static_cast<QLineEdit*>(xrfICE), static_cast<QLineEdit*>(xrfExempt)})
        connect(amount, &QLineEdit::textChanged, this, &FormSalesLedger::calculateNet);
    connect(xftClient, &DKForeignTextField::editingFinished, this,
            &FormSalesLedger::getClientInfo);
    connect(pbtInvoiceLost, &QPushButton::clicked, this, &FormSalesLedger::changeToLost);
    xrfAuthorization->setCustomValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[0-9]+$")), xrfAuthorization));
}

// Writes the country code to the argument even when it returns false; callers use it only on true.
// For a code NKTaxCaptions doesn't know, the labels keep their earlier text.
bool FormSalesLedger::applyCountryCaptions(QString* country)
{
    *country = processRequest(regionConfigForm, QStringLiteral("Country"), QVariant()).toString();
    if (!NKTaxCaptions::known(*country))
        return false;
    lblNIT->setText(tr("%1:").arg(NKTaxCaptions::taxNumber(*country)));
    lblAuthorization->setText(tr("%1:").arg(NKTaxCaptions::authorization(*country)));
    return true;
}

// Prepares a new invoice; the decimal digits must be set before calculateNet formats with them.
// Client, total and control code start locked, so they can't be typed here.
void FormSalesLedger::addSetupConf()
{
    setUpDecimalDigits();
    calculateNet();
    for (QWidget* field : std::initializer_list<QWidget*>{xrfNumber, xdfDate, xrfExempt,
                                                          xrfAuthorization, xrfNIT})
        field->setEnabled(true);
    for (QWidget* field : std::initializer_list<QWidget*>{xftClient, xrfGrossTotal,
                                                          pbtInvoiceLost, xrfControlCode})
        field->setEnabled(false);
    xbfCopy->setChecked(false);
    QString country;
    // Excise can be entered only for country "1"; for a country without captions the field keeps
    // its state.
    if (applyCountryCaptions(&country))
        xrfICE->setEnabled(country == QLatin1String("1"));
}

void FormSalesLedger::editSetupConf()
{
    setUpDecimalDigits();
    for (QWidget* field : std::initializer_list<QWidget*>{xrfAuthorization, xftClient,
                                                          xrfGrossTotal, xrfICE, xrfExempt,
                                                          xrfControlCode})
        field->setEnabled(false);
    xbfCopy->setChecked(false);
    showGeneratingForm();
    pbtInvoiceLost->setEnabled(mayDeclareLost());
    QString country;
    if (applyCountryCaptions(&country)) {
        // For country "176" the NIT, date and number of a stored invoice stay open to correction;
        // in the other known countries they are locked.
        const bool byHand = country == QLatin1String("176");
        for (QWidget* field : std::initializer_list<QWidget*>{xrfNIT, xdfDate, xrfNumber})
            field->setEnabled(byHand);
    }
}

// Has no check for adding, so a change of an amount field recomputes net and tax for a stored
// invoice as well. A negative excise or exempt amount is marked invalid, but the results are still
// computed from it.
void FormSalesLedger::calculateNet()
{
    const TKDouble gross = NKInvoiceLedger::amount(xrfGrossTotal->text());
    const TKDouble excise = NKInvoiceLedger::amount(xrfICE->text());
    const TKDouble exempt = NKInvoiceLedger::amount(xrfExempt->text());
    const TKDouble zero(0.0);
    xrfICE->setStatus(excise >= zero);
    xrfExempt->setStatus(exempt >= zero);
    // The tax debit at the configured VAT rate (13 % where the region's is
    // the only one), so that a changed rate changes the ledger with it.
    const TKDouble rate = NKInvoiceLedger::vatPercent(*this);
    const NKInvoiceLedger::Amounts amounts = NKInvoiceLedger::onTop(gross, excise, exempt, rate);
    xrfNetTotal->setText(amounts.net.toQString(_decimalDigits));
    xrfTaxDebit->setText(amounts.tax.toQString(_decimalDigits));
}

void FormSalesLedger::getClientInfo()
{
    lookUpCompany();
}

void FormSalesLedger::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (foreignText != xftClient)
        return;
    if (NKComponentBase* companies = requiredComponent(companyForm))
        companies->processRequestExec(QStringLiteral("SetClientFilter"), QVariant());
}

bool FormSalesLedger::mayDeclareLost()
{
    // Declaring an invoice lost writes its status: it needs the right to edit.
    return NKInvoiceLedger::mayBeDeclaredLost(xfcStatus->currentValue())
        && NKRecordRights(*this).mayAcceptEdit();
}

// Asks mayDeclareLost again, as the status or the rights may have changed since editSetupConf set
// the button. The button is disabled before the edit, so a second click can't send it twice. The
// values and the column names are matched by position: key first, then status.
void FormSalesLedger::changeToLost()
{
    if (!mayDeclareLost())
        return;
    pbtInvoiceLost->setEnabled(false);
    editRecord({QStringList{xpkSalesLedger->text(), NKInvoiceLedger::statusCode(NKInvoiceLedger::SalesStatus::Lost)}},
               QStringList{QStringLiteral("pkySalesLedger"), QStringLiteral("codStatus")},
               QString(), true);
}

// A new invoice is refused when number, authorization and NIT all match a record. No condition
// limits the search to enabled records, so a disabled one also blocks the number. On an edit the
// query would find the record itself, hence the early return.
bool FormSalesLedger::validateFormRecord(QWidget**)
{
    if (!monthIsOpen())
        return false;
    if (componentCurrentAction() != Adding)
        return true;
    return !invoiceExists(
        QStringLiteral("fldNumber = %1 AND fldAuthorization = %2 AND fldNIT = %3")
            .arg(NKSqlLiteral::quoted(xrfNumber->text()),
                 NKSqlLiteral::quoted(xrfAuthorization->text()),
                 NKSqlLiteral::quoted(xrfNIT->text())));
}

// The "FLD" requests answer column names, so callers needn't hold them. "NextNumber" only
// calculates from the number shown; "SetNumber" has to follow to put it in the field.
QVariant FormSalesLedger::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkySalesLedger");
    if (request == QLatin1String("FLDComponentKey"))
        return QStringLiteral("cosComponentKey");
    if (request == QLatin1String("FLDControlCode"))
        return QStringLiteral("fldControlCode");
    if (request == QLatin1String("FLDStatus"))
        return QStringLiteral("codStatus");
    if (request == QLatin1String("SetAutomaticBrowse"))
        _automaticBrowse = argument.toBool();
    else if (request == QLatin1String("PrintCopy"))
        return xbfCopy->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    else if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    else if (request == QLatin1String("LoadClientData"))
        xftClient->prepareForeignValidation();
    else if (request == QLatin1String("NIT"))
        return xrfNIT->text();
    else if (request == QLatin1String("CurrentNumber"))
        return xrfNumber->text();
    else if (request == QLatin1String("SetNumber"))
        xrfNumber->setText(argument.toString());
    else if (request == QLatin1String("NextNumber"))
        return NKInvoiceLedger::nextNumber(xrfNumber->text());
    else if (request == QLatin1String("EnableNumber"))
        xrfNumber->setEnabled(argument.toBool());
    return QVariant();
}
