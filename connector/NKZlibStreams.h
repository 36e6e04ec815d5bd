#ifndef NKZLIBSTREAMS_H
#define NKZLIBSTREAMS_H

#include "DolvanConnectorGlobal.h"

#include <QtGlobal>

#include <zlib.h>

// The zlib streams that frames are compressed and inflated with, kept for
// the thread's next frame and reset for it: setting a stream up (its tables
// taken and cleared) cost more than a small frame. A reset stream works as a
// new one, so the bytes are the same.
class DOLVAN_CONNECTOR_EXPORT NKZlibStreams
{
public:
    NKZlibStreams() = delete;

    // zlib's own memory level, the one deflateInit takes.
    static constexpr int DefaultMemoryLevel = 8;

    // A deflate stream at that zlib level for a document of documentSize
    // bytes, with a 15-bit window and the memory level memoryLevelFor gives;
    // null when zlib failed. One is kept for each memory level.
    static z_stream* deflater(int level, qint64 documentSize);
    // An inflate stream, as inflateInit makes it; null when zlib failed.
    static z_stream* inflater();

    // The smallest memory level whose block holds every symbol of a document
    // of that size, zlib's default for larger ones. The hash, cleared for
    // every frame, is sized to the document: zlib's default one is 64 KiB,
    // two hundred times a request of a few lines. The stream stays one block
    // as deflateInit's would, and its header (window, level) is the same;
    // only a match search cut short by the smaller hash may now and then
    // choose another match, so the bytes differ a little from qCompress's.
    static int memoryLevelFor(qint64 documentSize);
};

#endif // NKZLIBSTREAMS_H
