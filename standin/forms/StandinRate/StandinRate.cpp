/*
 * Describes the stnRate table to the form framework as a Register form ordered by date, with the
 * key settling the order within a day; it tells its key column on request and accepts any record.
 */
#include "StandinRate.h"

StandinRate::StandinRate()
{
    _orderBy = QStringLiteral("T0.fldDate, T0.pkyRate");
}

int StandinRate::componentType()
{
    return Register;
}

QIcon StandinRate::icon()
{
    return QIcon();
}

QString StandinRate::title()
{
    return tr("Tipos de cambio");
}

QString StandinRate::componentName()
{
    return QStringLiteral("FormStandinRate");
}

QString StandinRate::dbTable()
{
    return QStringLiteral("stnRate");
}

void StandinRate::uiSetup()
{
    setupUi(this);
}

QVariant StandinRate::processRequestExec(const QString& request, const QVariant&)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyRate");
    return QVariant();
}

bool StandinRate::validateFormRecord(QWidget**)
{
    return true;
}
