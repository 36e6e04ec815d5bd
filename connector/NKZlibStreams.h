#ifndef NKZLIBSTREAMS_H
#define NKZLIBSTREAMS_H

#include <zlib.h>

// The zlib streams that frames are compressed and inflated with, one of each
// kept for the thread's next frame and reset for it: setting a stream up
// (its tables taken and cleared) cost more than a small frame. A reset
// stream works as a new one, so the bytes are the same.
class NKZlibStreams
{
public:
    NKZlibStreams() = delete;

    // A deflate stream at that zlib level, as deflateInit makes it; null when
    // zlib failed.
    static z_stream* deflater(int level);
    // An inflate stream, as inflateInit makes it; null when zlib failed.
    static z_stream* inflater();
};

#endif // NKZLIBSTREAMS_H
