#ifndef DKREGULARFIELDPLUGIN_H
#define DKREGULARFIELDPLUGIN_H

#include "DKWidgetPlugin.h"

// Offers DKRegularField in the interface designer.
class DOLVAN_QTPLUGINS_EXPORT DKRegularFieldPlugin : public DKWidgetPlugin
{
    Q_OBJECT

public:
    explicit DKRegularFieldPlugin(QObject* parent = nullptr);

    QWidget* createWidget(QWidget* parent) override;
};

#endif // DKREGULARFIELDPLUGIN_H
