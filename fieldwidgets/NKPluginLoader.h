#ifndef NKPLUGINLOADER_H
#define NKPLUGINLOADER_H

#include "DolvanQtPluginsGlobal.h"

#include <QUiLoader>

// Builds widget trees from interface descriptions (.ui) at run time, creating
// the eleven field widgets itself and every other class through Qt's loader.
class DOLVAN_QTPLUGINS_EXPORT NKPluginLoader : public QUiLoader
{
    Q_OBJECT

public:
    explicit NKPluginLoader(QObject* parent = nullptr);

    // A field widget named `name` for one of the field widget class names
    // (compared exactly); Qt's loader answers any other class.
    QWidget* createWidget(const QString& className, QWidget* parent = nullptr,
                          const QString& name = QString()) override;
};

#endif // NKPLUGINLOADER_H
