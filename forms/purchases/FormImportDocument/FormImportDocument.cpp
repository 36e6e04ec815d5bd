/*
 * Handles the record of an import document: its total, its tax data and its protection against
 * duplicates. The base ledger form does most of the work and is configured once in createUIPost;
 * the methods here add what is particular to this document. The total is recalculated whenever one
 * of its amounts changes, and the duplicate checks then use that displayed total together with the
 * number and the NIT. There are two such checks: a query when a document is added, and a
 * comparison with keys supplied by another component when the form closes. The second runs only
 * after that component has switched it on by request.
 */
#include "FormImportDocument.h"

#include "NKAccountingDecimals.h"
#include "NKInvoiceLedger.h"
#include "NKSqlLiteral.h"
#include "NKTaxCaptions.h"
#include "TKDouble.h"

namespace {

const QString regionConfigForm = QStringLiteral("FormRegionConfig");
const QString taxesConfigForm = QStringLiteral("FormTaxesConfig");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString periodFormat = QStringLiteral("yyyy-MM");

// The record's columns: the period, which the payable hands over as
// "yyyy-MM", and the form that generated the document.
constexpr int periodColumn = 2;
// Passed to namedParts, which gives the base form the position of this column in the record.
constexpr int generatingFormColumn = 15;

} // namespace

FormImportDocument::FormImportDocument() = default;

QString FormImportDocument::title()
{
    return tr("Poliza");
}

QString FormImportDocument::componentName()
{
    return QStringLiteral("FormImportDocument");
}

QString FormImportDocument::dbTable()
{
    return QStringLiteral("pchImportDocument");
}

void FormImportDocument::uiSetup()
{
    setupUi(this);
}

void FormImportDocument::createUIPost()
{
    Parts parts = namedParts(xftSupplier, xpkImportDocument, generatingFormColumn);
    parts.date = xdfPeriod;
    parts.annulUngenerated = true;
    parts.existsQuery = QStringLiteral("SELImportExists");
    // The %1 stays in the text as the place for the number of the document found.
    parts.duplicateText = tr("La poliza con código número : %1, contiene los mismos datos "
                             "básicos, no es posible registrar la poliza.");
    parts.generatedElsewhereText = tr("La poliza fue generada por otro componente. Debe realizar "
                                      "la operación en el componente origen.");
    parts.refuseUncheckedDuplicates = true;
    setParts(parts);
    _decimalDigits = NKAccountingDecimals::fallback;
    // Closing is not checked until another component sends SetVerifyOnClose.
    _verifyOnClose = false;
    // textChanged also fires when a program sets the text, so the total follows a loaded record as
    // well as typing. The casts give the three fields a common pointer type for the list.
    for (QLineEdit* amount : {static_cast<QLineEdit*>(xrfImportValue),
                              static_cast<QLineEdit*>(xrfGAC),
                              static_cast<QLineEdit*>(xrfOtherExpenses)})
        connect(amount, &QLineEdit::textChanged, this, &FormImportDocument::calculateNet);
    connect(xftSupplier, &DKForeignTextField::editingFinished, this,
            &FormImportDocument::getClientInfo);
}

void FormImportDocument::addSetup(const QVariant& values, const QVariant& fields,
                                  const QList<int>& modifiers)
{
    // The date field reads whole dates: a period names its month's first day.
    QStringList record = values.toStringList();
    // A shorter record has no period to convert and goes on unchanged.
    if (record.size() > periodColumn) {
        // "2031-04" is read as the first of April and becomes "2031-04-01". A text that is already
        // a whole date does not match the format, gives an invalid date and is kept as it came.
        const QDate period = QDate::fromString(record.at(periodColumn), periodFormat);
        if (period.isValid())
            record[periodColumn] = period.toString(dateFormat);
    }
    QStringList shown = fields.toStringList();
    // The list of shown values must carry the same converted date as the record, or the date field
    // could be given the bare period.
    if (shown.size() > periodColumn && record.size() > periodColumn)
        shown[periodColumn] = record.at(periodColumn);
    // A null fields argument is passed on as null, so that the base form can still tell it from an
    // empty list.
    NKLedgerForm::addSetup(QVariant(record), fields.isNull() ? fields : QVariant(shown),
                           modifiers);
}

void FormImportDocument::showTaxNumberCaption()
{
    const QString country =
        processRequest(regionConfigForm, QStringLiteral("Country"), QVariant()).toString();
    // For a country without a known caption the label keeps the text it has.
    if (NKTaxCaptions::known(country))
        lblNIT->setText(tr("%1:").arg(NKTaxCaptions::taxNumber(country)));
}

void FormImportDocument::addSetupConf()
{
    showTaxNumberCaption();
    // Must come before calculateNet, which writes the total with these decimals.
    setUpDecimalDigits();
    const QVariant percent =
        processRequest(taxesConfigForm, QStringLiteral("ImportPercent"), QStringLiteral("0.00"));
    // An invalid answer leaves the tax field untouched.
    if (percent.isValid())
        xrfImportTax->setText(percent.toString());
    // Called outright because textChanged does not fire when a field's text stays the same, and
    // the total and the status marks must be set even then.
    calculateNet();
}

void FormImportDocument::editSetupConf()
{
    showTaxNumberCaption();
    setUpDecimalDigits();
    showGeneratingForm();
}

void FormImportDocument::calculateNet()
{
    // The total is the sum of these three amounts, so 100, 20 and 5.5 give 125.5. The import tax
    // percentage takes no part in it.
    const TKDouble value = NKInvoiceLedger::amount(xrfImportValue->text());
    const TKDouble gac = NKInvoiceLedger::amount(xrfGAC->text());
    const TKDouble other = NKInvoiceLedger::amount(xrfOtherExpenses->text());
    const TKDouble zero(0.0);
    // The import value must be above zero, while the other two amounts may be zero.
    xrfImportValue->setStatus(value > zero);
    xrfGAC->setStatus(gac >= zero);
    xrfOtherExpenses->setStatus(other >= zero);
    xrfTotal->setText(((value + gac) + other).toQString(_decimalDigits));
}

void FormImportDocument::getClientInfo()
{
    lookUpCompany();
}

void FormImportDocument::preShowSearchPanel(DKForeignTextField* foreignText)
{
    offerSuppliers(foreignText);
}

bool FormImportDocument::validateFormRecord(QWidget**)
{
    // Tests the import value alone: GAC and other expenses cannot make up for a value of zero.
    if (NKInvoiceLedger::amount(xrfImportValue->text()) <= TKDouble(0.0)) {
        emit addLogEntry(tr("El total no puede ser menor o igual a cero"), WarningMessage);
        return false;
    }
    // The duplicate query is for new documents only; an existing one would find its own stored
    // row.
    if (componentCurrentAction() != Adding)
        return true;
    // A duplicate is an enabled document with the same number, total and NIT. The three values are
    // filled in by a single arg() call, so a "%2" typed in the number is not taken for a
    // placeholder.
    return !invoiceExists(QStringLiteral("fldNumber = %1 AND fldTotal = %2 AND fldNIT = %3 "
                                         "AND sysEnabled = 1")
                              .arg(NKSqlLiteral::quoted(xrfNumber->text()),
                                   NKSqlLiteral::quoted(xrfTotal->text()),
                                   NKSqlLiteral::quoted(xrfNIT->text())));
}

bool FormImportDocument::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // The month is examined only if the base form has already agreed to the change.
    return NKLedgerForm::enableDisableValidation(restore, fromOtherComponent) && monthIsOpen();
}

QString FormImportDocument::repeatKey() const
{
    // Gives a key such as "15-125.5-7788". The keys sent with CheckRepeat must be built in the
    // same order and with the same separator, or no repetition is found.
    return QStringList{xrfNumber->text(), xrfTotal->text(), xrfNIT->text()}.join(QLatin1Char('-'));
}

bool FormImportDocument::closeCondition()
{
    // Without the request to verify, the form may close with no check.
    if (!_verifyOnClose)
        return true;
    // The record itself is verified first, so the comparison of keys runs only on a record that
    // passed.
    if (!recordVerified())
        return false;
    if (!_repeatKeys.isEmpty() && _repeatKeys.contains(repeatKey())) {
        emit addLogEntry(tr("Ya se introdujo una poliza con los mismos datos"), WarningMessage);
        return false;
    }
    return true;
}

void FormImportDocument::setDescription(const QString& text)
{
    // The property is set before the text because setPlainText emits textChanged, and a receiver
    // then already finds the new value in the property.
    xtfDescription->setProperty("TxtValue", text);
    xtfDescription->setPlainText(text);
}

QVariant FormImportDocument::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyImportDocument");
    if (request == QLatin1String("FLDComponentKey"))
        return QStringLiteral("cosComponentKey");
    // Requests that set something or start an action fall through to the invalid QVariant at the
    // end, as unknown ones do, so the result does not tell a caller whether the request was
    // recognized.
    if (request == QLatin1String("SetAutomaticBrowse"))
        _automaticBrowse = argument.toBool();
    else if (request == QLatin1String("PaymentDate"))
        return xdfPaymentDate->date().toString(dateFormat);
    else if (request == QLatin1String("LoadSupplierData"))
        xftSupplier->prepareForeignValidation();
    else if (request == QLatin1String("NIT"))
        return xrfNIT->text();
    else if (request == QLatin1String("CurrentNumber"))
        return xrfNumber->text();
    else if (request == QLatin1String("Total"))
        return xrfTotal->text();
    else if (request == QLatin1String("SetVerifyOnClose"))
        _verifyOnClose = argument.toBool();
    else if (request == QLatin1String("SetDescription"))
        setDescription(argument.toString());
    else if (request == QLatin1String("CheckRepeat"))
        _repeatKeys = argument.toStringList();
    return QVariant();
}
