#include "NKZlibStreams.h"

#include <array>

namespace {

struct KeptDeflater
{
    z_stream stream{};
    int level = 0;
    bool ready = false;
};

// The thread's streams, ended with the thread.
struct KeptStreams
{
    KeptStreams() = default;
    KeptStreams(const KeptStreams&) = delete;
    KeptStreams& operator=(const KeptStreams&) = delete;
    ~KeptStreams()
    {
        for (KeptDeflater& deflater : deflaters) {
            if (deflater.ready)
                deflateEnd(&deflater.stream);
        }
        if (inflaterReady)
            inflateEnd(&inflater);
    }

    // One for each memory level, 1 first.
    std::array<KeptDeflater, NKZlibStreams::DefaultMemoryLevel> deflaters;
    z_stream inflater{};
    bool inflaterReady = false;
};

thread_local KeptStreams kept;

} // namespace

z_stream* NKZlibStreams::deflater(int level, qint64 documentSize)
{
    const int memoryLevel = memoryLevelFor(documentSize);
    KeptDeflater& deflater = kept.deflaters[size_t(memoryLevel - 1)];
    if (deflater.ready && deflater.level == level && deflateReset(&deflater.stream) == Z_OK)
        return &deflater.stream;
    if (deflater.ready)
        deflateEnd(&deflater.stream);
    deflater.stream = z_stream{};
    deflater.level = level;
    deflater.ready = deflateInit2(&deflater.stream, level, Z_DEFLATED, MAX_WBITS, memoryLevel,
                                  Z_DEFAULT_STRATEGY)
        == Z_OK;
    return deflater.ready ? &deflater.stream : nullptr;
}

z_stream* NKZlibStreams::inflater()
{
    if (kept.inflaterReady && inflateReset(&kept.inflater) == Z_OK)
        return &kept.inflater;
    if (kept.inflaterReady)
        inflateEnd(&kept.inflater);
    kept.inflater = z_stream{};
    kept.inflaterReady = inflateInit(&kept.inflater) == Z_OK;
    return kept.inflaterReady ? &kept.inflater : nullptr;
}

int NKZlibStreams::memoryLevelFor(qint64 documentSize)
{
    // A block of memory level m holds 2^(m + 6) symbols less one, and closes
    // when it is full; a document has no more symbols than bytes.
    for (int memoryLevel = 1; memoryLevel < DefaultMemoryLevel; ++memoryLevel) {
        if ((qint64(1) << (memoryLevel + 6)) - 1 > documentSize)
            return memoryLevel;
    }
    return DefaultMemoryLevel;
}
