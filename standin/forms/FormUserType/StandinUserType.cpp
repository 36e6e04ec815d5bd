/*
 * Describes to the host a form of kind Parameter kept in accUserType; it has no widgets to set up,
 * gives an invalid QVariant to any request and puts no condition on the records.
 */
#include "StandinUserType.h"

int StandinUserType::componentType()
{
    return Parameter;
}

QIcon StandinUserType::icon()
{
    return QIcon();
}

QString StandinUserType::title()
{
    return tr("Tipos de Usuario");
}

QString StandinUserType::componentName()
{
    return QStringLiteral("FormUserType");
}

QString StandinUserType::dbTable()
{
    return QStringLiteral("accUserType");
}

void StandinUserType::uiSetup()
{
}

QVariant StandinUserType::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(request)
    Q_UNUSED(argument)
    return QVariant();
}

bool StandinUserType::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}
