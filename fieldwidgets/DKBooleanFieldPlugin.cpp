/*
 * Hands the base class the field's name, label and size, and creates each field under the given
 * parent.
 */
#include "DKBooleanFieldPlugin.h"

#include "DKBooleanField.h"

DKBooleanFieldPlugin::DKBooleanFieldPlugin(QObject* parent)
    : DKWidgetPlugin(QStringLiteral("DKBooleanField"), tr("Check Box"),
                     QSize(113, 25), parent)
{
}

QWidget* DKBooleanFieldPlugin::createWidget(QWidget* parent)
{
    return new DKBooleanField(parent);
}
