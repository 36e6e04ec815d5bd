/*
 * Describes DKRegularField to the interface designer through the base class and creates its
 * instances under the given parent.
 */
#include "DKRegularFieldPlugin.h"

#include "DKRegularField.h"

DKRegularFieldPlugin::DKRegularFieldPlugin(QObject* parent)
    : DKWidgetPlugin(QStringLiteral("DKRegularField"), tr("Regular Field"),
                     QSize(113, 25), parent)
{
}

QWidget* DKRegularFieldPlugin::createWidget(QWidget* parent)
{
    return new DKRegularField(parent);
}
