/*
 * Declares the plugin class that makes linked-record buttons; the base gets its description from
 * the constructor, the widget from createWidget().
 */
#ifndef DKFOREIGNCOMPONENTPLUGIN_H
#define DKFOREIGNCOMPONENTPLUGIN_H

#include "DKWidgetPlugin.h"

// Offers DKForeignComponent in the interface designer.
class DOLVAN_QTPLUGINS_EXPORT DKForeignComponentPlugin : public DKWidgetPlugin
{
    Q_OBJECT

public:
    explicit DKForeignComponentPlugin(QObject* parent = nullptr);

    QWidget* createWidget(QWidget* parent) override;
};

#endif // DKFOREIGNCOMPONENTPLUGIN_H
