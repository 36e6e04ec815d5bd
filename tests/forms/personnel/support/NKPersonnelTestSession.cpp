/*
 * Builds the session for the personnel form cases by handing the base class the forms to stage,
 * the folders with test records and the forms to leave out. Everything happens in the
 * constructor's initialiser list, so the class adds no state of its own.
 */
#include "NKPersonnelTestSession.h"

#include "FileTestSupport.h"

namespace {

// Splits on each comma and trims nothing, so a space after a comma would become part of a form
// name.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

NKFormTestSession::StagedForms personnelForms()
{
    const QStringList forms{
        QStringLiteral("FormHumanResourcesConfig"), QStringLiteral("FormEmployeeMovement"),
        QStringLiteral("FormWorkedTime"), QStringLiteral("FormWorkedTimeDetail"),
        QStringLiteral("FormVacation"), QStringLiteral("FormVacationDetail"), QStringLiteral("FormOvertime"),
        QStringLiteral("FormPerson"), QStringLiteral("FormCompany"), QStringLiteral("FormAccount"),
        QStringLiteral("FormAccountingConfig"), QStringLiteral("FormAccountStructure"),
        QStringLiteral("FormExchangeRateDetail"),
        QStringLiteral("FormExchangeRate"), QStringLiteral("FormFiscalMonth"),
        QStringLiteral("FormDatabaseConfig"), QStringLiteral("FormTransmissionPolicy"),
        QStringLiteral("FormItemCategory"), QStringLiteral("FormPriceList"), QStringLiteral("FormPriceListDetail"),
        QStringLiteral("FormAccountsPayableConcept"), QStringLiteral("FormServerConfig"),
        QStringLiteral("FormExpensesConcept")};
    // One plug-in group, DolvanComponents, carries the listed forms followed by the three
    // comma-separated lists that the macros supply.
    return {{QStringLiteral("DolvanComponents"),
             forms + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_PERSONNEL_FORMS)
                 + names(STANDIN_ACCOUNTING_FORMS)}};
}

} // namespace

// The caller's folders go after the shared and the personnel ones, and leftOut passes through
// unchanged.
NKPersonnelTestSession::NKPersonnelTestSession(const QStringList& moduleFolders, const QStringList& leftOut)
    : NKFormTestSession(personnelForms(),
                        QStringList{FileTestSupport::standinModulesFolder(),
                                    FileTestSupport::sourcePath("tests/forms/personnel/modules")}
                            + moduleFolders,
                        leftOut)
{
}
