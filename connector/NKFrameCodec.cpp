#include "NKFrameCodec.h"

#include "NKFrameEncoder.h"

#include <QtEndian>

#include <zlib.h>

#include <cstring>

namespace {

constexpr int LengthSize = 4;
constexpr int AnnouncedSizeSize = 4;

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
        && compress2(reinterpret_cast<Bytef*>(payload + AnnouncedSizeSize), &streamSize,
                     reinterpret_cast<const Bytef*>(document.constData()), uLong(document.size()),
                     normalizedLevel(level))
            != Z_OK)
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
