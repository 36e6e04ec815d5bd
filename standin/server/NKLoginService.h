#ifndef NKLOGINSERVICE_H
#define NKLOGINSERVICE_H

#include "DolvanStandinServerGlobal.h"
#include "NKLoginThrottle.h"
#include "NKServerSettings.h"

#include <QStringList>

class NKReplyWriter;
class NKServerDatabase;
class NKServerSession;
class NKXmlElement;

// The two messages that open every connection. NegotiateConnection checks
// the company and its password and answers the list of users;
// Authenticate checks a user's password against its salted hash, may set a
// new one, and answers the user's data, the access list (one Component per
// form the user may use) and the module-provided extras (unread messages,
// pending authorizations, ...). Neither ever tells which of the name or the
// password was wrong, and both take as long for an unknown name. Failures
// count by name and by address across connections (NKLoginThrottle): a try
// that must still wait is refused, saying how long, without its password
// being looked at.
class DOLVAN_STANDIN_SERVER_EXPORT NKLoginService
{
public:
    NKLoginService(NKServerDatabase* database, const NKServerSettings& settings);

    QByteArray negotiate(NKServerSession* session, const NKXmlElement& request);
    QByteArray authenticate(NKServerSession* session, const NKXmlElement& request);

    static QString serverVersion();

private:
    struct User
    {
        qint64 key = 0;
        int type = 0;
        QString login;
        QStringList defaults;
        QString passwordHash;
    };

    bool findUser(const QString& login, User* user);
    bool verifyCompany(const QString& company, const QString& password);
    QString changePassword(const User& user, const QString& newPassword);
    void addLoginExtras(NKReplyWriter* reply, qint64 userKey);
    // One module-provided element (sysLoginQuery); false when its query fails.
    bool addLoginExtra(NKReplyWriter* reply, const QString& element, const QString& kind, const QString& sql,
                       qint64 userKey);
    QByteArray refusal(const QString& root, const QString& message) const;
    // The refusal of a try that must still wait, or an empty answer.
    QByteArray throttled(NKServerSession* session, const QString& root, const QStringList& keys);

    NKServerDatabase* m_database;
    int m_hashIterations;
    NKLoginThrottle m_throttle;
};

#endif // NKLOGINSERVICE_H
