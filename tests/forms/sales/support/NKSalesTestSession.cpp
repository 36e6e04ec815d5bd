#include "NKSalesTestSession.h"

#include "FileTestSupport.h"

namespace {

// Empty parts are kept here, so a list must have no doubled or trailing comma: "A,,B" would also
// ask for a form with an empty name.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

NKFormTestSession::StagedForms salesForms()
{
    const QStringList forms{QStringLiteral("FormSalesConfig"), QStringLiteral("FormSalesPlace"),
                            QStringLiteral("FormPriceList"), QStringLiteral("FormPriceListDetail"),
                            QStringLiteral("FormOrderNoteCounterfoil"), QStringLiteral("FormOrderNoteTransfer"),
                            QStringLiteral("FormItem"),
                            QStringLiteral("FormItemCategory"), QStringLiteral("FormWarehouse"),
                            QStringLiteral("FormPerson"), QStringLiteral("FormCompany"),
                            QStringLiteral("FormDatabaseConfig"), QStringLiteral("FormTransmissionPolicy"),
                            QStringLiteral("FormCurrency"), QStringLiteral("FormAccount"),
                            QStringLiteral("FormAccountStructure"), QStringLiteral("FormExpensesConcept")};
    return {{QStringLiteral("DolvanComponents"),
             forms + names(STANDIN_SALES_FORMS) + names(STANDIN_INVENTORY_FORMS) + names(STANDIN_OUTSIDE_FORMS)}};
}

} // namespace

// The common sales records are listed before those of the configuration forms, and the forms left
// out go straight to the base class.
NKSalesTestSession::NKSalesTestSession(const QStringList& leftOut)
    : NKFormTestSession(salesForms(),
                        QStringList{FileTestSupport::sourcePath("tests/forms/sales/modules"),
                                    FileTestSupport::sourcePath("tests/forms/sales/configmodules")},
                        leftOut)
{
}
