#ifndef BKRUNGUARD_H
#define BKRUNGUARD_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <QSystemSemaphore>

#include <memory>

class QSharedMemory;

// Keeps a second client from running for the same key on one machine (the
// client's key names the company). The running instance holds a small
// shared-memory segment; a system semaphore serialises the checks of
// processes that start at the same time, so exactly one of them wins.
//
// A segment left behind by a process that was killed does not block the
// next start: looking for a running instance drops segments that nobody
// holds any more, and the guard looks once as soon as it is built.
class DOLVAN_FRAMEWORK_EXPORT BKRunGuard
{
public:
    explicit BKRunGuard(const QString& key);
    ~BKRunGuard();
    BKRunGuard(const BKRunGuard&) = delete;
    BKRunGuard& operator=(const BKRunGuard&) = delete;

    // Lower-case hexadecimal SHA-1 of the UTF-8 bytes of key followed by salt.
    static QString fGenerateKeyHash(const QString& key, const QString& salt);

    // True when another guard, in any process, holds the key; false when
    // this guard holds it itself.
    bool fIsAnotherRunning();
    // Takes the key for this guard's lifetime (true again when this guard
    // already holds it); false when another guard holds it or it cannot be
    // taken.
    bool fTryToRun();
    // Gives the key back.
    void fRelease();

private:
    // Holds the semaphore while it lives.
    class Lock;

    // A new handle on the segment of this key, attached to nothing.
    std::unique_ptr<QSharedMemory> segmentHandle() const;
    // Whether any guard holds the segment: attaching succeeds. Detaching
    // again removes a segment that its killed owner left behind.
    bool segmentIsHeld();

    const QString _key;
    const QString _memLockKey;
    const QString _sharedMemKey;
    // The segment while this guard holds it; a handle is never used again
    // once it has created a segment, which Qt does not support.
    std::unique_ptr<QSharedMemory> _sharedMemory;
    QSystemSemaphore _memLock;
};

#endif // BKRUNGUARD_H
