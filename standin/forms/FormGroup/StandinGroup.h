#ifndef STANDINGROUP_H
#define STANDINGROUP_H

#include "NKComponentBase.h"
#include "ui_uiStandinGroup.h"

// The groups of users that messages and scheduled tasks go to (accGroup):
// each a name, a flag for the private group the user form makes for every
// login (named after it), and a description. It tells the other forms its
// columns, whether a group is private and the private group of a login,
// asking the server so that the answer holds whatever records it browsed.
class StandinGroup : public NKComponentBase, public Ui::uiStandinGroup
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

protected:
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    bool isPrivate(const QString& groupKey);
    QString privateGroupOf(const QString& login);
    // The first value the query finds; empty when it finds none or fails.
    QString firstValue(const QString& field, const QString& condition);

    QString _found;
};

#endif // STANDINGROUP_H
