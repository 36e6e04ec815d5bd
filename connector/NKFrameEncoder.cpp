#include "NKFrameEncoder.h"

#include "NKFrameCodec.h"
#include "NKZlibStreams.h"

#include <QRunnable>
#include <QThreadPool>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// qCompress's payload: the document's size, then a zlib stream (a two-byte
// header, the deflated data, the Adler-32 checksum of the document).
constexpr int AnnouncedSizeSize = 4;
constexpr int ZlibHeaderSize = 2;
constexpr int ChecksumSize = 4;
constexpr int DeflateWindow = 32 * 1024;

// The header zlib writes for a stream deflated at `level`.
quint16 zlibHeader(int level)
{
    const int effective = level == Z_DEFAULT_COMPRESSION ? 6 : level;
    const int levelFlags = effective < 2 ? 0 : effective < 6 ? 1 : effective == 6 ? 2 : 3;
    const quint16 header = quint16((0x78 << 8) | (levelFlags << 6));
    return quint16(header + 31 - header % 31);
}

// `input` is the window that precedes the part (`window` bytes), then the
// part. Every part but the last ends on a byte boundary with its deflate
// stream left open, so that the parts joined are one deflate stream.
NKFrameEncoder::Part deflatePart(const QByteArray& input, int window, int level, bool last)
{
    NKFrameEncoder::Part part;
    const auto* bytes = reinterpret_cast<const Bytef*>(input.constData());
    part.size = input.size() - window;
    part.checksum = quint32(adler32(adler32(0, nullptr, 0), bytes + window, uInt(part.size)));
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, NKZlibStreams::DefaultMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return part;
    bool ok = window == 0 || deflateSetDictionary(&stream, bytes, uInt(window)) == Z_OK;
    // A flush adds at most a few bytes to what deflateBound allows for.
    part.deflated.resize(int(deflateBound(&stream, uLong(part.size))) + 16);
    stream.next_in = const_cast<Bytef*>(bytes + window);
    stream.avail_in = uInt(part.size);
    stream.next_out = reinterpret_cast<Bytef*>(part.deflated.data());
    stream.avail_out = uInt(part.deflated.size());
    const int result = ok ? deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
    ok = (last ? result == Z_STREAM_END : result == Z_OK) && stream.avail_in == 0 && stream.avail_out > 0;
    part.deflated.resize(int(stream.total_out));
    part.deflated.squeeze(); // the parts wait for each other: only their bytes stay
    deflateEnd(&stream);
    part.ok = ok;
    return part;
}

} // namespace

NKFrameEncoder::NKFrameEncoder(int level)
    : m_level(NKFrameCodec::normalizedLevel(level))
{
}

NKFrameEncoder::~NKFrameEncoder()
{
    waitForParts();
}

void NKFrameEncoder::waitForParts()
{
    for (std::future<Part>& part : m_parts) {
        if (part.valid())
            part.wait();
    }
}

void NKFrameEncoder::write(const char* data, int size)
{
    m_size += size;
    while (size > 0) {
        // The part is handed out once it is known not to be the last.
        if (m_input.size() - m_window == NKFrameCodec::PartSize)
            handOut(false);
        const int room = NKFrameCodec::PartSize - (m_input.size() - m_window);
        const int taken = std::min(room, size);
        if (m_input.capacity() < m_window + NKFrameCodec::PartSize)
            m_input.reserve(DeflateWindow + NKFrameCodec::PartSize);
        m_input.append(data, taken);
        data += taken;
        size -= taken;
    }
}

void NKFrameEncoder::handOut(bool last)
{
    // A writer that outruns the cores waits for the oldest parts.
    const size_t mostBusy = size_t(2 * std::max(1, QThreadPool::globalInstance()->maxThreadCount()));
    while (m_parts.size() - m_firstBusy >= mostBusy)
        m_parts[m_firstBusy++].wait();

    // The task holds the part's bytes and lets go of them once it is run;
    // only the compressed part waits in its promise.
    auto promise = std::make_shared<std::promise<Part>>();
    m_parts.push_back(promise->get_future());
    QThreadPool::globalInstance()->start(QRunnable::create(
        [promise, input = m_input, window = m_window, level = m_level, last] {
            promise->set_value(deflatePart(input, window, level, last));
        }));

    // The next part is primed with the end of this one.
    m_window = std::min(int(m_input.size()), DeflateWindow);
    m_input = m_input.right(m_window);
}

QByteArray NKFrameEncoder::finish()
{
    if (m_parts.empty())
        return NKFrameCodec::encode(m_input, m_level);
    handOut(true);
    m_input = QByteArray();

    std::vector<Part> parts;
    int payloadSize = AnnouncedSizeSize + ZlibHeaderSize + ChecksumSize;
    uLong checksum = adler32(0, nullptr, 0);
    bool ok = true;
    for (std::future<Part>& future : m_parts) {
        parts.push_back(future.get());
        ok = ok && parts.back().ok;
        payloadSize += parts.back().deflated.size();
        checksum = adler32_combine(checksum, parts.back().checksum, parts.back().size);
    }
    m_parts.clear();
    if (!ok)
        return QByteArray();

    // The parts go straight into the frame, each let go once it is there.
    char* out = nullptr;
    QByteArray frame = NKFrameCodec::frameFor(payloadSize, &out);
    qToBigEndian<quint32>(quint32(m_size), out);
    qToBigEndian<quint16>(zlibHeader(m_level), out + AnnouncedSizeSize);
    out += AnnouncedSizeSize + ZlibHeaderSize;
    for (Part& part : parts) {
        std::memcpy(out, part.deflated.constData(), size_t(part.deflated.size()));
        out += part.deflated.size();
        part.deflated = QByteArray();
    }
    qToBigEndian<quint32>(quint32(checksum), out);
    return frame;
}
