/*
 * Keeps two running totals against fixed limits. Each successful admit() needs one release() of
 * the same address, and each successful reserve() an unreserve() of the same bytes.
 */
#include "NKConnectionLimits.h"

#include <QHostAddress>

NKConnectionLimits::NKConnectionLimits(int connectionsPerAddress, qint64 unfinishedBytes)
    : m_connectionsPerAddress(connectionsPerAddress)
    , m_unfinishedBytes(unfinishedBytes)
{
}

bool NKConnectionLimits::admit(const QHostAddress& address)
{
    int& count = m_connections[address.toString()];
    if (count >= m_connectionsPerAddress)
        return false;
    ++count;
    return true;
}

void NKConnectionLimits::release(const QHostAddress& address)
{
    const QString key = address.toString();
    if (--m_connections[key] <= 0)
        m_connections.remove(key);
}

bool NKConnectionLimits::reserve(qint64 bytes)
{
    // Comparing with the room left avoids overflow from adding a huge size to m_reserved.
    if (bytes > m_unfinishedBytes - m_reserved)
        return false;
    m_reserved += bytes;
    return true;
}

void NKConnectionLimits::unreserve(qint64 bytes)
{
    m_reserved -= bytes;
}
