/*
 * Answers with the payables module's constant title, name and key under the AreaSystem area; the
 * title is translatable, the other strings are identifiers.
 */
#include "StandinPayablesModule.h"

QIcon StandinPayablesModule::icon()
{
    return QIcon();
}

QString StandinPayablesModule::title()
{
    return tr("Cuentas por Pagar");
}

QString StandinPayablesModule::moduleName()
{
    return QStringLiteral("ModulePayables");
}

QString StandinPayablesModule::moduleKey()
{
    return QStringLiteral("PAY");
}

void StandinPayablesModule::initialize()
{
}

QString StandinPayablesModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
