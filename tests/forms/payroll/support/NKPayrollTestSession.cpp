#include "NKPayrollTestSession.h"

#include "FileTestSupport.h"

namespace {

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

NKPayrollTestSession::NKPayrollTestSession()
    : NKFormTestSession(
          {{QStringLiteral("DolvanComponents"),
            QStringList{"FormSalaryPayroll", "FormSalaryPayrollDetail", "FormTaxesForm", "FormBonusDiscount",
                        "FormBonusDiscountConcept", "FormFixedDiscounts", "FormDiscountException",
                        "FormHumanResourcesConfig", "FormEmployeeMovement", "FormWorkedTime", "FormWorkedTimeDetail",
                        "FormPerson", "FormCompany", "FormAccount", "FormAccountStructure", "FormAccountingConfig",
                        "FormAccountEntry", "FormAccountEntryDetail", "FormAccountEntryDetailCC",
                        "FormAccountCostCenterType", "FormCostCenter", "FormAccountsPayable",
                        "FormAccountsPayableDetail", "FormExpensesConcept", "FormRetentionDetail",
                        "FormRetentionType", "FormExchangeRate", "FormExchangeRateDetail", "FormFiscalMonth",
                        "FormDatabaseConfig", "FormTransmissionPolicy", "FormItemCategory", "FormItem",
                        "FormPriceList", "FormPriceListDetail"}
                + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_PERSONNEL_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
                + names(STANDIN_PAYABLES_FORMS) + names(STANDIN_DOCUMENTS_FORMS) + names(STANDIN_SALESNOTE_FORMS)
                + names(STANDIN_SALES_FORMS) + names(STANDIN_PURCHASES_FORMS) + names(STANDIN_PRODUCTION_FORMS)
                + names(STANDIN_ADMINISTRATION_FORMS) + names(STANDIN_INVENTORY_FORMS)
                + names(STANDIN_PAYROLLSHEETS_FORMS)},
           {QStringLiteral("StandinPayrollComponents"), names(STANDIN_PAYROLL_FORMS)}},
          {FileTestSupport::sourcePath("tests/forms/personnel/modules"),
           FileTestSupport::sourcePath("tests/forms/payroll/modules")})
{
}
