/*
 * Hands the combo field's class name, translated label and size to the plugin base, and builds
 * fields on request.
 */
#include "DKForeignComboFieldPlugin.h"

#include "DKForeignComboField.h"

DKForeignComboFieldPlugin::DKForeignComboFieldPlugin(QObject* parent)
    : DKWidgetPlugin(QStringLiteral("DKForeignComboField"), tr("Foreign Combo Field"),
                     QSize(113, 20), parent)
{
}

QWidget* DKForeignComboFieldPlugin::createWidget(QWidget* parent)
{
    return new DKForeignComboField(parent);
}
