#include "BKRunGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSharedMemory>

namespace {

// Size of the segment; its contents are never read or written.
constexpr int SegmentSize = 8;

// The segment is named by its native key, so that Qt gives it no lock
// semaphore of its own: the guard's semaphore already serialises every use
// of the segment, and on Unix two semaphores whose key files were removed
// and created again can end up under one system key, where the second lock
// waits for the first forever.
QString segmentName(const QString& sharedMemKey)
{
#ifdef Q_OS_UNIX
    // On Unix the native key is the file whose identity keys the segment.
    return QDir::tempPath() + QLatin1String("/dolvan_runguard_") + sharedMemKey;
#else
    return QLatin1String("dolvan_runguard_") + sharedMemKey;
#endif
}

} // namespace

class BKRunGuard::Lock
{
public:
    explicit Lock(QSystemSemaphore& semaphore) : _semaphore(semaphore) { _semaphore.acquire(); }
    ~Lock() { _semaphore.release(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    QSystemSemaphore& _semaphore;
};

BKRunGuard::BKRunGuard(const QString& key)
    : _key(key)
    , _memLockKey(fGenerateKeyHash(key, QStringLiteral("_memLockKey")))
    , _sharedMemKey(fGenerateKeyHash(key, QStringLiteral("_sharedmemKey")))
    , _memLock(_memLockKey, 1, QSystemSemaphore::Open)
{
    // On systems where a segment outlives a crashed owner, this drops it.
    segmentIsHeld();
}

BKRunGuard::~BKRunGuard()
{
    fRelease();
}

QString BKRunGuard::fGenerateKeyHash(const QString& key, const QString& salt)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(key.toUtf8());
    hash.addData(salt.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

std::unique_ptr<QSharedMemory> BKRunGuard::segmentHandle() const
{
    auto handle = std::make_unique<QSharedMemory>();
    handle->setNativeKey(segmentName(_sharedMemKey));
    return handle;
}

bool BKRunGuard::segmentIsHeld()
{
    Lock lock(_memLock);
    const std::unique_ptr<QSharedMemory> probe = segmentHandle();
    const bool held = probe->attach();
    if (held)
        probe->detach();
    return held;
}

bool BKRunGuard::fIsAnotherRunning()
{
    if (_sharedMemory)
        return false;
    return segmentIsHeld();
}

bool BKRunGuard::fTryToRun()
{
    if (_sharedMemory)
        return true;
    if (fIsAnotherRunning())
        return false;
    // Creation fails when a concurrent start has just created the segment.
    Lock lock(_memLock);
    std::unique_ptr<QSharedMemory> segment = segmentHandle();
    if (!segment->create(SegmentSize, QSharedMemory::ReadWrite))
        return false;
    _sharedMemory = std::move(segment);
    return true;
}

void BKRunGuard::fRelease()
{
    Lock lock(_memLock);
    if (_sharedMemory)
        _sharedMemory->detach();
    _sharedMemory.reset();
}
