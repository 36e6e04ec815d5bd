#include "NKFrameCodec.h"

#include <QThread>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int LengthSize = 4;
// qCompress's payload: the document's size, then a zlib stream (a two-byte
// header, the deflated data, the Adler-32 checksum of the document).
constexpr int AnnouncedSizeSize = 4;
constexpr int ZlibHeaderSize = 2;
constexpr int ChecksumSize = 4;
constexpr int DeflateWindow = 32 * 1024;
constexpr int DefaultMemoryLevel = 8;

// A frame of `payloadSize` bytes with its two counts written, the payload
// still to be filled in from offset PayloadOffset.
constexpr int PayloadOffset = int(NKFrameCodec::HeaderSize) + LengthSize;
QByteArray frameFor(int payloadSize)
{
    QByteArray frame(PayloadOffset + payloadSize, Qt::Uninitialized);
    qToBigEndian<qint64>(qint64(LengthSize) + payloadSize, frame.data());
    qToBigEndian<quint32>(quint32(payloadSize), frame.data() + NKFrameCodec::HeaderSize);
    return frame;
}

// The header zlib writes for a stream deflated at `level`.
quint16 zlibHeader(int level)
{
    const int effective = level == Z_DEFAULT_COMPRESSION ? 6 : level;
    const int levelFlags = effective < 2 ? 0 : effective < 6 ? 1 : effective == 6 ? 2 : 3;
    const quint16 header = quint16((0x78 << 8) | (levelFlags << 6));
    return quint16(header + 31 - header % 31);
}

// One part of a document deflated on its own, primed with the window that
// precedes it so that it compresses as well as inside one stream. Every part
// but the last ends on a byte boundary with its stream left open, so that the
// parts joined are one deflate stream.
struct DeflatedPart
{
    QByteArray data;
    uLong checksum = 0;
    bool ok = false;
};

DeflatedPart deflatePart(const QByteArray& document, int begin, int end, int level)
{
    DeflatedPart part;
    const auto* bytes = reinterpret_cast<const Bytef*>(document.constData());
    part.checksum = adler32(adler32(0, nullptr, 0), bytes + begin, uInt(end - begin));
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, DefaultMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return part;
    const int window = std::min(begin, DeflateWindow);
    const bool last = end == document.size();
    bool ok = window == 0 || deflateSetDictionary(&stream, bytes + begin - window, uInt(window)) == Z_OK;
    // A flush adds at most a few bytes to what deflateBound allows for.
    part.data.resize(int(deflateBound(&stream, uLong(end - begin))) + 16);
    stream.next_in = const_cast<Bytef*>(bytes + begin);
    stream.avail_in = uInt(end - begin);
    stream.next_out = reinterpret_cast<Bytef*>(part.data.data());
    stream.avail_out = uInt(part.data.size());
    const int result = ok ? deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
    ok = (last ? result == Z_STREAM_END : result == Z_OK) && stream.avail_in == 0 && stream.avail_out > 0;
    part.data.resize(int(stream.total_out));
    part.data.squeeze(); // the parts wait for each other: only their bytes stay
    deflateEnd(&stream);
    part.ok = ok;
    return part;
}

} // namespace

QByteArray NKFrameCodec::encode(const QByteArray& document, int level)
{
    // The two counts are written in place: a stream over the frame would
    // cost more than the whole of a small request.
    const QByteArray payload = qCompress(document, normalizedLevel(level));
    QByteArray frame = frameFor(payload.size());
    std::memcpy(frame.data() + PayloadOffset, payload.constData(), size_t(payload.size()));
    return frame;
}

QByteArray NKFrameCodec::encodeInParts(const QByteArray& document, int level)
{
    const int parts = int((qint64(document.size()) + PartSize - 1) / PartSize);
    const int workers = std::min(parts, QThread::idealThreadCount());
    if (workers < 2)
        return encode(document, level);
    level = normalizedLevel(level);

    std::vector<DeflatedPart> deflated(static_cast<size_t>(parts));
    std::atomic<int> next(0);
    const auto work = [&] {
        for (int part = next++; part < parts; part = next++) {
            const int begin = part * PartSize;
            const int end = int(std::min(qint64(begin) + PartSize, qint64(document.size())));
            deflated[size_t(part)] = deflatePart(document, begin, end, level);
        }
    };
    std::vector<std::thread> helpers;
    for (int helper = 1; helper < workers; ++helper)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();

    int payloadSize = AnnouncedSizeSize + ZlibHeaderSize + ChecksumSize;
    uLong checksum = adler32(0, nullptr, 0);
    for (size_t part = 0; part < deflated.size(); ++part) {
        if (!deflated[part].ok)
            return encode(document, level);
        payloadSize += deflated[part].data.size();
        const int partSize = int(std::min(qint64(PartSize), qint64(document.size()) - qint64(part) * PartSize));
        checksum = adler32_combine(checksum, deflated[part].checksum, partSize);
    }
    QByteArray frame = frameFor(payloadSize);
    char* out = frame.data() + PayloadOffset;
    qToBigEndian<quint32>(quint32(document.size()), out);
    qToBigEndian<quint16>(zlibHeader(level), out + AnnouncedSizeSize);
    out += AnnouncedSizeSize + ZlibHeaderSize;
    for (DeflatedPart& part : deflated) {
        std::memcpy(out, part.data.constData(), size_t(part.data.size()));
        out += part.data.size();
        part.data = QByteArray();
    }
    qToBigEndian<quint32>(quint32(checksum), out);
    return frame;
}

int NKFrameCodec::normalizedLevel(int level)
{
    return level < -1 || level > 9 ? -1 : level;
}
