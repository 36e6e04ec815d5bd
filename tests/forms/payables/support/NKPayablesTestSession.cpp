#include "NKPayablesTestSession.h"

#include "FileTestSupport.h"

namespace {

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

NKFormTestSession::StagedForms payablesForms()
{
    const QStringList forms{QStringLiteral("FormAccountsPayable"),     QStringLiteral("FormAccountsPayableDetail"),
                            QStringLiteral("FormExpensesConcept"),     QStringLiteral("FormRetentionDetail"),
                            QStringLiteral("FormRetentionType"),       QStringLiteral("FormCompany"),
                            QStringLiteral("FormPerson"),              QStringLiteral("FormAccount"),
                            QStringLiteral("FormAccountStructure"),    QStringLiteral("FormAccountingConfig"),
                            QStringLiteral("FormExchangeRate"),        QStringLiteral("FormExchangeRateDetail"),
                            QStringLiteral("FormFiscalMonth"),         QStringLiteral("FormDatabaseConfig"),
                            QStringLiteral("FormTransmissionPolicy"),  QStringLiteral("FormItemCategory"),
                            QStringLiteral("FormItem")};
    return {{QStringLiteral("DolvanComponents"),
             forms + names(STANDIN_PAYABLES_FORMS) + names(STANDIN_DOCUMENTS_FORMS) + names(STANDIN_SALESNOTE_FORMS)
                 + names(STANDIN_SALES_FORMS) + names(STANDIN_PURCHASES_FORMS) + names(STANDIN_ACCOUNTING_FORMS)
                 + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_PRODUCTION_FORMS) + names(STANDIN_ADMINISTRATION_FORMS)
                 + names(STANDIN_INVENTORY_FORMS)}};
}

} // namespace

NKPayablesTestSession::NKPayablesTestSession(const QStringList& leftOut)
    : NKFormTestSession(payablesForms(), QStringList{FileTestSupport::sourcePath("tests/forms/payables/modules")},
                        leftOut)
{
}
