#ifndef STANDINUSER_H
#define STANDINUSER_H

#include "NKComponentBase.h"

// A stand-in of the user form, enough for the host: a register form on the
// users' table whose update fragment stores the login token.
class StandinUser : public NKComponentBase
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

#endif // STANDINUSER_H
