#ifndef NKBENCHMARKCLOCK_H
#define NKBENCHMARKCLOCK_H

#include <QElapsedTimer>

#include <functional>
#include <limits>

// The shortest of `runs` timings of `work`, in nanoseconds: the figure least
// disturbed by the rest of the machine.
inline qint64 bestOf(int runs, const std::function<void()>& work)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = qMin(best, timer.nsecsElapsed());
    }
    return best;
}

#endif // NKBENCHMARKCLOCK_H
