#ifndef FORMUSER_H
#define FORMUSER_H

#include "NKComponentBase.h"
#include "ui_uiFormUser.h"

// The register of the users who log in: each one's login, type and default
// warehouse, sales place, price list, seller and petty cash. A new user gets
// a private group named after the login in the same save, and loses it when
// deleted; the access tab (FormAccessComponent) is open only for users of
// type "3", whose rights are recorded form by form. The form also holds the
// login token that the host keeps in the logged-in user's alternative key.
class FormUser : public NKComponentBase, public Ui::uiFormUser
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // The user type whose access is recorded form by form.
    static QString restrictedType() { return QStringLiteral("3"); }

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;
    void postFillForeignModel(const QString& foreignComponentName) override;

public slots:
    void activateInit() override;
    void preShowSearchPanel(DKForeignTextField* foreignText) override;
    void enableAccessTab();

protected:
    void createUIPost() override;
    void acceptFormPostCommit() override;
    void acceptFormPost() override;

private:
    // The private group of a new user, inserted with the user.
    void appendNewGroup(NKComponentBase* groups);
    // The private groups of the users being deleted, deleted with them.
    void appendDeletedGroups(NKComponentBase* groups);
    // The logins of the records marked for deletion.
    QStringList deletedLogins() const;
};

#endif // FORMUSER_H
