#ifndef NKCONNECTIONLIMITS_H
#define NKCONNECTIONLIMITS_H

#include "DolvanStandinServerGlobal.h"

#include <QHash>
#include <QString>

class QHostAddress;

// What the connections of one server share and must not exceed together:
// how many connections each address holds, and how many bytes of frames
// not yet whole they buffer.
class DOLVAN_STANDIN_SERVER_EXPORT NKConnectionLimits
{
public:
    NKConnectionLimits(int connectionsPerAddress, qint64 unfinishedBytes);

    // Takes one connection of the address; false when it holds its share.
    bool admit(const QHostAddress& address);
    void release(const QHostAddress& address);

    // Sets aside room for an unfinished frame; false when all connections
    // together would buffer more than allowed.
    bool reserve(qint64 bytes);
    void unreserve(qint64 bytes);
    qint64 reserved() const { return m_reserved; }

private:
    int m_connectionsPerAddress;
    qint64 m_unfinishedBytes;
    qint64 m_reserved = 0;
    QHash<QString, int> m_connections;
};

#endif // NKCONNECTIONLIMITS_H
