/*
 * Declares the plugin class that makes foreign combo fields; the base gets its description from
 * the constructor, the widget from createWidget().
 */
#ifndef DKFOREIGNCOMBOFIELDPLUGIN_H
#define DKFOREIGNCOMBOFIELDPLUGIN_H

#include "DKWidgetPlugin.h"

// Offers DKForeignComboField in the interface designer.
class DOLVAN_QTPLUGINS_EXPORT DKForeignComboFieldPlugin : public DKWidgetPlugin
{
    Q_OBJECT

public:
    explicit DKForeignComboFieldPlugin(QObject* parent = nullptr);

    QWidget* createWidget(QWidget* parent) override;
};

#endif // DKFOREIGNCOMBOFIELDPLUGIN_H
