#ifndef STANDINSERVERCONFIG_H
#define STANDINSERVERCONFIG_H

#include "NKComponentBase.h"

// The server's configuration form: one record of settings (srvServerConfig)
// that the host activates and waits for after every login, before the user
// goes on. It offers no window of its own.
class StandinServerConfig : public NKComponentBase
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

#endif // STANDINSERVERCONFIG_H
