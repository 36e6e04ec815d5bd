#include "NKPayrollTestSession.h"

#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignTextField.h"
#include "DKRegularField.h"
#include "FileTestSupport.h"
#include "NKComponentBase.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

namespace {

constexpr int waitMs = 15000;
constexpr int branchEmployees = 3;

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

NKPayrollTestSession::NKPayrollTestSession(const QStringList& leftOut)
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
                        "FormPriceList", "FormPriceListDetail", "FormBankMovement"}
                + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_PERSONNEL_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
                + names(STANDIN_PAYABLES_FORMS) + names(STANDIN_DOCUMENTS_FORMS) + names(STANDIN_SALESNOTE_FORMS)
                + names(STANDIN_SALES_FORMS) + names(STANDIN_PURCHASES_FORMS) + names(STANDIN_PRODUCTION_FORMS)
                + names(STANDIN_ADMINISTRATION_FORMS) + names(STANDIN_INVENTORY_FORMS)
                + names(STANDIN_PAYROLLSHEETS_FORMS)},
           {QStringLiteral("StandinPayrollComponents"), names(STANDIN_PAYROLL_FORMS)}},
          {FileTestSupport::sourcePath("tests/forms/personnel/modules"),
           FileTestSupport::sourcePath("tests/forms/payroll/modules")},
          leftOut)
{
}

NKComponentBase* NKPayrollTestSession::openPayroll()
{
    for (const char* name : {"FormFiscalMonth", "FormHumanResourcesConfig", "FormPerson", "FormAccountingConfig",
                             "FormWorkedTime", "FormAccountsPayableConcept", "FormSeniorityBonus"}) {
        if (!open(QString::fromLatin1(name)))
            return nullptr;
    }
    NKComponentBase* payroll = open(QStringLiteral("FormSalaryPayroll"));
    NKComponentBase* lines = form(QStringLiteral("FormSalaryPayrollDetail"));
    if (!payroll || !lines)
        return nullptr;
    // The line forms it has are ready.
    const QStringList lineForms{QStringLiteral("FormSalaryPayrollDetail"),
                                QStringLiteral("FormSalaryPayrollAccountsPayable"),
                                QStringLiteral("FormSalaryPayrollFixedDiscounts")};
    const bool ready = QTest::qWaitFor(
        [this, &lineForms] {
            for (const QString& name : lineForms) {
                const NKComponentBase* lineForm = form(name);
                if (lineForm && !lineForm->initPartComplete())
                    return false;
            }
            return true;
        },
        waitMs);
    if (!ready)
        qWarning("the payroll's line forms did not get ready");
    return ready ? payroll : nullptr;
}

bool NKPayrollTestSession::startPayroll(const QString& number, bool closed, const QDate& period)
{
    NKComponentBase* payroll = form(QStringLiteral("FormSalaryPayroll"));
    NKComponentBase* lines = form(QStringLiteral("FormSalaryPayrollDetail"));
    if (!payroll || !lines || !payroll->addCondition()) {
        qWarning("the payroll refused a new record");
        return false;
    }
    const auto field = [payroll](const char* name) { return payroll->findChild<QWidget*>(QString::fromLatin1(name)); };
    payroll->addSetup();
    static_cast<DKRegularField*>(field("xrfDocumentNumber"))->setText(number);
    static_cast<DKDateField*>(field("xdfPeriod"))->setDate(period);
    if (!typeKey(payroll, QStringLiteral("xftCompanyBranch"), QStringLiteral("2"))
        || !typeKey(payroll, QStringLiteral("xftContext"), QStringLiteral("1"))) {
        qWarning("the branch or the context was not found");
        return false;
    }
    auto* closedBox = static_cast<DKBooleanField*>(field("xbfClosed"));
    if (closedBox->isChecked() != closed)
        closedBox->click();
    auto* rate = static_cast<DKForeignTextField*>(field("xftExchangeRate"));
    if (!QTest::qWaitFor([rate] { return rate->currentValue() == QLatin1String("1")
                                      && rate->status() != DKForeignTextField::Searching; },
                         waitMs)) {
        qWarning("the exchange rate is '%s'", qPrintable(rate->currentValue()));
        return false;
    }
    static_cast<QPushButton*>(field("pbtLoad"))->click();
    const int loaded = lines->componentObjectModel()->rowCount();
    if (loaded != branchEmployees) {
        qWarning("%d lines loaded (period %s): %s", loaded,
                 qPrintable(payroll->processRequestExec(QStringLiteral("Period"), QVariant()).toString()),
                 qPrintable((logTexts(NKComponentBase::WarningMessage) + logTexts(NKComponentBase::FaultMessage))
                                .join(QLatin1String("; "))));
    }
    return loaded == branchEmployees;
}
