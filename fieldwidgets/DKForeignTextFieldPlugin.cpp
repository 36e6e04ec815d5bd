/*
 * Hands the key field's class name, translated label and size to the plugin base, and builds
 * fields on request.
 */
#include "DKForeignTextFieldPlugin.h"

#include "DKForeignTextField.h"

DKForeignTextFieldPlugin::DKForeignTextFieldPlugin(QObject* parent)
    : DKWidgetPlugin(QStringLiteral("DKForeignTextField"), tr("Foreign Text Field"),
                     QSize(113, 20), parent)
{
}

QWidget* DKForeignTextFieldPlugin::createWidget(QWidget* parent)
{
    return new DKForeignTextField(parent);
}
