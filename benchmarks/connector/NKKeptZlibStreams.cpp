/*
 * Turns byte arrays into length-prefixed zlib data and back, each direction with its own
 * long-lived stream. Every call resets its stream first, so nothing carries over from the call
 * before, even a failed one. A call changes its stream's state, so one object can't serve two
 * threads at once.
 */
#include "NKKeptZlibStreams.h"

#include <QtEndian>

namespace {

constexpr int LengthBytes = 4;

Bytef* bytes(const char* data)
{
    return reinterpret_cast<Bytef*>(const_cast<char*>(data));
}

} // namespace

NKKeptZlibStreams::NKKeptZlibStreams(int level)
{
    const bool deflaterReady = deflateInit(&m_deflater, level) == Z_OK;
    const bool inflaterReady = inflateInit(&m_inflater) == Z_OK;
    m_ready = deflaterReady && inflaterReady;
}

NKKeptZlibStreams::~NKKeptZlibStreams()
{
    deflateEnd(&m_deflater);
    inflateEnd(&m_inflater);
}

QByteArray NKKeptZlibStreams::compress(const QByteArray& data)
{
    if (!m_ready || deflateReset(&m_deflater) != Z_OK)
        return QByteArray();
    QByteArray compressed(LengthBytes + int(deflateBound(&m_deflater, uLong(data.size()))), Qt::Uninitialized);
    // The prefix holds the uncompressed size, high byte first: 300 bytes give 00 00 01 2C.
    qToBigEndian<quint32>(quint32(data.size()), compressed.data());
    m_deflater.next_in = bytes(data.constData());
    m_deflater.avail_in = uInt(data.size());
    m_deflater.next_out = bytes(compressed.data() + LengthBytes);
    m_deflater.avail_out = uInt(compressed.size() - LengthBytes);
    // One call can finish because deflateBound sized the output for the worst case.
    if (deflate(&m_deflater, Z_FINISH) != Z_STREAM_END)
        return QByteArray();
    // total_out restarts at each reset and leaves out the prefix, hence the added LengthBytes.
    compressed.resize(LengthBytes + int(m_deflater.total_out));
    return compressed;
}

QByteArray NKKeptZlibStreams::uncompress(const QByteArray& data)
{
    if (!m_ready || data.size() < LengthBytes || inflateReset(&m_inflater) != Z_OK)
        return QByteArray();
    QByteArray inflated(int(qFromBigEndian<quint32>(data.constData())), Qt::Uninitialized);
    m_inflater.next_in = bytes(data.constData() + LengthBytes);
    m_inflater.avail_in = uInt(data.size() - LengthBytes);
    m_inflater.next_out = bytes(inflated.data());
    m_inflater.avail_out = uInt(inflated.size());
    // A stream that inflates past the prefix's size runs out of room and yields an empty result.
    if (inflate(&m_inflater, Z_FINISH) != Z_STREAM_END)
        return QByteArray();
    inflated.resize(int(m_inflater.total_out));
    return inflated;
}
