#include "NKFrameCodec.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr int LengthSize = 4;

} // namespace

QByteArray NKFrameCodec::encode(const QByteArray& document, int level)
{
    // The two counts are written in place: a stream over the frame would
    // cost more than the whole of a small request.
    const QByteArray payload = qCompress(document, normalizedLevel(level));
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
