#ifndef DKINTEGERFIELDPLUGIN_H
#define DKINTEGERFIELDPLUGIN_H

#include "DKWidgetPlugin.h"

// Offers DKIntegerField in the interface designer.
class DOLVAN_QTPLUGINS_EXPORT DKIntegerFieldPlugin : public DKWidgetPlugin
{
    Q_OBJECT

public:
    explicit DKIntegerFieldPlugin(QObject* parent = nullptr);

    QWidget* createWidget(QWidget* parent) override;
};

#endif // DKINTEGERFIELDPLUGIN_H
