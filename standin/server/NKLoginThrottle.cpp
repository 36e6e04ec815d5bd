/*
 * Keeps one failure record per key and turns its count into the time from which the next try is
 * allowed. Callers ask waitMs before a try and report its outcome with failed or succeeded,
 * passing the same keys. All times are milliseconds of one clock started with the object, so
 * nothing outlives it.
 */
#include "NKLoginThrottle.h"

#include <QHostAddress>

namespace {

// Names and addresses kept at most; beyond, those that failed longest ago
// are forgotten first.
constexpr int MaxKept = 10000;
// Failures are forgotten this long after the last one, or after the
// longest wait when that is longer.
constexpr qint64 MemoryMs = 15 * 60 * 1000;

} // namespace

NKLoginThrottle::NKLoginThrottle(int freeFailures, int firstDelayMs, int longestDelayMs)
    : m_freeFailures(qMax(0, freeFailures))
    , m_firstDelayMs(qMax(0, firstDelayMs))
    , m_longestDelayMs(qMax(firstDelayMs, longestDelayMs))
{
    m_clock.start();
}

QString NKLoginThrottle::userKey(const QString& login)
{
    // The prefix keeps a login that reads like an address apart from that address; trimming and
    // folding make " Ana" and "ana" one key.
    return QStringLiteral("user:") + login.trimmed().toCaseFolded();
}

QString NKLoginThrottle::addressKey(const QHostAddress& address)
{
    return QStringLiteral("address:") + address.toString();
}

qint64 NKLoginThrottle::waitMs(const QStringList& keys)
{
    const qint64 now = m_clock.elapsed();
    qint64 wait = 0;
    for (const QString& key : keys) {
        const auto found = m_failures.constFind(key);
        if (found != m_failures.constEnd())
            wait = qMax(wait, found->allowedAt - now);
    }
    return wait;
}

void NKLoginThrottle::failed(const QStringList& keys)
{
    const qint64 now = m_clock.elapsed();
    for (const QString& key : keys) {
        // Makes room before the reference below is taken, since erasing could invalidate it.
        if (!m_failures.contains(key) && m_failures.size() >= MaxKept)
            forgetOld();
        Failures& failures = m_failures[key];
        if (now - failures.last > qMax(MemoryMs, m_longestDelayMs))
            failures.count = 0;
        ++failures.count;
        failures.last = now;
        failures.allowedAt = now + delayAfter(failures.count);
    }
}

void NKLoginThrottle::succeeded(const QStringList& keys)
{
    for (const QString& key : keys)
        m_failures.remove(key);
}

// With 3 free failures, a first delay of 1000 and a longest of 10000, failure 3 gives 0, 4 gives
// 1000, 5 gives 2000, 7 gives 8000 and 8 gives 10000.
qint64 NKLoginThrottle::delayAfter(int failures) const
{
    const int beyond = failures - m_freeFailures;
    if (beyond <= 0)
        return 0;
    qint64 delay = m_firstDelayMs;
    for (int i = 1; i < beyond && delay < m_longestDelayMs; ++i)
        delay *= 2;
    return qMin(delay, m_longestDelayMs);
}

void NKLoginThrottle::forgetOld()
{
    const qint64 now = m_clock.elapsed();
    const qint64 memory = qMax(MemoryMs, m_longestDelayMs);
    for (auto it = m_failures.begin(); it != m_failures.end();) {
        if (now - it->last > memory)
            it = m_failures.erase(it);
        else
            ++it;
    }
    if (m_failures.size() < MaxKept)
        return;
    // Nothing had expired, so the longest idle record goes, even if its wait is running.
    auto oldest = m_failures.begin();
    for (auto it = m_failures.begin(); it != m_failures.end(); ++it) {
        if (it->last < oldest->last)
            oldest = it;
    }
    m_failures.erase(oldest);
}
