#ifndef STANDINUSERGROUP_H
#define STANDINUSERGROUP_H

#include "NKComponentBase.h"
#include "ui_uiStandinUserGroup.h"

// The members of the groups of users (accUserGroup): one record per user
// and group, a user once in each group. It tells the message forms its user and group columns.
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
    // Both chosen, and the user not in the group already.
    bool validateFormRecord(QWidget** focusWidget) override;

protected:
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    bool isMemberAlready();

    bool _memberFound = false;
};

#endif // STANDINUSERGROUP_H
