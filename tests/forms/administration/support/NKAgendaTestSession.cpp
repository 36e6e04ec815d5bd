/*
 * Builds the session for the person and company form tests by passing the base class the forms to
 * stage, two module folders and the forms to leave out. The forms, grouped under one component
 * name, are written out here except for two comma-separated lists that come in as macros.
 */
#include "NKAgendaTestSession.h"

#include "FileTestSupport.h"

namespace {

// Parts are neither trimmed nor dropped: "A,,B" gives three names, the middle one empty, and a
// space after a comma stays in the name.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

NKFormTestSession::StagedForms agendaForms()
{
    return {
        {QStringLiteral("DolvanComponents"),
         QStringList{QStringLiteral("FormPerson"), QStringLiteral("FormCompany"),
                     QStringLiteral("FormDatabaseConfig"), QStringLiteral("FormTransmissionPolicy"),
                     QStringLiteral("FormItemCategory"), QStringLiteral("FormAccount"),
                     QStringLiteral("FormPriceList"), QStringLiteral("FormPriceListDetail"),
                     QStringLiteral("FormHumanResourcesConfig"), QStringLiteral("FormEmployeeMovement"),
                     QStringLiteral("FormAccountsPayableConcept"), QStringLiteral("FormCurrency"),
                     QStringLiteral("FormContext"), QStringLiteral("FormExpensesConcept"),
                     QStringLiteral("FormDiscountException"), QStringLiteral("FormFixedDiscounts"),
                     QStringLiteral("FormSalesCommission"), QStringLiteral("FormItem")}
             + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_PERSONNEL_FORMS)},
    };
}

} // namespace

NKAgendaTestSession::NKAgendaTestSession(const QStringList& leftOut)
    : NKFormTestSession(agendaForms(),
                        QStringList{FileTestSupport::standinModulesFolder(),
                                    FileTestSupport::sourcePath("tests/forms/administration/modules")},
                        leftOut)
{
}
