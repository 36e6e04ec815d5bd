#include "NKFrameReader.h"

#include "NKFrameCodec.h"
#include "NKZlibStreams.h"

#include <QBuffer>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

namespace {

constexpr qint64 LengthFieldSize = 4;
// qCompress writes the uncompressed size in the first four bytes of its payload.
constexpr int AnnouncedSizeField = 4;

quint32 announcedUncompressedSize(const QByteArray& payload)
{
    return payload.size() < AnnouncedSizeField ? 0 : qFromBigEndian<quint32>(payload.constData());
}

} // namespace

NKFrameReader::NKFrameReader(qint64 maxDocumentSize)
{
    setMaxDocumentSize(maxDocumentSize);
}

void NKFrameReader::setMaxDocumentSize(qint64 bytes)
{
    m_maxDocumentSize = qBound(qint64(0), bytes, NKFrameCodec::MaxDocumentSize);
}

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
    const quint32 announced = announcedUncompressedSize(payload);
    if (announced > m_maxDocumentSize)
        return fail(QStringLiteral("announced document size %1 is larger than the %2 bytes allowed")
                        .arg(announced).arg(m_maxDocumentSize));
    switch (inflate(payload, announced, document)) {
    case Inflation::Whole:
    case Inflation::Corrupt:
        return Result::Document;
    case Inflation::Oversized:
        return fail(QStringLiteral("the payload inflates beyond the %1 bytes it announces").arg(announced));
    case Inflation::Short:
        return fail(QStringLiteral("the payload inflates to %1 bytes, fewer than the %2 it announces")
                        .arg(document->size()).arg(announced));
    }
    return Result::Invalid;
}

NKFrameReader::Inflation NKFrameReader::inflate(const QByteArray& payload, quint32 announced, QByteArray* document)
{
    document->clear();
    if (payload.size() < AnnouncedSizeField)
        return Inflation::Corrupt;
    if (payload.size() == AnnouncedSizeField)
        return announced == 0 ? Inflation::Whole : Inflation::Corrupt;

    // One spare byte tells a stream that goes on beyond the announced size
    // from one that ends exactly there, without ever growing the buffer.
    document->resize(int(announced) + 1);
    z_stream* stream = NKZlibStreams::inflater();
    if (!stream) {
        document->clear();
        return Inflation::Corrupt;
    }
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(payload.constData() + AnnouncedSizeField));
    stream->avail_in = uInt(payload.size() - AnnouncedSizeField);
    stream->next_out = reinterpret_cast<Bytef*>(document->data());
    stream->avail_out = uInt(document->size());
    const int status = ::inflate(stream, Z_FINISH);
    const qint64 produced = qint64(stream->total_out);

    Inflation result = Inflation::Corrupt;
    if (produced > qint64(announced))
        result = Inflation::Oversized;
    else if (status == Z_STREAM_END)
        result = produced == qint64(announced) ? Inflation::Whole : Inflation::Short;
    else if (status == Z_BUF_ERROR)
        result = Inflation::Short; // the stream stops before its end
    document->resize(int(qMin(produced, qint64(announced))));
    if (result == Inflation::Corrupt)
        document->clear();
    return result;
}

QByteArray NKFrameReader::decode(const QByteArray& frame)
{
    QBuffer device;
    device.setData(frame);
    device.open(QIODevice::ReadOnly);
    NKFrameReader reader;
    QByteArray document;
    return reader.read(&device, &document) == Result::Document ? document : QByteArray();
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
