/*
 * Describes DKTimeField to the interface designer through the base class and creates its instances
 * under the given parent.
 */
#include "DKTimeFieldPlugin.h"

#include "DKTimeField.h"

DKTimeFieldPlugin::DKTimeFieldPlugin(QObject* parent)
    : DKWidgetPlugin(QStringLiteral("DKTimeField"), tr("Time Field"),
                     QSize(113, 20), parent)
{
}

QWidget* DKTimeFieldPlugin::createWidget(QWidget* parent)
{
    return new DKTimeField(parent);
}
