/*
 * Tells whether the item form currently holds a vehicle by finding that form through the asker's
 * main window and asking it for its current type.
 */
#include "NKVehicleItem.h"

#include "NKComponentBase.h"
#include "NKMainWindowBase.h"

namespace {

// The item type of vehicles.
const QString vehicleType = QStringLiteral("4");

} // namespace

QString NKVehicleItem::itemForm()
{
    return QStringLiteral("FormItem");
}

bool NKVehicleItem::isShown(const NKComponentBase& asker)
{
    NKMainWindowBase* host = asker.mainWindow();
    NKComponentBase* items = host ? host->findComponent(itemForm()) : nullptr;
    return items && items->processRequestExec(QStringLiteral("CurrentType"), QVariant()).toString() == vehicleType;
}
