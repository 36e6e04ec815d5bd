#include "NKSalesNoteTestSession.h"

#include "FileTestSupport.h"

namespace {

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

NKFormTestSession::StagedForms salesNoteForms()
{
    const QStringList forms{QStringLiteral("FormSalesNote"),         QStringLiteral("FormSalesNoteDetail"),
                            QStringLiteral("FormSalesConfig"),       QStringLiteral("FormSalesPlace"),
                            QStringLiteral("FormPriceList"),         QStringLiteral("FormPriceListDetail"),
                            QStringLiteral("FormItem"),              QStringLiteral("FormItemCategory"),
                            QStringLiteral("FormItemMovementConsolidated"), QStringLiteral("FormWarehouse"),
                            QStringLiteral("FormPerson"),            QStringLiteral("FormCompany"),
                            QStringLiteral("FormExchangeRate"),      QStringLiteral("FormExchangeRateDetail"),
                            QStringLiteral("FormAccountingConfig"),  QStringLiteral("FormTaxesConfig"),
                            QStringLiteral("FormDatabaseConfig"),    QStringLiteral("FormTransmissionPolicy"),
                            QStringLiteral("FormFiscalMonth"),       QStringLiteral("FormBillingSalesPlace"),
                            QStringLiteral("FormAuthorizationControl"), QStringLiteral("FormTaxAlgorithm"),
                            QStringLiteral("FormSalesLedger"),       QStringLiteral("FormOrderNoteCounterfoil"),
                            QStringLiteral("FormSalesInvoiceStatus"), QStringLiteral("FormBillType"),
                            QStringLiteral("FormInvoiceSheetType")};
    return {{QStringLiteral("DolvanComponents"),
             forms + names(STANDIN_SALES_FORMS) + names(STANDIN_SALESNOTE_FORMS) + names(STANDIN_DOCUMENTS_FORMS)
                 + names(STANDIN_INVENTORY_FORMS)
                 + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_ACCOUNTING_FORMS)}};
}

} // namespace

NKSalesNoteTestSession::NKSalesNoteTestSession(const QStringList& leftOut)
    : NKFormTestSession(salesNoteForms(),
                        QStringList{FileTestSupport::sourcePath("tests/forms/sales/modules"),
                                    FileTestSupport::sourcePath("tests/forms/sales/notemodules"),
                                    FileTestSupport::sourcePath("tests/forms/sales/savemodules")},
                        leftOut)
{
}
