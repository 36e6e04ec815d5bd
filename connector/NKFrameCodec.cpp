#include "NKFrameCodec.h"

#include "NKFrameEncoder.h"

#include <QtEndian>

#include <zlib.h>

#include <cstring>

namespace {

constexpr int LengthSize = 4;
constexpr int AnnouncedSizeSize = 4;

// A deflate stream kept for the thread's next document and reset for each:
// setting one up (its four 64 KiB tables taken and cleared) cost more than
// compressing a small request. Reset, it writes the bytes a new stream at
// the same level writes, so a frame is still qCompress's to the byte.
class ReusedDeflateStream
{
public:
    ReusedDeflateStream() = default;
    ReusedDeflateStream(const ReusedDeflateStream&) = delete;
    ReusedDeflateStream& operator=(const ReusedDeflateStream&) = delete;
    ~ReusedDeflateStream() { release(); }

    // Compresses the input into the output as compress2 does; the output's
    // size in, the stream's size out. False when zlib failed.
    bool compress(const char* input, uLong inputSize, char* output, uLongf* outputSize, int level)
    {
        if (!prepare(level))
            return false;
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input));
        m_stream.avail_in = uInt(inputSize);
        m_stream.next_out = reinterpret_cast<Bytef*>(output);
        m_stream.avail_out = uInt(*outputSize);
        const bool finished = deflate(&m_stream, Z_FINISH) == Z_STREAM_END;
        *outputSize = m_stream.total_out;
        if (!finished)
            release();
        return finished;
    }

private:
    bool prepare(int level)
    {
        if (m_ready && m_level == level && deflateReset(&m_stream) == Z_OK)
            return true;
        release();
        m_stream = z_stream{};
        m_ready = deflateInit(&m_stream, level) == Z_OK;
        m_level = level;
        return m_ready;
    }

    void release()
    {
        if (m_ready)
            deflateEnd(&m_stream);
        m_ready = false;
    }

    z_stream m_stream{};
    int m_level = 0;
    bool m_ready = false;
};

thread_local ReusedDeflateStream reusedStream;

} // namespace

QByteArray NKFrameCodec::encode(const QByteArray& document, int level)
{
    // qCompress's payload (the document's size, then zlib's stream, nothing
    // but the size for an empty document), compressed straight into the
    // frame: a copy would cost more than the framing of a small request.
    constexpr int PayloadOffset = int(HeaderSize) + LengthSize;
    uLongf streamSize = document.isEmpty() ? 0 : compressBound(uLong(document.size()));
    QByteArray frame(PayloadOffset + AnnouncedSizeSize + int(streamSize), Qt::Uninitialized);
    char* payload = frame.data() + PayloadOffset;
    if (streamSize > 0
        && !reusedStream.compress(document.constData(), uLong(document.size()), payload + AnnouncedSizeSize,
                                  &streamSize, normalizedLevel(level)))
        return NKFrameCodec::frame(qCompress(document, normalizedLevel(level)));
    const int payloadSize = AnnouncedSizeSize + int(streamSize);
    frame.resize(PayloadOffset + payloadSize);
    qToBigEndian<qint64>(qint64(LengthSize) + payloadSize, frame.data());
    qToBigEndian<quint32>(quint32(payloadSize), frame.data() + HeaderSize);
    qToBigEndian<quint32>(quint32(document.size()), payload);
    return frame;
}

QByteArray NKFrameCodec::encodeInParts(const QByteArray& document, int level)
{
    NKFrameEncoder encoder(level);
    encoder.write(document);
    const QByteArray frame = encoder.finish();
    return frame.isEmpty() ? encode(document, level) : frame;
}

QByteArray NKFrameCodec::frame(const QByteArray& payload)
{
    // The two counts are written in place: a stream over the frame would
    // cost more than the whole of a small request.
    QByteArray frame(int(HeaderSize) + LengthSize + payload.size(), Qt::Uninitialized);
    char* data = frame.data();
    qToBigEndian<qint64>(qint64(LengthSize) + payload.size(), data);
    qToBigEndian<quint32>(quint32(payload.size()), data + HeaderSize);
    std::memcpy(data + HeaderSize + LengthSize, payload.constData(), size_t(payload.size()));
    return frame;
}

int NKFrameCodec::normalizedLevel(int level)
{
    return level < -1 || level > 9 ? -1 : level;
}
