/*
 * Answers with the taxes module's constant title, name and key under the AreaSystem area; only the
 * title is translated.
 */
#include "StandinTaxesModule.h"

QIcon StandinTaxesModule::icon()
{
    return QIcon();
}

QString StandinTaxesModule::title()
{
    return tr("Impuestos");
}

QString StandinTaxesModule::moduleName()
{
    return QStringLiteral("ModuleTaxes");
}

QString StandinTaxesModule::moduleKey()
{
    return QStringLiteral("TXS");
}

void StandinTaxesModule::initialize()
{
}

QString StandinTaxesModule::areaName()
{
    return QStringLiteral("AreaSystem");
}
