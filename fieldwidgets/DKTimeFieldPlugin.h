#ifndef DKTIMEFIELDPLUGIN_H
#define DKTIMEFIELDPLUGIN_H

#include "DKWidgetPlugin.h"

// Offers DKTimeField in the interface designer.
class DOLVAN_QTPLUGINS_EXPORT DKTimeFieldPlugin : public DKWidgetPlugin
{
    Q_OBJECT

public:
    explicit DKTimeFieldPlugin(QObject* parent = nullptr);

    QWidget* createWidget(QWidget* parent) override;
};

#endif // DKTIMEFIELDPLUGIN_H
