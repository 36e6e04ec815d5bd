/*
 * Describes DKTextField to the interface designer through the base class and creates its instances
 * under the given parent.
 */
#include "DKTextFieldPlugin.h"

#include "DKTextField.h"

DKTextFieldPlugin::DKTextFieldPlugin(QObject* parent)
    : DKWidgetPlugin(QStringLiteral("DKTextField"), tr("Text Field"),
                     QSize(113, 25), parent)
{
}

QWidget* DKTextFieldPlugin::createWidget(QWidget* parent)
{
    return new DKTextField(parent);
}
