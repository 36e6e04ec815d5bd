/*
 * Reads memory and CPU figures of processes from the text files under /proc. The single figures go
 * through small parsers that turn a missing file or line into 0, so a process that ends midway
 * does not fail the measurement. tree() rebuilds parentage from the parent ids in the stat files,
 * and sumOf() adds up the figures of such a list, reading each process in turn rather than all at
 * one instant.
 */
#include "NKProcessFigures.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <unistd.h>

namespace {

QByteArray procFile(qint64 pid, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kiB figure of a "Name:   1234 kB" line of a /proc file.
qint64 kibLine(qint64 pid, const char* file, const char* name)
{
    // The anchor at the line's start and the colon keep "Pss" from matching "SwapPss:" or
    // "Pss_Anon:".
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(name)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(procFile(pid, file))).captured(1).toLongLong();
}

// The fields of /proc/<pid>/stat after the program's name (which may hold
// blanks and brackets itself): the state is the first of them.
QList<QByteArray> statFields(qint64 pid)
{
    const QByteArray stat = procFile(pid, "stat");
    // Searching from the end copes with brackets in the name: "42 (a) b) S 1" gives the fields S
    // and 1.
    const int nameEnd = stat.lastIndexOf(')');
    return nameEnd < 0 ? QList<QByteArray>() : stat.mid(nameEnd + 2).split(' ');
}

} // namespace

qint64 NKProcessFigures::residentKiB(qint64 pid)
{
    return kibLine(pid, "status", "VmRSS");
}

qint64 NKProcessFigures::peakResidentKiB(qint64 pid)
{
    return kibLine(pid, "status", "VmHWM");
}

qint64 NKProcessFigures::proportionalKiB(qint64 pid)
{
    return kibLine(pid, "smaps_rollup", "Pss");
}

qint64 NKProcessFigures::cpuNanoseconds(qint64 pid)
{
    // utime and stime, the 14th and 15th fields of the whole line.
    const QList<QByteArray> fields = statFields(pid);
    if (fields.size() < 13)
        return 0;
    // The list starts at the line's third field, so the 14th is at index 11.
    const qint64 ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    const long perSecond = sysconf(_SC_CLK_TCK);
    // At 100 ticks a second a tick is 10000000 ns, so 250 ticks give 2.5 seconds.
    return perSecond > 0 ? ticks * (1000000000 / perSecond) : 0;
}

QList<qint64> NKProcessFigures::tree(qint64 pid)
{
    QHash<qint64, QList<qint64>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 process = entry.toLongLong(&number);
        const QList<QByteArray> fields = number ? statFields(process) : QList<QByteArray>();
        // Index 1 is the parent's id; a process gone since the listing has no fields and is
        // skipped.
        if (fields.size() > 1)
            children[fields.at(1).toLongLong()] << process;
    }
    QList<qint64> found{pid};
    // The list grows while it is walked, hence the index: if 10 started 11 and 11 started 12, it
    // ends as 10, 11, 12.
    for (int next = 0; next < found.size(); ++next)
        found += children.value(found.at(next));
    return found;
}

NKProcessFigures::Sum NKProcessFigures::sumOf(const QList<qint64>& pids)
{
    Sum sum;
    for (qint64 pid : pids) {
        // A process that has already ended is still counted, but adds 0 to the other sums.
        ++sum.processes;
        sum.residentKiB += residentKiB(pid);
        sum.proportionalKiB += proportionalKiB(pid);
        sum.cpuNanoseconds += cpuNanoseconds(pid);
    }
    return sum;
}
