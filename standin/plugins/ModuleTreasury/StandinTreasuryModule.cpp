/*
 * Answers with the treasury module's constant title, name and key under the AreaSystem area; the
 * icon is empty and initialize() does nothing.
 */
#include "StandinTreasuryModule.h"

QIcon StandinTreasuryModule::icon()
{
    return QIcon();
}

QString StandinTreasuryModule::title()
{
    return tr("Tesorería");
}

QString StandinTreasuryModule::moduleName()
{
    return QStringLiteral("ModuleTreasury");
}

QString StandinTreasuryModule::moduleKey()
{
    return QStringLiteral("TRY");
}

void StandinTreasuryModule::initialize()
{
}

QString StandinTreasuryModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
