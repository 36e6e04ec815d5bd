/*
 * Creates one designer plug-in object per field widget when the collection is constructed and
 * hands out the same list on each request.
 */
#include "NKPluginCollection.h"

#include "DKBooleanFieldPlugin.h"
#include "DKDateFieldPlugin.h"
#include "DKDetailViewPlugin.h"
#include "DKForeignComboFieldPlugin.h"
#include "DKForeignComponentPlugin.h"
#include "DKForeignTextFieldPlugin.h"
#include "DKIntegerFieldPlugin.h"
#include "DKPrimaryKeyPlugin.h"
#include "DKRegularFieldPlugin.h"
#include "DKTextFieldPlugin.h"
#include "DKTimeFieldPlugin.h"

NKPluginCollection::NKPluginCollection(QObject* parent)
    : QObject(parent)
{
    // Each plug-in receives the collection in its constructor, and the list holds plain pointers
    // and deletes nothing itself. A further field widget needs an entry here to be offered.
    m_widgets = {
        new DKPrimaryKeyPlugin(this),
        new DKBooleanFieldPlugin(this),
        new DKDateFieldPlugin(this),
        new DKDetailViewPlugin(this),
        new DKForeignComboFieldPlugin(this),
        new DKForeignComponentPlugin(this),
        new DKForeignTextFieldPlugin(this),
        new DKIntegerFieldPlugin(this),
        new DKRegularFieldPlugin(this),
        new DKTextFieldPlugin(this),
        new DKTimeFieldPlugin(this),
    };
}

QList<QDesignerCustomWidgetInterface*> NKPluginCollection::customWidgets() const
{
    return m_widgets;
}
