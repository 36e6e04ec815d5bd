#ifndef DKDETAILVIEWPLUGIN_H
#define DKDETAILVIEWPLUGIN_H

#include "DKWidgetPlugin.h"

// Offers DKDetailView in the interface designer.
class DOLVAN_QTPLUGINS_EXPORT DKDetailViewPlugin : public DKWidgetPlugin
{
    Q_OBJECT

public:
    explicit DKDetailViewPlugin(QObject* parent = nullptr);

    QWidget* createWidget(QWidget* parent) override;
};

#endif // DKDETAILVIEWPLUGIN_H
