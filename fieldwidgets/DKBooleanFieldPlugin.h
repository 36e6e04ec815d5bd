#ifndef DKBOOLEANFIELDPLUGIN_H
#define DKBOOLEANFIELDPLUGIN_H

#include "DKWidgetPlugin.h"

// Offers DKBooleanField in the interface designer.
class DOLVAN_QTPLUGINS_EXPORT DKBooleanFieldPlugin : public DKWidgetPlugin
{
    Q_OBJECT

public:
    explicit DKBooleanFieldPlugin(QObject* parent = nullptr);

    QWidget* createWidget(QWidget* parent) override;
};

#endif // DKBOOLEANFIELDPLUGIN_H
