#ifndef DKDATEFIELDPLUGIN_H
#define DKDATEFIELDPLUGIN_H

#include "DKWidgetPlugin.h"

// Offers DKDateField in the interface designer.
class DOLVAN_QTPLUGINS_EXPORT DKDateFieldPlugin : public DKWidgetPlugin
{
    Q_OBJECT

public:
    explicit DKDateFieldPlugin(QObject* parent = nullptr);

    QWidget* createWidget(QWidget* parent) override;
};

#endif // DKDATEFIELDPLUGIN_H
