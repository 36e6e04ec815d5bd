#ifndef NKPLUGINCOLLECTION_H
#define NKPLUGINCOLLECTION_H

#include "DolvanQtPluginsGlobal.h"

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

// The library's plug-in root object: offers the eleven field widgets in the
// interface designer's widget box.
class DOLVAN_QTPLUGINS_EXPORT NKPluginCollection : public QObject,
                                                   public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.dolvan.plugins")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit NKPluginCollection(QObject* parent = nullptr);

    QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

private:
    QList<QDesignerCustomWidgetInterface*> m_widgets;
};

#endif // NKPLUGINCOLLECTION_H
