#ifndef DKTEXTFIELDPLUGIN_H
#define DKTEXTFIELDPLUGIN_H

#include "DKWidgetPlugin.h"

// Offers DKTextField in the interface designer.
class DOLVAN_QTPLUGINS_EXPORT DKTextFieldPlugin : public DKWidgetPlugin
{
    Q_OBJECT

public:
    explicit DKTextFieldPlugin(QObject* parent = nullptr);

    QWidget* createWidget(QWidget* parent) override;
};

#endif // DKTEXTFIELDPLUGIN_H
