/*
 * Hands the base class the date field's name, label and size, and creates fields on request.
 */
#include "DKDateFieldPlugin.h"

#include "DKDateField.h"

DKDateFieldPlugin::DKDateFieldPlugin(QObject* parent)
    : DKWidgetPlugin(QStringLiteral("DKDateField"), tr("Date Field"),
                     QSize(113, 20), parent)
{
}

QWidget* DKDateFieldPlugin::createWidget(QWidget* parent)
{
    return new DKDateField(parent);
}
