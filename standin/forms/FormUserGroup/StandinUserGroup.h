#ifndef STANDINUSERGROUP_H
#define STANDINUSERGROUP_H

#include "NKComponentBase.h"
#include "ui_uiStandinUserGroup.h"

// The members of the groups of users (accUserGroup): one record per user
// and group. It tells the message forms its user and group columns.
class StandinUserGroup : public NKComponentBase, public Ui::uiStandinUserGroup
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

#endif // STANDINUSERGROUP_H
