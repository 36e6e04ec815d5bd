/*
 * Moves a connection between its states: negotiating starts from a clean reset, and logging in
 * then sets the user.
 */
#include "NKServerSession.h"

#include "NKFrameCodec.h"

void NKServerSession::negotiate(const QString& company, int compressionLevel)
{
    reset();
    m_negotiated = true;
    m_company = company;
    m_compressionLevel = NKFrameCodec::normalizedLevel(compressionLevel);
}

void NKServerSession::reset()
{
    // The failure count and peer address stay, so negotiating again does not clear them.
    m_negotiated = false;
    m_company.clear();
    m_userKey = 0;
    m_userType = 0;
    m_login.clear();
    m_browses.clear();
}

void NKServerSession::logIn(qint64 userKey, int userType, const QString& login)
{
    m_userKey = userKey;
    m_userType = userType;
    m_login = login;
    m_browses.clear();
}
