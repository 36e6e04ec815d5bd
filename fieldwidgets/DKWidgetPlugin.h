#ifndef DKWIDGETPLUGIN_H
#define DKWIDGETPLUGIN_H

#include "DolvanQtPluginsGlobal.h"

#include <QObject>
#include <QSize>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// What the interface designer asks of one field widget: its name, header,
// group, description, icon and the text that places a new one on a form. Each
// field widget has a plug-in class derived from this one that creates it.
class DOLVAN_QTPLUGINS_EXPORT DKWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;
    QString codeTemplate() const override;

protected:
    // `className` is the widget's class, `description` its tool tip and
    // `defaultSize` the size of a widget newly placed on a form.
    DKWidgetPlugin(const QString& className, const QString& description,
                   const QSize& defaultSize, QObject* parent);

private:
    bool m_initialized = false;
    QString m_className;
    QString m_description;
    QSize m_defaultSize;
};

#endif // DKWIDGETPLUGIN_H
