/*
 * Ties the shared retention-line behaviour of NKRetentionLines to expense sheets: the constructor
 * hands the base its form names, key column and a flag, and the overrides supply the title, table,
 * master and generated widgets.
 */
#include "FormPurchaseRetentionDetail.h"

FormPurchaseRetentionDetail::FormPurchaseRetentionDetail()
    : NKRetentionLines({QStringLiteral("FormPayrollExpenses"),
                        QStringLiteral("FormPayrollExpensesDetail"),
                        QStringLiteral("pkyPurchaseRetentionDetail"), false})
{
}

QString FormPurchaseRetentionDetail::title()
{
    return tr("Retenciones X Compras");
}

QString FormPurchaseRetentionDetail::componentName()
{
    return QStringLiteral("FormPurchaseRetentionDetail");
}

QString FormPurchaseRetentionDetail::dbTable()
{
    return QStringLiteral("txsPurchaseRetentionDetail");
}

QString FormPurchaseRetentionDetail::masterComponent() const
{
    return QStringLiteral("FormPayrollExpensesDetail");
}

void FormPurchaseRetentionDetail::uiSetup()
{
    setupUi(this);
}
