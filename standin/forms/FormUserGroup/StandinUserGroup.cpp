#include "StandinUserGroup.h"

int StandinUserGroup::componentType()
{
    return Register;
}

QIcon StandinUserGroup::icon()
{
    return QIcon();
}

QString StandinUserGroup::title()
{
    return tr("Usuarios X Grupo");
}

QString StandinUserGroup::componentName()
{
    return QStringLiteral("FormUserGroup");
}

QString StandinUserGroup::dbTable()
{
    return QStringLiteral("accUserGroup");
}

void StandinUserGroup::uiSetup()
{
    setupUi(this);
}

QVariant StandinUserGroup::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(argument)
    if (request == QLatin1String("FLDUser"))
        return QStringLiteral("codUser");
    if (request == QLatin1String("FLDGroup"))
        return QStringLiteral("codGroup");
    return QVariant();
}

bool StandinUserGroup::validateFormRecord(QWidget** focusWidget)
{
    DKForeignComboField* empty = xfcUser->currentValue().isEmpty()
        ? xfcUser
        : (xfcGroup->currentValue().isEmpty() ? xfcGroup : nullptr);
    if (!empty)
        return true;
    *focusWidget = empty;
    return false;
}
