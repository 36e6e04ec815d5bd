/*
 * Hands the record button's class name, translated label and size to the plugin base, and builds
 * buttons on request.
 */
#include "DKForeignComponentPlugin.h"

#include "DKForeignComponent.h"

DKForeignComponentPlugin::DKForeignComponentPlugin(QObject* parent)
    : DKWidgetPlugin(QStringLiteral("DKForeignComponent"), tr("Foreign Component Field"),
                     QSize(113, 20), parent)
{
}

QWidget* DKForeignComponentPlugin::createWidget(QWidget* parent)
{
    return new DKForeignComponent(parent);
}
