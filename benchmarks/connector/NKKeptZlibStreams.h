#ifndef NKKEPTZLIBSTREAMS_H
#define NKKEPTZLIBSTREAMS_H

#include <QByteArray>

#include <zlib.h>

// qCompress and qUncompress through one zlib stream of each kind, kept and
// reset for every call as the framed path keeps its own: the same bytes
// (the length in four bytes, then the zlib stream), without a stream set up
// anew each time.
class NKKeptZlibStreams
{
public:
    explicit NKKeptZlibStreams(int level);
    ~NKKeptZlibStreams();
    NKKeptZlibStreams(const NKKeptZlibStreams&) = delete;
    NKKeptZlibStreams& operator=(const NKKeptZlibStreams&) = delete;

    // Empty when zlib failed.
    QByteArray compress(const QByteArray& data);
    QByteArray uncompress(const QByteArray& data);

private:
    z_stream m_deflater{};
    z_stream m_inflater{};
    bool m_ready = false;
};

#endif // NKKEPTZLIBSTREAMS_H
