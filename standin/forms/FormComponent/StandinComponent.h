#ifndef STANDINCOMPONENT_H
#define STANDINCOMPONENT_H

#include "NKComponentBase.h"

// The forms the server knows (accComponent): per form its key, the module
// plug-in it belongs to, its component type and its object name. It tells
// the access tab those columns. It offers no window of its own.
class StandinComponent : public NKComponentBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
};

#endif // STANDINCOMPONENT_H
