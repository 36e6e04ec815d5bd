/*
 * Answers other forms' requests about a sales place. processRequestExec takes the place's key as
 * argument and passes it to values or salesAccounts, which find the loaded row by that key and
 * read its cells by position. The account list also asks a second form for the account behind the
 * row's receivable concept. The answers are plain lists without names, so callers depend on the
 * order in which the texts are appended.
 */
#include "FormSalesPlace.h"

#include "NKAccountRange.h"
#include "NKBrowseRecords.h"
#include "NKItemRoles.h"

namespace {

// The columns of a sales place, in the server's order.
enum Column {
    ReceivableConcept = 3,
    IncomeConcept = 4,
    LiabilityConcept = 5,
    ItemRefundConcept = 6,
    TaxDebitAccount = 7,
    TaxPaymentAccount = 8,
    TaxExpenseAccount = 9,
    TaxDebitDeductionAccount = 10,
    ItemCostAccount = 11,
    SalesDiscountAccount = 12,
    // Positions 13 and 14 are skipped because no request here reads them.
    DeferredIncomeAccount = 15,
    ICEPaymentAccount = 16,
    ICEExpenseAccount = 17,
};

// Must match what salesAccounts appends for a found row: 2 for cost, 2 for deferred income, 2 for
// the concept's account and 7 x 2 in the loop, 20 in all.
constexpr int salesAccountsCount = 20;

} // namespace

FormSalesPlace::FormSalesPlace() = default;

int FormSalesPlace::componentType()
{
    return Register;
}

QIcon FormSalesPlace::icon()
{
    return QIcon();
}

QString FormSalesPlace::title()
{
    return tr("Local de Venta");
}

QString FormSalesPlace::componentName()
{
    return QStringLiteral("FormSalesPlace");
}

QString FormSalesPlace::dbTable()
{
    return QStringLiteral("slsSalesPlace");
}

void FormSalesPlace::uiSetup()
{
    setupUi(this);
}

bool FormSalesPlace::validateFormRecord(QWidget**)
{
    return true;
}

void FormSalesPlace::createUIPost()
{
    // The cost-of-sales and ICE accounts keep the range of their column.
    NKAccountRange(*this).applyTo({xftTaxDebitAccount, xftTaxPaymentAccount, xftTaxExpenseAccount,
                                   xftTaxDebitDeductionAccount, xftSalesDiscountAccount,
                                   xftPromotionalDiscountAccount, xftSalesFeeAccount,
                                   xftDeferredIncomeAccount});
}

QVariant FormSalesPlace::processRequestExec(const QString& request, const QVariant& argument)
{
    const QString salesPlace = argument.toString();
    if (request == QLatin1String("SalesAccounts"))
        return salesAccounts(salesPlace);
    if (request == QLatin1String("DevolutionData"))
        return values(salesPlace, {LiabilityConcept, ItemRefundConcept});
    if (request == QLatin1String("Concepts"))
        return values(salesPlace, {ReceivableConcept, IncomeConcept});
    // An unknown request gives an invalid variant, unlike an unknown key, which gives empty texts.
    return QVariant();
}

QStringList FormSalesPlace::values(const QString& salesPlace, const QList<int>& columns) const
{
    const NKBrowseRecords records(componentSetModel());
    const int row = records.rowOfKey(salesPlace, NKItemRoles::ValueRole);
    QStringList found;
    for (const int column : columns)
        found << (row < 0 ? QString() : records.value(row, column));
    return found;
}

QStringList FormSalesPlace::salesAccounts(const QString& salesPlace)
{
    const NKBrowseRecords records(componentSetModel());
    const int row = records.rowOfKey(salesPlace, NKItemRoles::ValueRole);
    // Returning here also spares a request to the concept form with an empty concept.
    if (row < 0)
        return QVector<QString>(salesAccountsCount).toList();
    const auto appendPair = [&records, row](QStringList& accounts, int column) {
        accounts << records.value(row, column) << records.text(row, column);
    };
    QStringList accounts;
    appendPair(accounts, ItemCostAccount);
    appendPair(accounts, DeferredIncomeAccount);
    const QStringList conceptAccount =
        processRequest(QStringLiteral("FormAccountsReceivableConcept"), QStringLiteral("ConceptAccount"),
                       records.value(row, ReceivableConcept))
            .toStringList();
    // value() gives an empty text past the end of a list, so a missing or short answer still fills
    // indexes 4 and 5 and the later pairs keep their places.
    accounts << conceptAccount.value(0) << conceptAccount.value(1);
    // Not in column order: these fill indexes 6 to 19, from the tax debit key at 6 to the ICE
    // expense label at 19.
    for (const int column : {TaxDebitAccount, TaxDebitDeductionAccount, TaxPaymentAccount,
                             TaxExpenseAccount, SalesDiscountAccount, ICEPaymentAccount,
                             ICEExpenseAccount})
        appendPair(accounts, column);
    return accounts;
}
