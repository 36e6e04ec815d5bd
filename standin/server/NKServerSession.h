#ifndef NKSERVERSESSION_H
#define NKSERVERSESSION_H

#include "DolvanStandinServerGlobal.h"

#include <QHash>
#include <QHostAddress>
#include <QString>

// What the server keeps about one client connection: whether it negotiated
// a company, who logged in on it, the compression of its answers and what
// its forms last browsed.
class DOLVAN_STANDIN_SERVER_EXPORT NKServerSession
{
public:
    // A browse a connection was answered with, to tell a repeated one.
    struct Browse
    {
        QString signature;
        quint64 generation = 0;
    };

    bool isNegotiated() const { return m_negotiated; }
    QString company() const { return m_company; }
    void negotiate(const QString& company, int compressionLevel);
    // Forgets the company and the user, as a new negotiation does.
    void reset();

    // The level the client asked its answers to be compressed at.
    int compressionLevel() const { return m_compressionLevel; }

    bool isLoggedIn() const { return m_userKey > 0; }
    qint64 userKey() const { return m_userKey; }
    int userType() const { return m_userType; }
    QString login() const { return m_login; }
    void logIn(qint64 userKey, int userType, const QString& login);

    // The client's address, whose failed logins count across connections.
    QHostAddress peerAddress() const { return m_peerAddress; }
    void setPeerAddress(const QHostAddress& address) { m_peerAddress = address; }

    int loginFailures() const { return m_loginFailures; }
    void countLoginFailure() { ++m_loginFailures; }

    Browse lastBrowse(const QString& requester) const { return m_browses.value(requester); }
    void rememberBrowse(const QString& requester, const Browse& browse) { m_browses.insert(requester, browse); }

private:
    bool m_negotiated = false;
    QString m_company;
    int m_compressionLevel = -1;
    qint64 m_userKey = 0;
    int m_userType = 0;
    QString m_login;
    int m_loginFailures = 0;
    QHostAddress m_peerAddress;
    QHash<QString, Browse> m_browses;
};

#endif // NKSERVERSESSION_H
