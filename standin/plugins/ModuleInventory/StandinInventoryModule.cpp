/*
 * Answers with the inventory module's constant title, name and key; its areaName() has to stay
 * equal to the one StandinSystemArea returns.
 */
#include "StandinInventoryModule.h"

QIcon StandinInventoryModule::icon()
{
    return QIcon();
}

QString StandinInventoryModule::title()
{
    return tr("Inventarios");
}

QString StandinInventoryModule::moduleName()
{
    return QStringLiteral("ModuleInventory");
}

QString StandinInventoryModule::moduleKey()
{
    return QStringLiteral("INV");
}

void StandinInventoryModule::initialize()
{
}

QString StandinInventoryModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
