#include "NKInventoryTestSession.h"

#include "FileTestSupport.h"

namespace {

NKFormTestSession::StagedForms inventoryForms(const QStringList& moreForms)
{
    QStringList forms{QStringLiteral("FormWarehouse"), QStringLiteral("FormItemCategory"),
                      QStringLiteral("FormItemMovementTypeConcept"), QStringLiteral("FormItem"),
                      QStringLiteral("FormItemMovementConsolidated"), QStringLiteral("FormItemClassification"),
                      QStringLiteral("FormItemMovement"), QStringLiteral("FormItemMovementDetail"),
                      QStringLiteral("FormTransferExpense"), QStringLiteral("FormEgressTicket"),
                      QStringLiteral("FormDatabaseConfig"), QStringLiteral("FormTransmissionPolicy"),
                      QStringLiteral("FormCity")};
    forms += QString::fromLatin1(STANDIN_INVENTORY_FORMS).split(QLatin1Char(','));
    forms += moreForms;
    return {{QStringLiteral("DolvanComponents"), forms}};
}

} // namespace

NKInventoryTestSession::NKInventoryTestSession(const QStringList& leftOut, const QStringList& moreForms,
                                               const QStringList& moreModuleFolders)
    : NKFormTestSession(inventoryForms(moreForms),
                        QStringList{FileTestSupport::sourcePath("tests/forms/inventory/modules")} + moreModuleFolders,
                        leftOut)
{
}

QStringList NKInventoryTestSession::entryForms()
{
    return {QStringLiteral("FormAccountEntry"), QStringLiteral("FormAccountEntryDetail"),
            QStringLiteral("FormAccountEntryType"), QStringLiteral("FormAccountingConfig"),
            QStringLiteral("FormFiscalMonth")};
}
