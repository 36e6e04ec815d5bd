/*
 * Describes to the host a form of kind Parameter kept in dbaTransmissionPolicy, with a title that
 * goes through translation; it sets up no widgets, has no named requests to answer, so each gets
 * an invalid QVariant, and lets any record through.
 */
#include "StandinTransmissionPolicy.h"

int StandinTransmissionPolicy::componentType()
{
    return Parameter;
}

QIcon StandinTransmissionPolicy::icon()
{
    return QIcon();
}

QString StandinTransmissionPolicy::title()
{
    return tr("Políticas de Transmisión");
}

QString StandinTransmissionPolicy::componentName()
{
    return QStringLiteral("FormTransmissionPolicy");
}

QString StandinTransmissionPolicy::dbTable()
{
    return QStringLiteral("dbaTransmissionPolicy");
}

void StandinTransmissionPolicy::uiSetup()
{
}

QVariant StandinTransmissionPolicy::processRequestExec(const QString& request,
                                                       const QVariant& argument)
{
    Q_UNUSED(request)
    Q_UNUSED(argument)
    return QVariant();
}

bool StandinTransmissionPolicy::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}
