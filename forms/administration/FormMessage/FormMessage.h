#ifndef FORMMESSAGE_H
#define FORMMESSAGE_H

#include "NKComponentBase.h"
#include "ui_uiFormMessage.h"

// A message from the logged-in user to a group of users, and the messages
// that concern him: those he sent and those sent to his groups. Choosing the
// group fills the recipients (FormMessageUser) at once; the save stamps the
// client's date and time and names the logins concerned for the server. A
// sent message is never edited, and is annulled only while nobody has read
// it.
class FormMessage : public NKComponentBase, public Ui::uiFormMessage
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of the message that the form reads and writes by position.
    enum Column { KeyColumn = 0, FromUserColumn = 1, DateColumn = 5, TimeColumn = 6 };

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
    bool editCondition() override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    void postFillForeignModel(const QString& foreignComponentName) override;

    // The logins the last choice of group gave.
    QStringList recipientLogins() const { return _recipientLogins; }

public slots:
    void addUsers();
    void messageAdded();
    QString browseRecordsXML(const QString& tableName = QString(), quint64 packNumber = 0,
                             bool resolveKeys = false, bool sendToServer = false,
                             const QString& whereCondition = QString(),
                             bool forceRetrieveIfDetail = true, bool fillSetModelIfDetail = false,
                             bool forceRetrieveIfNotDetail = false, bool retrieveAll = false,
                             const QString& callerComponent = QString()) override;

protected:
    void createUIPost() override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;

private:
    // The messages the user sent or that went to one of his groups.
    QString visibleMessages() const;
    void setGroupRead();
    void setCell(int column, const QString& value);

    QString _userKey;
    QStringList _recipientLogins;
};

#endif // FORMMESSAGE_H
