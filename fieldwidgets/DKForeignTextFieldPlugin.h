/*
 * Declares the plugin class that makes foreign key fields; the base gets its description from the
 * constructor, the widget from createWidget().
 */
#ifndef DKFOREIGNTEXTFIELDPLUGIN_H
#define DKFOREIGNTEXTFIELDPLUGIN_H

#include "DKWidgetPlugin.h"

// Offers DKForeignTextField in the interface designer.
class DOLVAN_QTPLUGINS_EXPORT DKForeignTextFieldPlugin : public DKWidgetPlugin
{
    Q_OBJECT

public:
    explicit DKForeignTextFieldPlugin(QObject* parent = nullptr);

    QWidget* createWidget(QWidget* parent) override;
};

#endif // DKFOREIGNTEXTFIELDPLUGIN_H
