/*
 * Describes the monthly sales page by constant names under ModuleAdministration and keeps one
 * piece of state, a preparation count.
 */
#include "StandinSalesReport.h"

QIcon StandinSalesReport::icon()
{
    return QIcon();
}

QString StandinSalesReport::description()
{
    return tr("Ventas del mes por vendedor");
}

QString StandinSalesReport::title()
{
    return tr("Ventas del mes");
}

QString StandinSalesReport::pageName()
{
    return QStringLiteral("monthly");
}

QString StandinSalesReport::directoryName()
{
    return QStringLiteral("sales");
}

void StandinSalesReport::prepare()
{
    // A property not yet set reads as an invalid QVariant, whose toInt() is 0, so the first call
    // stores 1.
    setProperty("preparations", property("preparations").toInt() + 1);
}

QString StandinSalesReport::viewName()
{
    return QStringLiteral("ReportStandinSales");
}

QString StandinSalesReport::moduleName()
{
    return QStringLiteral("ModuleAdministration");
}
