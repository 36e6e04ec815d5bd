/*
 * Answers with the vehicles module's constant title, name and key under the AreaSystem area; no
 * method depends on another or on call order.
 */
#include "StandinVehiclesModule.h"

QIcon StandinVehiclesModule::icon()
{
    return QIcon();
}

QString StandinVehiclesModule::title()
{
    return tr("Vehículos");
}

QString StandinVehiclesModule::moduleName()
{
    return QStringLiteral("ModuleVehicles");
}

QString StandinVehiclesModule::moduleKey()
{
    return QStringLiteral("VHC");
}

void StandinVehiclesModule::initialize()
{
}

QString StandinVehiclesModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
