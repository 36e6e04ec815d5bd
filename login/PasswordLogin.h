#ifndef PASSWORDLOGIN_H
#define PASSWORDLOGIN_H

#include "NKCAuthcomBase.h"
#include "ui_uiPasswordLogin.h"

#include <QModelIndex>

// The login window that the host shows first: the users that the server
// offers, the login name and password, an optional change of password, the
// connection settings (server, port, company and its password) and the
// progress of the connection and of the login. The host feeds the
// connection's states and the server's replies in through the setters.
class PasswordLogin : public NKCAuthcomBase, public Ui::uiPasswordLogin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKCAuthcomBaseInterface_iid)
    Q_INTERFACES(NKCAuthcomBaseInterface)

public:
    enum State {
        Disconnected = 0,
        Negotiated = 1,
        LoggedIn = 2,
    };

    explicit PasswordLogin(QWidget* parent = nullptr);

    int progress() override;
    int state() override;
    QString clientVersion() override;
    QString company() override;
    QString companyPassword() override;
    QString login() override;
    QString identifierName() override;
    QString identifierType() override;
    QString port() override;
    QString variantToString(const QVariant& value) override;
    QString server() override;
    QString serverVersion() override;
    QString stateText() override;
    QString message() override;
    void uiSetup() override;
    void setClientVersion(const QString& version) override;
    void setCompany(const QString& company) override;
    void setCompanyPassword(const QString& password) override;
    void setLogin(const QString& login) override;
    void setPort(const QString& port) override;
    void setProgress(int progress) override;
    void setServer(const QString& server) override;
    void setServerVersion(const QString& version) override;
    void setState(int state) override;
    void setStateText(const QString& text) override;
    void setMessage(const QString& message) override;
    void setPassword(const QString& password) override;
    void setAutoLogin(const QString& autoLogin) override;

public slots:
    // Logs in with the name and password of the main page.
    void authenticateFromUI() override;
    // Reconnects with the settings of the connection group.
    void connectToServerFromUI() override;
    void showAdvanced(bool visible) override;
    // Logs in and changes the password, once the new one is typed twice
    // alike and differs from the current one.
    void chPassAndLoginFromUI();
    void setChangeTab();
    void setMainTab();
    // Takes the login of the user picked from the list.
    void setUser(QModelIndex index);
    void setViewModel();

private:
    // Servers from major version 2 on let users change their password.
    void offerPasswordChange();

    int _state = Disconnected;
    QString _autoLogin;
    int _automaticLogins = 0;
};

#endif // PASSWORDLOGIN_H
