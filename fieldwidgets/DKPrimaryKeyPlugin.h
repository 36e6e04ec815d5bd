#ifndef DKPRIMARYKEYPLUGIN_H
#define DKPRIMARYKEYPLUGIN_H

#include "DKWidgetPlugin.h"

// Offers DKPrimaryKey in the interface designer.
class DOLVAN_QTPLUGINS_EXPORT DKPrimaryKeyPlugin : public DKWidgetPlugin
{
    Q_OBJECT

public:
    explicit DKPrimaryKeyPlugin(QObject* parent = nullptr);

    QWidget* createWidget(QWidget* parent) override;
};

#endif // DKPRIMARYKEYPLUGIN_H
