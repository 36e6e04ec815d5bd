/*
 * Answers with the production module's constant title, name and key under the AreaSystem area,
 * with an empty icon and no start-up work.
 */
#include "StandinProductionModule.h"

QIcon StandinProductionModule::icon()
{
    return QIcon();
}

QString StandinProductionModule::title()
{
    return tr("Producción");
}

QString StandinProductionModule::moduleName()
{
    return QStringLiteral("ModuleProduction");
}

QString StandinProductionModule::moduleKey()
{
    return QStringLiteral("PRD");
}

void StandinProductionModule::initialize()
{
}

QString StandinProductionModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
