#include "NKInventoryTestSession.h"

#include "FileTestSupport.h"
#include "NKComponentBase.h"

namespace {

NKFormTestSession::StagedForms inventoryForms()
{
    QStringList forms{QStringLiteral("FormWarehouse"), QStringLiteral("FormItemCategory"),
                      QStringLiteral("FormItemMovementTypeConcept"), QStringLiteral("FormItem"),
                      QStringLiteral("FormItemMovementConsolidated"), QStringLiteral("FormItemClassification"),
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

NKComponentBase* NKInventoryTestSession::open(const QString& name)
{
    NKComponentBase* found = form(name);
    if (!found) {
        qWarning("No form %s", qPrintable(name));
        return nullptr;
    }
    found->activate();
    if (!found->waitComponentInit(found)) {
        qWarning("No records of %s", qPrintable(name));
        return nullptr;
    }
    return found;
}
