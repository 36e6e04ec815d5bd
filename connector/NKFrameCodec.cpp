#include "NKFrameCodec.h"

#include "NKFrameEncoder.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr int LengthSize = 4;

} // namespace

QByteArray NKFrameCodec::encode(const QByteArray& document, int level)
{
    return frame(qCompress(document, normalizedLevel(level)));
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
