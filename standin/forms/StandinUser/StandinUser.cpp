/*
 * Describes a register form on the accUser table through fixed answers, with no icon and no
 * widgets to set up.
 */
#include "StandinUser.h"

int StandinUser::componentType()
{
    return Register;
}

QIcon StandinUser::icon()
{
    return QIcon();
}

QString StandinUser::title()
{
    return tr("Usuarios");
}

QString StandinUser::componentName()
{
    return QStringLiteral("FormUser");
}

QString StandinUser::dbTable()
{
    return QStringLiteral("accUser");
}

void StandinUser::uiSetup()
{
}

// Whatever the request, the answer is an invalid QVariant.
QVariant StandinUser::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(request)
    Q_UNUSED(argument)
    return QVariant();
}

// Accepts the record unchecked and leaves focusWidget as the caller set it.
bool StandinUser::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}
