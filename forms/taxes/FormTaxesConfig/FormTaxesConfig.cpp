/*
 * Serves the tax settings to other forms by request name. processRequestExec() looks the name up
 * in two tables, one for raw column values and one for resolved texts, and works out the few
 * remaining answers itself. value() and text() read the browse set anew on each call, so nothing
 * is cached here. The editing side narrows the account fields once after set-up and marks percents
 * that are too high.
 */
#include "FormTaxesConfig.h"

#include "NKBrowseRecords.h"
#include "NKKeyRange.h"
#include "TKDouble.h"

namespace {

// The columns of the configuration record, in the server's order.
enum Column {
    // These numbers are positions in the record, so they change only together with the column
    // order.
    TransactionTaxAccount = 1,
    VATAccount = 2,
    PendingVATAccount = 3,
    TransactionTaxPercent = 4,
    VATPercent = 5,
    ShowHeader = 6,
    SheetType = 7,
    // The numbering skips 8, and 12 further down, so the values are written out. Left to count on
    // by itself, the enum would shift the columns after each gap.
    ImportPercent = 9,
    DevolutionsConcept = 10,
    IncomeDevolutionsConcept = 11,
    DebitAccount = 13,
    ICE = 14,
};

constexpr int configurationRow = 0;

// Requests answered with a column's raw value.
const QMap<QString, int>& valueRequests()
{
    // Built on the first call and shared by later ones. The request names are what other forms
    // send and can differ from the column names: "ITPercent" reads TransactionTaxPercent, column
    // 4, and "DiscountsConcept" reads DevolutionsConcept, column 10.
    static const QMap<QString, int> requests{
        {QStringLiteral("ITAccount"), TransactionTaxAccount},
        {QStringLiteral("VATAccount"), VATAccount},
        {QStringLiteral("PendingVATAccount"), PendingVATAccount},
        {QStringLiteral("VATPercent"), VATPercent},
        {QStringLiteral("ITPercent"), TransactionTaxPercent},
        {QStringLiteral("SheetType"), SheetType},
        {QStringLiteral("ImportPercent"), ImportPercent},
        {QStringLiteral("DiscountsConcept"), DevolutionsConcept},
        {QStringLiteral("IncomeDiscountsConcept"), IncomeDevolutionsConcept},
        {QStringLiteral("DebitAccount"), DebitAccount},
        {QStringLiteral("ICE"), ICE},
    };
    return requests;
}

// Requests answered with the text the server resolved for a column.
const QMap<QString, int>& textRequests()
{
    // Names here must not occur in valueRequests(), which is searched first and would hide them.
    static const QMap<QString, int> requests{
        {QStringLiteral("ITAccountName"), TransactionTaxAccount},
        {QStringLiteral("VATAccountName"), VATAccount},
        {QStringLiteral("PendingVATAccountName"), PendingVATAccount},
        {QStringLiteral("DiscountsConceptName"), DevolutionsConcept},
        {QStringLiteral("IncomeDiscountsConceptName"), IncomeDevolutionsConcept},
        {QStringLiteral("DebitAccountName"), DebitAccount},
    };
    return requests;
}

} // namespace

FormTaxesConfig::FormTaxesConfig() = default;

int FormTaxesConfig::componentType()
{
    return Config;
}

QIcon FormTaxesConfig::icon()
{
    return QIcon();
}

QString FormTaxesConfig::title()
{
    return tr("Configuración Impositiva");
}

QString FormTaxesConfig::componentName()
{
    return QStringLiteral("FormTaxesConfig");
}

QString FormTaxesConfig::dbTable()
{
    return QStringLiteral("txsTaxesConfig");
}

void FormTaxesConfig::uiSetup()
{
    setupUi(this);
    // Cleared by editSetupConf() once the range is applied, so the work is done once per set-up of
    // the widgets.
    _accountRangePending = true;
}

bool FormTaxesConfig::validateFormRecord(QWidget**)
{
    return true;
}

void FormTaxesConfig::createUIPost()
{
    for (DKForeignTextField* account : {xftTransactionTaxAccount, xftVATAccount, xftPendingVATAccount})
        account->setNull(false);
    // The three fields share one slot, which finds out through sender() which of them was edited.
    for (DKRegularField* percent : {xrfTransactionTaxPercent, xrfVATPercent, xrfImportPercent})
        connect(percent, &QLineEdit::editingFinished, this, &FormTaxesConfig::validatePercents);
}

void FormTaxesConfig::editSetupConf()
{
    if (!_accountRangePending)
        return;
    // Runs on the first editSetupConf() after uiSetup(); later calls return above.
    NKKeyRange::applyAccountRange(
        *this, {xftTransactionTaxAccount, xftVATAccount, xftPendingVATAccount});
    _accountRangePending = false;
}

bool FormTaxesConfig::currentCondition()
{
    // Goes through the request so that the form itself and the others get the same answer.
    return processRequestExec(QStringLiteral("CurrentCondition"), QVariant()).toBool();
}

void FormTaxesConfig::validatePercents()
{
    // sender() is null when the slot is called directly rather than by a signal, and then nothing
    // is marked.
    auto* field = qobject_cast<DKRegularField*>(sender());
    if (!field)
        return;
    const QString typed = field->text().trimmed();
    // An empty field counts as 0 and so passes the check.
    const TKDouble percent = typed.isEmpty() ? TKDouble(0.0) : TKDouble(typed);
    // The limit itself is allowed: 100 keeps the field valid, 100.5 marks it invalid.
    field->setStatus(!(percent > TKDouble(100.0)));
}

void FormTaxesConfig::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // Only the person field needs its list narrowed before the panel opens.
    if (foreignText != xftPerson)
        return;
    if (NKComponentBase* persons = component(QStringLiteral("FormPerson")))
        persons->processRequestExec(QStringLiteral("SetEmployeeFilter"), QVariant());
}

QVariant FormTaxesConfig::processRequestExec(const QString& request, const QVariant&)
{
    if (valueRequests().contains(request))
        return value(valueRequests().value(request));
    if (textRequests().contains(request))
        return text(textRequests().value(request));
    // Answered as text, not as a bool. QVariant::toBool() reads "1" as true and "0" as false, so
    // both ways of asking work.
    if (request == QLatin1String("ShowHeader"))
        return NKBrowseRecords(componentSetModel()).flag(configurationRow, ShowHeader)
            ? QStringLiteral("1")
            : QStringLiteral("0");
    if (request == QLatin1String("CurrentCondition"))
        return hasAccountsAndTaxPercent();
    // The two concepts belong to different forms, so each request names the form that can resolve
    // its key.
    if (request == QLatin1String("DiscountsConceptAccount"))
        return conceptAccount(QStringLiteral("FormAccountsReceivableConcept"), DevolutionsConcept);
    if (request == QLatin1String("IncomeDiscountsConceptAccount"))
        return conceptAccount(QStringLiteral("FormIncomeConcept"), IncomeDevolutionsConcept);
    return QVariant();
}

QString FormTaxesConfig::value(int column) const
{
    return NKBrowseRecords(componentSetModel()).value(configurationRow, column);
}

QString FormTaxesConfig::text(int column) const
{
    return NKBrowseRecords(componentSetModel()).text(configurationRow, column);
}

bool FormTaxesConfig::hasAccountsAndTaxPercent() const
{
    // All four columns must hold something other than blanks. Only presence is tested, so a
    // percent of "0" counts as filled in, and the VAT percent is not among the conditions.
    for (const int column : {TransactionTaxAccount, VATAccount, PendingVATAccount,
                             TransactionTaxPercent}) {
        if (value(column).trimmed().isEmpty())
            return false;
    }
    return true;
}

QString FormTaxesConfig::conceptAccount(const QString& conceptForm, int conceptColumn)
{
    const QVariant answer =
        processRequest(conceptForm, QStringLiteral("ConceptAccount"), value(conceptColumn));
    const QStringList account = answer.toStringList();
    // The account is the first entry of an answer with at least two. An empty or single-entry
    // answer means no account and gives empty text.
    return account.size() > 1 ? account.first() : QString();
}
