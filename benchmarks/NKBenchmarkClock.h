#ifndef NKBENCHMARKCLOCK_H
#define NKBENCHMARKCLOCK_H

#include <QElapsedTimer>
#include <QVector>

#include <time.h>

#include <algorithm>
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

// The middle value (the upper one of an even count); T() for none.
template <typename T>
T medianOf(QVector<T> values)
{
    if (values.isEmpty())
        return T();
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// CPU time (user and system) of that clock so far, in nanoseconds.
inline qint64 cpuNanoseconds(clockid_t clock)
{
    timespec spent{};
    clock_gettime(clock, &spent);
    return qint64(spent.tv_sec) * 1000000000 + spent.tv_nsec;
}

// What the whole process has used, on every thread.
inline qint64 processCpuNanoseconds()
{
    return cpuNanoseconds(CLOCK_PROCESS_CPUTIME_ID);
}

// What the calling thread has used.
inline qint64 threadCpuNanoseconds()
{
    return cpuNanoseconds(CLOCK_THREAD_CPUTIME_ID);
}

// Wall-clock and CPU time of one piece of work, in nanoseconds.
struct NKBenchmarkTiming
{
    qint64 wall = 0;
    qint64 cpu = 0;
};

inline NKBenchmarkTiming timed(const std::function<void()>& work)
{
    const qint64 cpuBefore = processCpuNanoseconds();
    QElapsedTimer timer;
    timer.start();
    work();
    return {timer.nsecsElapsed(), processCpuNanoseconds() - cpuBefore};
}

// Two sides of a comparison, taking turns: each turn times one run of each
// side (the first side going first in even turns, last in odd ones), so
// that a busy moment of the machine weighs on both alike. Ratios are the
// median of the turns' ratios (measured / baseline), times the medians of
// the turns' times.
class NKBenchmarkTurns
{
public:
    void run(int turns, const std::function<void()>& baseline, const std::function<void()>& measured)
    {
        for (int turn = 0; turn < turns; ++turn) {
            NKBenchmarkTiming base;
            NKBenchmarkTiming side;
            if (turn % 2 == 0) {
                base = timed(baseline);
                side = timed(measured);
            } else {
                side = timed(measured);
                base = timed(baseline);
            }
            add(base, side);
        }
    }

    void add(const NKBenchmarkTiming& base, const NKBenchmarkTiming& side)
    {
        m_baseWall << base.wall;
        m_baseCpu << base.cpu;
        m_wall << side.wall;
        m_cpu << side.cpu;
        m_wallRatios << double(side.wall) / double(qMax<qint64>(1, base.wall));
        m_cpuRatios << double(side.cpu) / double(qMax<qint64>(1, base.cpu));
    }

    qint64 baselineWall() const { return medianOf(m_baseWall); }
    qint64 baselineCpu() const { return medianOf(m_baseCpu); }
    qint64 wall() const { return medianOf(m_wall); }
    qint64 cpu() const { return medianOf(m_cpu); }
    double wallRatio() const { return medianOf(m_wallRatios); }
    double cpuRatio() const { return medianOf(m_cpuRatios); }

private:
    QVector<qint64> m_baseWall;
    QVector<qint64> m_baseCpu;
    QVector<qint64> m_wall;
    QVector<qint64> m_cpu;
    QVector<double> m_wallRatios;
    QVector<double> m_cpuRatios;
};

#endif // NKBENCHMARKCLOCK_H
