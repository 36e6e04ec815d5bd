#include "NKFrameReader.h"

#include "NKFrameCodec.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace {

constexpr qint64 LengthFieldSize = 4;

// qCompress writes the uncompressed size in its first four bytes.
quint32 announcedUncompressedSize(const QByteArray& payload)
{
    return payload.size() < 4 ? 0 : qFromBigEndian<quint32>(payload.constData());
}

} // namespace

NKFrameReader::Result NKFrameReader::read(QIODevice* device, QByteArray* document)
{
    QDataStream in(device);
    if (m_pendingFrameSize == 0) {
        if (device->bytesAvailable() < NKFrameCodec::HeaderSize)
            return Result::Incomplete;
        qint64 count = 0;
        in >> count;
        if (count < LengthFieldSize || count > LengthFieldSize + NKFrameCodec::MaxPayloadSize)
            return fail(QStringLiteral("announced frame size %1 is out of range").arg(count));
        m_pendingFrameSize = count;
    }
    if (device->bytesAvailable() < m_pendingFrameSize)
        return Result::Incomplete;

    quint32 length = 0;
    in >> length;
    if (qint64(length) != m_pendingFrameSize - LengthFieldSize)
        return fail(QStringLiteral("payload length %1 disagrees with frame size %2")
                        .arg(length).arg(m_pendingFrameSize));
    const QByteArray payload = device->read(length);
    m_pendingFrameSize = 0;
    if (announcedUncompressedSize(payload) > NKFrameCodec::MaxDocumentSize)
        return fail(QStringLiteral("announced document size %1 is too large")
                        .arg(announcedUncompressedSize(payload)));
    *document = qUncompress(payload);
    return Result::Document;
}

void NKFrameReader::reset()
{
    m_pendingFrameSize = 0;
    m_error.clear();
}

NKFrameReader::Result NKFrameReader::fail(const QString& error)
{
    m_pendingFrameSize = 0;
    m_error = error;
    return Result::Invalid;
}
