/*
 * Describes the stnPersonPhone table to the form framework as a Detail form whose master is the
 * people's form, named in masterComponent(). Other forms can ask it for its key column and for
 * codPerson, the column that holds the person; other requests get an empty QVariant, and any
 * record passes validation.
 */
#include "StandinPersonPhone.h"

StandinPersonPhone::StandinPersonPhone()
{
    _orderBy = QStringLiteral("T0.pkyPersonPhone");
}

int StandinPersonPhone::componentType()
{
    return Detail;
}

QIcon StandinPersonPhone::icon()
{
    return QIcon();
}

QString StandinPersonPhone::title()
{
    return tr("Teléfonos");
}

QString StandinPersonPhone::componentName()
{
    return QStringLiteral("FormStandinPersonPhone");
}

QString StandinPersonPhone::masterComponent() const
{
    return QStringLiteral("FormStandinPerson");
}

QString StandinPersonPhone::dbTable()
{
    return QStringLiteral("stnPersonPhone");
}

void StandinPersonPhone::uiSetup()
{
    setupUi(this);
}

QVariant StandinPersonPhone::processRequestExec(const QString& request, const QVariant&)
{
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyPersonPhone");
    if (request == QLatin1String("FLDPerson"))
        return QStringLiteral("codPerson");
    return QVariant();
}

bool StandinPersonPhone::validateFormRecord(QWidget**)
{
    return true;
}
