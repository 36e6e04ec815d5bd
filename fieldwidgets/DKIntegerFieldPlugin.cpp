/*
 * Gives the base plugin the field's name, label and size, and creates a field when asked.
 */
#include "DKIntegerFieldPlugin.h"

#include "DKIntegerField.h"

DKIntegerFieldPlugin::DKIntegerFieldPlugin(QObject* parent)
    : DKWidgetPlugin(QStringLiteral("DKIntegerField"), tr("Integer Field"),
                     QSize(113, 25), parent)
{
}

QWidget* DKIntegerFieldPlugin::createWidget(QWidget* parent)
{
    return new DKIntegerField(parent);
}
