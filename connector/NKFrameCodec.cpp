#include "NKFrameCodec.h"

#include "NKFrameEncoder.h"
#include "NKZlibStreams.h"

#include <QtEndian>

#include <zlib.h>

#include <cstring>

namespace {

constexpr int LengthSize = 4;
constexpr int AnnouncedSizeSize = 4;

// Compresses the document into the output as compress2 does, with the
// thread's kept stream for its size; the output's size in, the stream's size
// out.
bool deflateInto(const QByteArray& document, char* output, uLongf* outputSize, int level)
{
    z_stream* stream = NKZlibStreams::deflater(level, document.size());
    if (!stream)
        return false;
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(document.constData()));
    stream->avail_in = uInt(document.size());
    stream->next_out = reinterpret_cast<Bytef*>(output);
    stream->avail_out = uInt(*outputSize);
    const bool finished = deflate(stream, Z_FINISH) == Z_STREAM_END;
    *outputSize = stream->total_out;
    return finished;
}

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
    if (streamSize > 0 && !deflateInto(document, payload + AnnouncedSizeSize, &streamSize, normalizedLevel(level)))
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
    char* data = nullptr;
    QByteArray frame = frameFor(payload.size(), &data);
    std::memcpy(data, payload.constData(), size_t(payload.size()));
    return frame;
}

QByteArray NKFrameCodec::frameFor(int payloadSize, char** payload)
{
    // The two counts are written in place: a stream over the frame would
    // cost more than the whole of a small request.
    QByteArray frame(int(HeaderSize) + LengthSize + payloadSize, Qt::Uninitialized);
    char* data = frame.data();
    qToBigEndian<qint64>(qint64(LengthSize) + payloadSize, data);
    qToBigEndian<quint32>(quint32(payloadSize), data + HeaderSize);
    *payload = data + HeaderSize + LengthSize;
    return frame;
}

int NKFrameCodec::normalizedLevel(int level)
{
    return level < -1 || level > 9 ? -1 : level;
}
