#ifndef NKPROCESSFIGURES_H
#define NKPROCESSFIGURES_H

#include <QList>
#include <QtGlobal>

// What a process, or a process and every process it started, holds and has
// used, as /proc tells it. A figure the system does not give reads 0.
class NKProcessFigures
{
public:
    // The process's resident memory now and at its peak, in kiB.
    static qint64 residentKiB(qint64 pid);
    static qint64 peakResidentKiB(qint64 pid);
    // Its proportional share of memory in kiB: pages it shares with other
    // processes count a part each, so that the shares of processes that map
    // the same libraries add up to what they hold together.
    static qint64 proportionalKiB(qint64 pid);
    // The CPU time (user and system) of all its threads so far, in
    // nanoseconds, at the system's clock-tick resolution.
    static qint64 cpuNanoseconds(qint64 pid);

    // The process and every process it started, theirs in turn with them,
    // as they run now.
    static QList<qint64> tree(qint64 pid);

    // The same figures summed over a group of processes.
    struct Sum
    {
        int processes = 0;
        qint64 residentKiB = 0;
        qint64 proportionalKiB = 0;
        qint64 cpuNanoseconds = 0;
    };
    static Sum sumOf(const QList<qint64>& pids);
};

#endif // NKPROCESSFIGURES_H
