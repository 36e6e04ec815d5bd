/*
 * Supplies the form names and record folders with which the base session is built. Both
 * constructors begin with the same inventory forms and inventory records, and differ in what they
 * add. The work of loading and starting is left to the base class.
 */
#include "NKInventoryTestSession.h"

#include "FileTestSupport.h"

namespace {

// The result is one group with a single list of names: the fixed ones, those of the build macro,
// split at its commas, and last the caller's.
NKFormTestSession::StagedForms inventoryForms(const QStringList& extraForms = {})
{
    QStringList forms{QStringLiteral("FormWarehouse"), QStringLiteral("FormItemCategory"),
                      QStringLiteral("FormItemMovementTypeConcept"), QStringLiteral("FormItem"),
                      QStringLiteral("FormItemMovementConsolidated"), QStringLiteral("FormItemClassification"),
                      QStringLiteral("FormItemMovement"), QStringLiteral("FormItemMovementDetail"),
                      QStringLiteral("FormTransferExpense"), QStringLiteral("FormEgressTicket"),
                      QStringLiteral("FormDatabaseConfig"), QStringLiteral("FormTransmissionPolicy"),
                      QStringLiteral("FormCity"), QStringLiteral("FormPurchasesConfig")};
    forms += QString::fromLatin1(STANDIN_INVENTORY_FORMS).split(QLatin1Char(','));
    forms += extraForms;
    return {{QStringLiteral("DolvanComponents"), forms}};
}

} // namespace

// A call with one list lands here, so that list names forms to leave out, not to add.
NKInventoryTestSession::NKInventoryTestSession(const QStringList& leftOut)
    : NKFormTestSession(inventoryForms({QStringLiteral("FormAccount"), QStringLiteral("FormAccountStructure")}),
                        QStringList{FileTestSupport::sourcePath("tests/forms/inventory/modules"),
                                    FileTestSupport::sourcePath("tests/forms/inventory/chartmodules")},
                        leftOut)
{
}

// The account forms and the chart folder are not added here; a caller whose records need them
// passes both.
NKInventoryTestSession::NKInventoryTestSession(const QStringList& extraForms, const QStringList& extraModuleFolders,
                                               const QStringList& leftOut)
    : NKFormTestSession(inventoryForms(extraForms),
                        QStringList{FileTestSupport::sourcePath("tests/forms/inventory/modules")} + extraModuleFolders,
                        leftOut)
{
}

// Gives names only; the records these forms read must come through extraModuleFolders.
QStringList NKInventoryTestSession::entryForms()
{
    return {QStringLiteral("FormAccountEntry"), QStringLiteral("FormAccountEntryDetail"),
            QStringLiteral("FormAccountEntryType"), QStringLiteral("FormAccountingConfig"),
            QStringLiteral("FormFiscalMonth")};
}
