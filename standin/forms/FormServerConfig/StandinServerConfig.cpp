/*
 * Describes to the host a form of kind Config kept in srvServerConfig; it builds no widgets,
 * answers each request with an invalid QVariant and accepts any record without looking at it.
 */
#include "StandinServerConfig.h"

int StandinServerConfig::componentType()
{
    return Config;
}

QIcon StandinServerConfig::icon()
{
    return QIcon();
}

QString StandinServerConfig::title()
{
    return tr("Configuración del Servidor");
}

QString StandinServerConfig::componentName()
{
    return QStringLiteral("FormServerConfig");
}

QString StandinServerConfig::dbTable()
{
    return QStringLiteral("srvServerConfig");
}

void StandinServerConfig::uiSetup()
{
}

QVariant StandinServerConfig::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(request)
    Q_UNUSED(argument)
    return QVariant();
}

bool StandinServerConfig::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}
