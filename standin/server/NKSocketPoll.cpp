/*
 * Checks many sockets with a single system call and gives one yes or no for all of them.
 */
#include "NKSocketPoll.h"

#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <winsock2.h>
#else
#include <poll.h>
#endif

#include <vector>

bool NKSocketPoll::anyReadable(const QVector<qintptr>& descriptors)
{
    std::vector<pollfd> polled;
    polled.reserve(size_t(descriptors.size()));
    for (qintptr descriptor : descriptors) {
        if (descriptor < 0)
            continue;
        pollfd entry{};
        entry.fd = decltype(entry.fd)(descriptor);
        entry.events = POLLIN;
        polled.push_back(entry);
    }
    if (polled.empty())
        return false;
#if defined(Q_OS_WIN)
    // The timeout of 0 makes the call return at once; a failed call is negative and counts as
    // nothing readable.
    return WSAPoll(polled.data(), ULONG(polled.size()), 0) > 0;
#else
    return ::poll(polled.data(), nfds_t(polled.size()), 0) > 0;
#endif
}
