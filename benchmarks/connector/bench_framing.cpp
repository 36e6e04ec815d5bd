// Cost of framing a document against compressing it alone, for a request
// (300 bytes), a short answer (40 KB) and a large set (4 MB): frames and
// reads back an XML document, and compresses and decompresses the same bytes
// into qCompress's format at the same level through zlib streams kept and
// reset for each call, as the framed path keeps its own. The two sides take
// turns, each going first every other run; the ratio is the median of the
// turns' ratios, so that a busy moment of the machine weighs on both sides.
// The allocator works as in the client's program (large blocks go back to
// the system when freed), for both sides alike.
#include "NKBenchmarkClock.h"
#include "NKClientMemory.h"
#include "NKKeptZlibStreams.h"
#include "NKFrameCodec.h"
#include "NKFrameReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int Level = 5;
constexpr int Runs = 17;
// Each timing covers about this many bytes, so that small documents are
// timed over many frames.
constexpr qint64 BytesPerTiming = 4 * 1024 * 1024;
constexpr double TargetRatio = 1.05;

QByteArray sampleDocument(int size)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ActionRequest ObjectType=\"Component\" "
                     "ObjectName=\"FormSalesNote\"><FillSetModel>";
    const QByteArray end = "</FillSetModel></ActionRequest>";
    for (int row = 0; xml.size() + end.size() < size; ++row) {
        xml += "<Row>" + QByteArray::number(row) + "|Cliente " + QByteArray::number(row * 7919 % 1000)
            + "|2026-12-" + QByteArray::number(row % 28 + 1) + "|" + QByteArray::number(row * 1.25, 'f', 2)
            + "|1|1|1|1|0|0</Row>";
    }
    return xml.left(std::max(size - end.size(), 0)) + end;
}

struct Figures
{
    qint64 bare;
    qint64 framed;
    double ratio;
};

Figures measure(const QByteArray& document)
{
    const int repeats = int(std::max<qint64>(1, BytesPerTiming / document.size()));
    QByteArray sink;
    NKKeptZlibStreams streams(Level);
    const auto bare = [&] {
        for (int i = 0; i < repeats; ++i)
            sink = streams.uncompress(streams.compress(document));
    };
    // The frames are read from one device, as they are from a connection.
    QByteArray frame;
    QBuffer buffer;
    NKFrameReader reader;
    const auto framed = [&] {
        for (int i = 0; i < repeats; ++i) {
            frame = NKFrameCodec::encode(document, Level);
            buffer.close();
            buffer.setBuffer(&frame);
            buffer.open(QIODevice::ReadOnly);
            reader.read(&buffer, &sink);
        }
    };
    NKBenchmarkTurns turns;
    turns.run(Runs, bare, framed);
    if (sink != document)
        qFatal("the framed document did not come back unchanged");
    bare();
    if (sink != document || streams.compress(document) != qCompress(document, Level))
        qFatal("the kept streams did not make qCompress's bytes");
    return {turns.baselineWall() / repeats, turns.wall() / repeats, turns.wallRatio()};
}

} // namespace

int main(int argc, char** argv)
{
    NKClientMemory::returnLargeBlocks();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "framing against qCompress+qUncompress through kept zlib streams (level " << Level << "), medians of "
        << Runs << " runs; ratios are medians of each turn's ratio\n";
    const struct
    {
        const char* name;
        int size;
    } payloads[] = {{"300 B", 300}, {"40 KB", 40 * 1000}, {"4 MB", 4 * 1000 * 1000}};
    for (const auto& payload : payloads) {
        const Figures figures = measure(sampleDocument(payload.size));
        const double ratio = figures.ratio;
        out << QString::fromLatin1(payload.name).leftJustified(6) << " bare "
            << QString::number(figures.bare / 1000.0, 'f', 2).rightJustified(9) << " us, framed "
            << QString::number(figures.framed / 1000.0, 'f', 2).rightJustified(9) << " us, ratio "
            << QString::number(ratio, 'f', 3) << " (target " << TargetRatio << " at most)"
            << (ratio <= TargetRatio ? "" : "  over target") << "\n";
    }
    return 0;
}
