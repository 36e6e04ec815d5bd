/*
 * Describes DKPrimaryKey to the interface designer through the base class and creates its
 * instances under the given parent.
 */
#include "DKPrimaryKeyPlugin.h"

#include "DKPrimaryKey.h"

DKPrimaryKeyPlugin::DKPrimaryKeyPlugin(QObject* parent)
    : DKWidgetPlugin(QStringLiteral("DKPrimaryKey"), tr("Primary Key"),
                     QSize(113, 25), parent)
{
}

QWidget* DKPrimaryKeyPlugin::createWidget(QWidget* parent)
{
    return new DKPrimaryKey(parent);
}
