#ifndef FORMMESSAGEUSER_H
#define FORMMESSAGEUSER_H

#include "NKComponentBase.h"
#include "ui_uiFormMessageUser.h"

#include <QVariantMap>

#include <functional>

// The recipients of a message, one row per user with his read flag, as a
// detail form of the message form; and the client's message service: the
// logged-in user's unread messages for the desk, the members of a group for
// a new message and for the planner, and the read marks when a user opens
// a message.
class FormMessageUser : public NKComponentBase, public Ui::uiFormMessageUser
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    // Columns of a recipient row.
    enum Column { KeyColumn = 0, MessageColumn = 1, UserColumn = 2, ReadColumn = 3 };

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString masterComponent() const override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;

protected:
    void createUIPost() override;
    void acceptFormPreCommit() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                 int status) override;

private:
    QVariantMap unreadMessages();
    bool allNotRead() const;
    QStringList addUsers(const QString& groupKey);
    QStringList usersString(const QVariant& group);
    // Asks for the members of a group under the query's name, giving the
    // query's number; false when a form it needs is not loaded.
    // A private group's members are the user whose login is the group's
    // text, which groupText gives when asked.
    bool selectGroupUsers(const QString& requestName, const QString& groupKey,
                          const std::function<QString()>& groupText, int* requestNumber);
    void keepMessages(const QStringList& rows);
    void keepGroupUsers(const QStringList& rows);
    // Asks the server to mark the user's own recipient row read.
    void sendReadMark(int row);
    void readMarkAccepted(const QStringList& values);
    // Once every recipient has read the message, the message form marks it
    // read by the whole group.
    void setGroupReadWhenAllRead();

    QVariantMap _unreadMessages;
    QStringList _groupLogins;
    // The group whose members the recipient rows hold or await, and the
    // number of the query still awaited for it (0 when none is).
    QString _groupAsked;
    int _groupUsersAsked = 0;
    QStringList _groupUserKeys;
    // Keys of the user's recipient rows shown unread whose read mark the
    // server has not answered yet.
    QStringList _unreadShown;
};

#endif // FORMMESSAGEUSER_H
