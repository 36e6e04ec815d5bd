#ifndef STANDINUSERTYPE_H
#define STANDINUSERTYPE_H

#include "NKComponentBase.h"

// The types of users (accUserType): administrator, supervisor and user, the
// last one the type whose rights are recorded form by form. The user form
// offers its records in its type combo. It offers no window of its own.
class StandinUserType : public NKComponentBase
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

#endif // STANDINUSERTYPE_H
