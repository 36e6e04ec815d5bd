#include "NKFrameCodec.h"

#include <algorithm>

#include <QtEndian>

#include <zlib.h>

#include <cstring>

namespace {

constexpr int LengthSize = 4;
// qCompress opens its payload with the document's size.
constexpr int SizeSize = 4;
// Characters converted and compressed at a time.
constexpr int TextPiece = 64 * 1024;
constexpr int OutputRoom = 64 * 1024;

// Writes the counts of a frame whose payload ends at size.
void writeCounts(QByteArray& frame, quint32 documentSize)
{
    char* data = frame.data();
    const qint64 payloadSize = frame.size() - NKFrameCodec::HeaderSize - LengthSize;
    qToBigEndian<qint64>(qint64(LengthSize) + payloadSize, data);
    qToBigEndian<quint32>(quint32(payloadSize), data + NKFrameCodec::HeaderSize);
    qToBigEndian<quint32>(documentSize, data + NKFrameCodec::HeaderSize + LengthSize);
}

// Compresses what the stream holds into the frame after used; false when zlib fails.
bool deflateInto(z_stream& stream, QByteArray& frame, int& used, int flush)
{
    int result = Z_OK;
    do {
        if (frame.size() - used < OutputRoom)
            frame.resize(used + std::max(OutputRoom, used / 2));
        stream.next_out = reinterpret_cast<Bytef*>(frame.data() + used);
        stream.avail_out = uInt(frame.size() - used);
        result = deflate(&stream, flush);
        used = frame.size() - int(stream.avail_out);
        if (result == Z_STREAM_ERROR)
            return false;
    } while (flush == Z_FINISH ? result != Z_STREAM_END : stream.avail_out == 0);
    return true;
}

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

QByteArray NKFrameCodec::encodeText(const QString& document, int level)
{
    z_stream stream{};
    if (document.size() <= TextPiece || deflateInit(&stream, normalizedLevel(level)) != Z_OK)
        return encode(document.toUtf8(), level);
    QByteArray frame;
    int used = int(HeaderSize) + LengthSize + SizeSize;
    quint32 documentSize = 0;
    bool compressed = true;
    for (int start = 0; compressed && start < document.size();) {
        int end = std::min(start + TextPiece, document.size());
        // A character outside the basic plane stays in one piece.
        if (end < document.size() && document.at(end - 1).isHighSurrogate())
            --end;
        const QByteArray piece = document.midRef(start, end - start).toUtf8();
        documentSize += quint32(piece.size());
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
        stream.avail_in = uInt(piece.size());
        compressed = deflateInto(stream, frame, used, end == document.size() ? Z_FINISH : Z_NO_FLUSH);
        start = end;
    }
    deflateEnd(&stream);
    if (!compressed)
        return encode(document.toUtf8(), level);
    frame.resize(used);
    writeCounts(frame, documentSize);
    return frame;
}

int NKFrameCodec::normalizedLevel(int level)
{
    return level < -1 || level > 9 ? -1 : level;
}
