/*
 * Answers with the accounting module's fixed title, name and key, and places it in AreaSystem, the
 * same literal that StandinSystemArea::areaName() returns.
 */
#include "StandinAccountingModule.h"

QIcon StandinAccountingModule::icon()
{
    return QIcon();
}

QString StandinAccountingModule::title()
{
    return tr("Contabilidad");
}

QString StandinAccountingModule::moduleName()
{
    return QStringLiteral("ModuleAccounting");
}

QString StandinAccountingModule::moduleKey()
{
    return QStringLiteral("CON");
}

void StandinAccountingModule::initialize()
{
}

QString StandinAccountingModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
