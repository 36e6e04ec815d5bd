#ifndef NKSOCKETPOLL_H
#define NKSOCKETPOLL_H

#include "DolvanStandinServerGlobal.h"

#include <QVector>

// Asks the system, without waiting and without reading, whether sockets
// have something to read (data, a peer that closed, a connection to
// accept): what Qt has not read yet is invisible to its sockets.
class DOLVAN_STANDIN_SERVER_EXPORT NKSocketPoll
{
public:
    NKSocketPoll() = delete;

    // Whether any of the descriptors (invalid ones are left out) is
    // readable now.
    static bool anyReadable(const QVector<qintptr>& descriptors);
};

#endif // NKSOCKETPOLL_H
