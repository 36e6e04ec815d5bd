#include "NKZlibStreams.h"

namespace {

// The thread's two streams, ended with the thread.
struct KeptStreams
{
    KeptStreams() = default;
    KeptStreams(const KeptStreams&) = delete;
    KeptStreams& operator=(const KeptStreams&) = delete;
    ~KeptStreams()
    {
        if (deflaterReady)
            deflateEnd(&deflater);
        if (inflaterReady)
            inflateEnd(&inflater);
    }

    z_stream deflater{};
    z_stream inflater{};
    int deflaterLevel = 0;
    bool deflaterReady = false;
    bool inflaterReady = false;
};

thread_local KeptStreams kept;

} // namespace

z_stream* NKZlibStreams::deflater(int level)
{
    if (kept.deflaterReady && kept.deflaterLevel == level && deflateReset(&kept.deflater) == Z_OK)
        return &kept.deflater;
    if (kept.deflaterReady)
        deflateEnd(&kept.deflater);
    kept.deflater = z_stream{};
    kept.deflaterLevel = level;
    kept.deflaterReady = deflateInit(&kept.deflater, level) == Z_OK;
    return kept.deflaterReady ? &kept.deflater : nullptr;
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
