/*
 * Keeps the sales configuration record and answers the other forms' questions about it by name.
 * Most requests go through a table from request name to column position and return the stored
 * text; the check account and the card account return a key with its label, the second by asking
 * the form that holds the receivable concepts. Answers are read from the browse set and not from
 * the widgets, so what is typed but not yet in that set is not seen.
 */
#include "FormSalesConfig.h"

#include "NKAccountRange.h"
#include "NKBrowseRecords.h"
#include "NKTaxCaptions.h"

namespace {

// The columns of the configuration record, in the server's order.
enum Column {
    OrderNoteControl = 1,
    PrintPrice = 2,
    DefaultOrderNoteType = 3,
    CheckAccount = 4,
    CardSupplier = 5,
    CardConcept = 6,
    UseDescription = 7,
    ShowItemMovement = 8,
    Commission = 9,
    GenerateDocNumber = 10,
    BlockPrice = 11,
    DefaultDescription = 12,
    DisableDetailDiscount = 13,
    DisableGlobalDiscount = 14,
    PriceListLimit = 15,
    PrintInvoice = 16,
    LoadClientFromID = 17,
    LoadRecipe = 18,
};

constexpr int configurationRow = 0;

// Requests answered with a column's raw value.
const QMap<QString, int>& valueRequests()
{
    // Built at the first call and shared afterwards. CheckAccount has a column but no entry here,
    // because it is answered before this table is consulted, as a pair of value and text.
    static const QMap<QString, int> requests{
        {QStringLiteral("OrderNoteControl"), OrderNoteControl},
        {QStringLiteral("PrintPrice"), PrintPrice},
        {QStringLiteral("DefaultOrderNoteType"), DefaultOrderNoteType},
        {QStringLiteral("CardSupplier"), CardSupplier},
        {QStringLiteral("CardConcept"), CardConcept},
        {QStringLiteral("UseDescription"), UseDescription},
        {QStringLiteral("ShowItemMovement"), ShowItemMovement},
        {QStringLiteral("DefaultDescription"), DefaultDescription},
        {QStringLiteral("BlockPrice"), BlockPrice},
        {QStringLiteral("Commission"), Commission},
        {QStringLiteral("GenerateDocNumber"), GenerateDocNumber},
        {QStringLiteral("DisableDetailDiscount"), DisableDetailDiscount},
        {QStringLiteral("DisableGlobalDiscount"), DisableGlobalDiscount},
        {QStringLiteral("PriceListLimit"), PriceListLimit},
        {QStringLiteral("PrintInvoice"), PrintInvoice},
        {QStringLiteral("LoadClientFromID"), LoadClientFromID},
        {QStringLiteral("LoadRecipe"), LoadRecipe},
    };
    return requests;
}

} // namespace

FormSalesConfig::FormSalesConfig() = default;

int FormSalesConfig::componentType()
{
    return Config;
}

QIcon FormSalesConfig::icon()
{
    return QIcon();
}

QString FormSalesConfig::title()
{
    return tr("Configuración de Ventas");
}

QString FormSalesConfig::componentName()
{
    return QStringLiteral("FormSalesConfig");
}

QString FormSalesConfig::dbTable()
{
    return QStringLiteral("slsSalesConfig");
}

void FormSalesConfig::uiSetup()
{
    setupUi(this);
    _accountRangePending = true;
}

bool FormSalesConfig::validateFormRecord(QWidget**)
{
    return true;
}

void FormSalesConfig::createUIPost()
{
    xftCheckAccount->setNull(false);
    // Still loaded and saved, answered to whoever asks.
    xbfShowItemMovement->hide();
}

void FormSalesConfig::editSetupConf()
{
    showTaxNumberCaption();
    // The caption above is renewed at every opening, while the account range is applied once after
    // the screen is built: uiSetup raises the flag and the end of this method lowers it.
    if (!_accountRangePending)
        return;
    NKAccountRange(*this).applyTo(xftCheckAccount);
    _accountRangePending = false;
}

void FormSalesConfig::showTaxNumberCaption()
{
    const QString country =
        processRequest(QStringLiteral("FormRegionConfig"), QStringLiteral("Country"), QVariant()).toString();
    if (NKTaxCaptions::known(country))
        xbfLoadClientFromID->setText(
            tr("Cargar cliente cuando se cambia el %1?").arg(NKTaxCaptions::taxNumber(country)));
}

QVariant FormSalesConfig::processRequestExec(const QString& request, const QVariant&)
{
    // The two account requests come first because each gives a list of two texts; a request found
    // nowhere below ends in an invalid answer.
    if (request == QLatin1String("CheckAccount")) {
        const NKBrowseRecords records(componentSetModel());
        return QStringList{records.value(configurationRow, CheckAccount),
                           records.text(configurationRow, CheckAccount)};
    }
    if (request == QLatin1String("CardAccount"))
        return cardAccount();
    if (valueRequests().contains(request))
        return value(valueRequests().value(request));
    return QVariant();
}

QString FormSalesConfig::value(int column) const
{
    return NKBrowseRecords(componentSetModel()).value(configurationRow, column);
}

QStringList FormSalesConfig::cardAccount()
{
    // The stored concept key is the whole question. Reading the answer with value() pads it, so
    // callers can take both positions even when the other form gave nothing.
    const QStringList answer = processRequest(QStringLiteral("FormAccountsReceivableConcept"),
                                              QStringLiteral("ConceptAccount"), value(CardConcept))
                                   .toStringList();
    return {answer.value(0), answer.value(1)};
}
