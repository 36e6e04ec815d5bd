/*
 * Answers with the fixed-assets module's title, name and key, all constants, and puts it under
 * AreaSystem; only the title goes through translation.
 */
#include "StandinFixedAssetsModule.h"

QIcon StandinFixedAssetsModule::icon()
{
    return QIcon();
}

QString StandinFixedAssetsModule::title()
{
    return tr("Activos Fijos");
}

QString StandinFixedAssetsModule::moduleName()
{
    return QStringLiteral("ModuleFixedAssets");
}

QString StandinFixedAssetsModule::moduleKey()
{
    return QStringLiteral("FAS");
}

void StandinFixedAssetsModule::initialize()
{
}

QString StandinFixedAssetsModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
