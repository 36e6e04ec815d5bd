#include "NKFrameCodec.h"

#include <QDataStream>

QByteArray NKFrameCodec::encode(const QByteArray& document, int level)
{
    const QByteArray payload = qCompress(document, normalizedLevel(level));
    QByteArray frame;
    frame.reserve(int(HeaderSize) + 4 + payload.size());
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << qint64(0) << payload;
    out.device()->seek(0);
    out << qint64(frame.size() - HeaderSize);
    return frame;
}

int NKFrameCodec::normalizedLevel(int level)
{
    return level < -1 || level > 9 ? -1 : level;
}
