#ifndef NKLOGINTHROTTLE_H
#define NKLOGINTHROTTLE_H

#include "DolvanStandinServerGlobal.h"

#include <QElapsedTimer>
#include <QHash>
#include <QStringList>

class QHostAddress;

// Counts failed logins by the user's name and by the client's address (and
// failed company passwords by the address alone: the company is everybody's),
// across every connection: after
// a few, each further try of that name or address waits, a longer while
// after each new failure (doubling up to a longest wait), and a try made
// before its wait is over is refused without looking at the password. A
// success forgets the failures of its name and address; failures nobody
// repeats are forgotten after a while, and only so many names are kept.
class DOLVAN_STANDIN_SERVER_EXPORT NKLoginThrottle
{
public:
    NKLoginThrottle(int freeFailures, int firstDelayMs, int longestDelayMs);

    // Milliseconds the keys must still wait before a try, 0 when it may
    // be made now (the longest wait of any of them).
    qint64 waitMs(const QStringList& keys);
    void failed(const QStringList& keys);
    void succeeded(const QStringList& keys);

    // The keys failures are counted by.
    static QString userKey(const QString& login);
    static QString addressKey(const QHostAddress& address);

private:
    struct Failures
    {
        int count = 0;
        // Since the clock's start: when the last failure was, when the next
        // try may be made.
        qint64 last = 0;
        qint64 allowedAt = 0;
    };

    qint64 delayAfter(int failures) const;
    void forgetOld();

    int m_freeFailures;
    qint64 m_firstDelayMs;
    qint64 m_longestDelayMs;
    QElapsedTimer m_clock;
    QHash<QString, Failures> m_failures;
};

#endif // NKLOGINTHROTTLE_H
