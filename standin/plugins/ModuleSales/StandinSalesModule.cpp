/*
 * Answers with the sales module's constant title, name and key under the AreaSystem area, and does
 * nothing on initialize().
 */
#include "StandinSalesModule.h"

QIcon StandinSalesModule::icon()
{
    return QIcon();
}

QString StandinSalesModule::title()
{
    return tr("Ventas");
}

QString StandinSalesModule::moduleName()
{
    return QStringLiteral("ModuleSales");
}

QString StandinSalesModule::moduleKey()
{
    return QStringLiteral("SLS");
}

void StandinSalesModule::initialize()
{
}

QString StandinSalesModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
