/*
 * Answers with the human-resources module's constant title, name and key under the AreaSystem
 * area; it keeps no state, and initialize() has no work to do.
 */
#include "StandinHumanResourcesModule.h"

QIcon StandinHumanResourcesModule::icon()
{
    return QIcon();
}

QString StandinHumanResourcesModule::title()
{
    return tr("Recursos Humanos");
}

QString StandinHumanResourcesModule::moduleName()
{
    return QStringLiteral("ModuleHumanResources");
}

QString StandinHumanResourcesModule::moduleKey()
{
    return QStringLiteral("HRS");
}

void StandinHumanResourcesModule::initialize()
{
}

QString StandinHumanResourcesModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
