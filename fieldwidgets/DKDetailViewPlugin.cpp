/*
 * Describes the detail view to the plugin base and creates a new one per call, under the given
 * parent.
 */
#include "DKDetailViewPlugin.h"

#include "DKDetailView.h"

DKDetailViewPlugin::DKDetailViewPlugin(QObject* parent)
    : DKWidgetPlugin(QStringLiteral("DKDetailView"), tr("Detail View"),
                     QSize(110, 90), parent)
{
}

QWidget* DKDetailViewPlugin::createWidget(QWidget* parent)
{
    return new DKDetailView(parent);
}
