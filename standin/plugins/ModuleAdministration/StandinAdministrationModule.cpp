/*
 * Answers with the administration module's fixed title, name and key; the sales report and the
 * note voucher return this same ModuleAdministration name as their module.
 */
#include "StandinAdministrationModule.h"

QIcon StandinAdministrationModule::icon()
{
    return QIcon();
}

QString StandinAdministrationModule::title()
{
    return tr("Administración");
}

QString StandinAdministrationModule::moduleName()
{
    return QStringLiteral("ModuleAdministration");
}

QString StandinAdministrationModule::moduleKey()
{
    return QStringLiteral("ADM");
}

void StandinAdministrationModule::initialize()
{
}

QString StandinAdministrationModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
