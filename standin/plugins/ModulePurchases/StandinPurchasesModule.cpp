/*
 * Answers with the purchases module's constant title, name and key; the AreaSystem literal ties it
 * to the page that StandinSystemArea names.
 */
#include "StandinPurchasesModule.h"

QIcon StandinPurchasesModule::icon()
{
    return QIcon();
}

QString StandinPurchasesModule::title()
{
    return tr("Compras");
}

QString StandinPurchasesModule::moduleName()
{
    return QStringLiteral("ModulePurchases");
}

QString StandinPurchasesModule::moduleKey()
{
    return QStringLiteral("PCH");
}

void StandinPurchasesModule::initialize()
{
}

QString StandinPurchasesModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
