#include "NKInventoryTestSession.h"

#include "FileTestSupport.h"

namespace {

NKFormTestSession::StagedForms inventoryForms()
{
    QStringList forms{QStringLiteral("FormWarehouse"), QStringLiteral("FormItemCategory"),
                      QStringLiteral("FormItemMovementTypeConcept"), QStringLiteral("FormItem"),
                      QStringLiteral("FormItemMovementConsolidated"), QStringLiteral("FormItemClassification"),
                      QStringLiteral("FormItemMovement"), QStringLiteral("FormItemMovementDetail"),
                      QStringLiteral("FormDatabaseConfig"), QStringLiteral("FormTransmissionPolicy"),
                      QStringLiteral("FormCity")};
    forms += QString::fromLatin1(STANDIN_INVENTORY_FORMS).split(QLatin1Char(','));
    return {{QStringLiteral("DolvanComponents"), forms}};
}

} // namespace

NKInventoryTestSession::NKInventoryTestSession(const QStringList& leftOut)
    : NKFormTestSession(inventoryForms(),
                        QStringList{FileTestSupport::sourcePath("tests/forms/inventory/modules")}, leftOut)
{
}
