/*
 * Holds the frame codec against Qt's qCompress() and against the reader. A frame is an 8-byte
 * count, a 4-byte length and a payload, which is the document's size in four bytes followed by a
 * zlib stream. The helpers build frames by hand, sound or damaged on purpose. The tests set them
 * beside the output of encode(), encodeInParts() and NKFrameEncoder, or pass them to NKFrameReader
 * through a QBuffer. The reader answers Document, Incomplete or Invalid and keeps its place in the
 * stream, so the order of reads matters.
 */
#include "NKFrameCodec.h"
#include "NKFrameEncoder.h"
#include "NKFrameReader.h"
#include "NKZlibStreams.h"

#include <QBuffer>
#include <QDataStream>
#include <QtEndian>
#include <QtTest>

#include <future>
#include <vector>

namespace {

// Count and length are written as given, so a test can make them disagree with the payload.
QByteArray rawFrame(qint64 count, quint32 length, const QByteArray& payload)
{
    QByteArray frame;
    // QDataStream writes big-endian unless told otherwise: 8 bytes for the count, 4 for the
    // length. The payload is appended by hand because streaming a QByteArray would put a second
    // length before it.
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << count << length;
    frame.append(payload);
    return frame;
}

QByteArray frameOf(const QByteArray& payload)
{
    // The count covers the length field and the payload but not itself. A payload of 20 bytes
    // gives count 24, length 20 and a frame of 32 bytes.
    return rawFrame(payload.size() + 4, payload.size(), payload);
}

// A qCompress payload of `document` that announces `announced` bytes.
QByteArray misannounced(const QByteArray& document, quint32 announced)
{
    QByteArray payload = qCompress(document, 9);
    // qCompress() puts the uncompressed size in the first four bytes, big-endian. Only those
    // change; the zlib stream behind them stays valid.
    qToBigEndian(announced, payload.data());
    return payload;
}

// Bytes that do not compress (deflate stores them), the same for a seed.
QByteArray noiseBytes(int size, quint32 seed)
{
    QByteArray noise(size, Qt::Uninitialized);
    // The seed must not be 0: shifts and exclusive ors would keep the state at 0 and give nothing
    // but zero bytes.
    quint32 state = seed;
    for (char& byte : noise) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state);
    }
    return noise;
}

// Bytes in which no three follow each other twice: deflate finds no match and
// writes one symbol for every byte.
QByteArray withoutRepeats(int size)
{
    QByteArray bytes;
    // Three bytes are deflate's shortest match, so keeping the triples apart is enough to rule out
    // matches.
    QSet<quint32> seen;
    quint32 state = 2463534242u;
    while (bytes.size() < size) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const char next = char(state);
        if (bytes.size() >= 2) {
            // Packs the last two bytes and the candidate into 24 bits: 01, 02 and 03 give
            // 0x010203. The quint8 casts stop a char above 0x7f from spreading its sign over the
            // upper bits.
            const quint32 triple = quint32(quint8(bytes.at(bytes.size() - 2))) << 16
                | quint32(quint8(bytes.back())) << 8 | quint8(next);
            // The candidate is dropped and the generator moves on. With 20000 bytes against some
            // 16.7 million possible triples this stays rare, so the loop ends.
            if (seen.contains(triple))
                continue;
            seen.insert(triple);
        }
        bytes += next;
    }
    return bytes;
}

// The frame of `document` against qCompress's: it reads back whole, its
// announced size and zlib header (window, level) are qCompress's, and it is
// one block exactly when qCompress's is.
void compareWithQCompress(const QByteArray& document, int level)
{
    const QByteArray frame = NKFrameCodec::encode(document, level);
    const QByteArray expected = frameOf(qCompress(document, level));
    const QString where = QStringLiteral("%1 bytes at level %2").arg(document.size()).arg(level);
    // Past the count and the length, at byte 12, stands the announced size; the zlib stream begins
    // at byte 16.
    constexpr int announcedAt = int(NKFrameCodec::HeaderSize) + 4;
    constexpr int streamAt = announcedAt + 4;
    constexpr int zlibHeaderSize = 2;
    // Comes first, because at() below must not go past the end.
    QVERIFY2(frame.size() > streamAt + zlibHeaderSize, qPrintable(where));
    // Six bytes: four of announced size and two of zlib header. The compressed bytes after them
    // are left out, as they may differ.
    QVERIFY2(frame.mid(announcedAt, 4 + zlibHeaderSize) == expected.mid(announcedAt, 4 + zlibHeaderSize),
             qPrintable(where));
    // The first block's first bit tells whether it is the last.
    const bool oneBlock = frame.at(streamAt + zlibHeaderSize) & 1;
    const bool expectedOneBlock = expected.at(streamAt + zlibHeaderSize) & 1;
    QVERIFY2(oneBlock == expectedOneBlock, qPrintable(where));
    QVERIFY2(NKFrameReader::decode(frame) == document, qPrintable(where));
}

} // namespace

class tst_NKFrameCodec : public QObject
{
    Q_OBJECT

private slots:
    void emptyDocumentIsSixteenBytes();
    void payloadIsQCompressAtTheGivenLevel_data();
    void payloadIsQCompressAtTheGivenLevel();
    void framesInARowAreEachQCompress();
    void framesOnSeveralThreadsAreEachQCompress();
    void hashIsSizedToTheDocument_data();
    void hashIsSizedToTheDocument();
    void documentsAtTheSizesBordersAreQCompress();
    void largeDocumentsCompressedInPartsReadBackWhole_data();
    void largeDocumentsCompressedInPartsReadBackWhole();
    void readsEveryBufferedFrameInOrder();
    void waitsForAWholeFrame();
    void rejectsImplausibleFrames_data();
    void rejectsImplausibleFrames();
    void undecompressablePayloadIsAnEmptyDocument();
    void readerBoundBelowTheCodecs_data();
    void readerBoundBelowTheCodecs();
};

void tst_NKFrameCodec::emptyDocumentIsSixteenBytes()
{
    // Count 8 is the length field plus four bytes of payload. The payload is only the announced
    // size 0, with no zlib stream after it.
    const QByteArray expected = QByteArray::fromHex("0000000000000008" "00000004" "00000000");
    QCOMPARE(NKFrameCodec::encode(QByteArray(), 5), expected);
}

void tst_NKFrameCodec::payloadIsQCompressAtTheGivenLevel_data()
{
    QTest::addColumn<int>("level");
    // The level that takes effect: one outside -1 to 9 falls back to -1, zlib's default, so 42 and
    // -7 both count as -1.
    QTest::addColumn<int>("zlibLevel");
    QTest::newRow("stored") << 0 << 0;
    QTest::newRow("fast") << 1 << 1;
    QTest::newRow("best") << 9 << 9;
    QTest::newRow("default") << -1 << -1;
    QTest::newRow("above range") << 42 << -1;
    QTest::newRow("below range") << -7 << -1;
}

void tst_NKFrameCodec::payloadIsQCompressAtTheGivenLevel()
{
    QFETCH(int, level);
    QFETCH(int, zlibLevel);
    const QByteArray document = QByteArray("<ActionRequest>").repeated(50);
    const QByteArray payload = qCompress(document, zlibLevel);
    QCOMPARE(NKFrameCodec::encode(document, level), rawFrame(payload.size() + 4, payload.size(), payload));
}

// Documents framed one after another in one thread: each frame holds
// qCompress's bytes whatever was framed before it (a larger document, another
// level, an empty one, bytes that do not compress).
void tst_NKFrameCodec::framesInARowAreEachQCompress()
{
    const QByteArray noise = noiseBytes(70000, 88675123u);
    const QByteArray rows = QByteArray("<Row>7|Tornillo 3/8|12.50</Row>").repeated(3000);
    const QByteArray request = "<ActionRequest><Browse ObjectName=\"FormItem\"/></ActionRequest>";
    const QList<QPair<QByteArray, int>> sequence{
        {rows, 5},          {request, 5}, {request, 5},   {noise, 5},     {request, 9},
        {QByteArray(), 5},  {request, 5}, {rows, 1},      {rows.left(100), 1}, {request, 0},
        {request, -1},      {noise, 42},  {request, 6},   {rows, 6},      {request, 5},
    };
    for (int i = 0; i < sequence.size(); ++i) {
        const QByteArray& document = sequence.at(i).first;
        const int level = sequence.at(i).second;
        // qCompress() gets the level already normalized, so that both sides compress with the same
        // one.
        const QByteArray expected = frameOf(qCompress(document, NKFrameCodec::normalizedLevel(level)));
        QVERIFY2(NKFrameCodec::encode(document, level) == expected,
                 qPrintable(QStringLiteral("frame %1 of %2 bytes at level %3").arg(i).arg(document.size()).arg(level)));
    }
    // Read back one after another, with a payload that is no zlib stream and
    // one cut short among them, each gives its document.
    const QByteArray garbage = QByteArray::fromHex("00000010") + QByteArray("not a zlib stream");
    QByteArray cut = qCompress(rows, 5);
    // Half a stream still begins correctly, which makes the reader answer Invalid; bytes that are
    // no stream at all give an empty Document.
    cut.chop(cut.size() / 2);
    QByteArray stream;
    // Three frames for each document: the good one, the garbage and the cut one. The good frame of
    // the next document then shows that neither failure left anything behind in the reader.
    for (const auto& framed : sequence)
        stream += NKFrameCodec::encode(framed.first, framed.second) + frameOf(garbage) + frameOf(cut);
    QBuffer buffer(&stream);
    buffer.open(QIODevice::ReadOnly);
    NKFrameReader reader;
    for (const auto& framed : sequence) {
        QByteArray document;
        QCOMPARE(reader.read(&buffer, &document), NKFrameReader::Result::Document);
        QCOMPARE(document, framed.first);
        QCOMPARE(reader.read(&buffer, &document), NKFrameReader::Result::Document);
        QVERIFY(document.isEmpty());
        // The refused frame has been consumed too, otherwise the next round would not find its
        // document.
        QCOMPARE(reader.read(&buffer, &document), NKFrameReader::Result::Invalid);
    }
}

// Each thread frames with a stream of its own.
void tst_NKFrameCodec::framesOnSeveralThreadsAreEachQCompress()
{
    constexpr int Threads = 4;
    constexpr int Frames = 60;
    std::vector<std::future<int>> differing;
    for (int thread = 0; thread < Threads; ++thread) {
        // The lambda takes its own copy of the thread number, which the loop goes on changing.
        differing.push_back(std::async(std::launch::async, [thread] {
            int wrong = 0;
            for (int frame = 0; frame < Frames; ++frame) {
                // Only the closing tag is repeated. Thread 3 at frame 59 repeats it 1 + 59 * 4 =
                // 237 times, while thread 0 stops at 60, so the threads work on different sizes at
                // the same time.
                const QByteArray document = QByteArray("<Line>") + QByteArray::number(thread * 1000 + frame)
                    + QByteArray("</Line>").repeated(1 + frame * (thread + 1));
                // Moves through levels 0 to 9, with the threads one level apart at the same frame
                // number.
                const int level = (frame + thread) % 10;
                if (NKFrameCodec::encode(document, level) != frameOf(qCompress(document, level)))
                    ++wrong;
            }
            // The misses are handed back as a number, so that the comparison is made in the test's
            // own thread.
            return wrong;
        }));
    }
    // get() waits for the thread. Should a comparison end the test early, the remaining futures
    // wait for theirs when destroyed.
    for (std::future<int>& wrong : differing)
        QCOMPARE(wrong.get(), 0);
}

// A block of memory level m closes when it holds 2^(m + 6) - 1 symbols: the
// level taken holds all of a document's, one per byte at most.
void tst_NKFrameCodec::hashIsSizedToTheDocument_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("memoryLevel");
    QTest::newRow("empty") << qint64(0) << 1;
    // Level 1 closes a block at 2^7 - 1 = 127 symbols, so 126 bytes are the most it can take. In
    // the same way level 3 ends at 2^9 - 2 = 510 and level 7 at 2^13 - 2 = 8190.
    QTest::newRow("last of level 1") << qint64(126) << 1;
    QTest::newRow("first of level 2") << qint64(127) << 2;
    // Above level 2's last size, 254, and within level 3's 510.
    QTest::newRow("a request of a few lines") << qint64(300) << 3;
    QTest::newRow("last of level 3") << qint64(510) << 3;
    QTest::newRow("first of level 4") << qint64(511) << 4;
    QTest::newRow("last of level 7") << qint64(8190) << 7;
    QTest::newRow("first of zlib's default") << qint64(8191) << NKZlibStreams::DefaultMemoryLevel;
    // However large the document, the level does not rise above the default.
    QTest::newRow("an answer of many rows") << qint64(5000000) << NKZlibStreams::DefaultMemoryLevel;
}

void tst_NKFrameCodec::hashIsSizedToTheDocument()
{
    QFETCH(qint64, size);
    QFETCH(int, memoryLevel);
    QCOMPARE(NKZlibStreams::memoryLevelFor(size), memoryLevel);
}

// On either side of every memory level's last size, at every level, the frame
// is as qCompress's (a block split at the border would add a block). Bytes
// without repeats fill a block with a symbol a byte; in rows that repeat this
// much the smaller hash may choose other matches, so the blocks' bytes may
// differ.
void tst_NKFrameCodec::documentsAtTheSizesBordersAreQCompress()
{
    QByteArray rows;
    // The sources must be longer than the largest size taken below, since left() quietly returns
    // the whole array when it is too short.
    for (int row = 0; rows.size() < 20000; ++row)
        rows += "<Row><Code>" + QByteArray::number(row * 7919 % 10007) + "</Code><Price>"
            + QByteArray::number(row * 131 % 997) + "." + QByteArray::number(row % 100)
            + "</Price></Row>";
    const QByteArray literals = withoutRepeats(20000);
    for (int level : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}) {
        for (int memoryLevel = 1; memoryLevel <= NKZlibStreams::DefaultMemoryLevel; ++memoryLevel) {
            // The largest size a memory level takes. For level 3 it is 510, and the sizes tried
            // are 509, 510, 511 and 512.
            const int last = (1 << (memoryLevel + 6)) - 2;
            for (int size : {last - 1, last, last + 1, last + 2}) {
                for (const QByteArray& source : {rows, literals}) {
                    compareWithQCompress(source.left(size), level);
                    // A failed QVERIFY2 returns only from compareWithQCompress(); without this
                    // check the loops would run on and report the same fault many times.
                    if (QTest::currentTestFailed())
                        return;
                }
            }
        }
    }
}

void tst_NKFrameCodec::largeDocumentsCompressedInPartsReadBackWhole_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("document");
    // Rows that repeat across the parts' borders, and bytes that do not
    // compress at all (deflate stores them).
    const QByteArray rows = QByteArray("<Row>1|Registro &amp; n\xc3\xbamero|150.50</Row>").repeated(40000);
    // The 17 extra bytes make a short fourth part after three full ones.
    const QByteArray noise = noiseBytes(3 * NKFrameCodec::PartSize + 17, 2463534242u);
    // Ends exactly on a part's border, where an empty last part could slip in; the row one byte
    // longer makes a part of a single byte.
    const QByteArray exactParts = rows.left(2 * NKFrameCodec::PartSize);
    QTest::newRow("rows, level 5") << 5 << rows;
    QTest::newRow("rows, level 1") << 1 << rows;
    QTest::newRow("rows, level 9") << 9 << rows;
    // Level 42 is out of range and falls back to zlib's default.
    QTest::newRow("rows, zlib's default") << 42 << rows;
    QTest::newRow("rows, stored") << 0 << rows;
    QTest::newRow("two whole parts") << 5 << exactParts;
    QTest::newRow("one byte past two parts") << 5 << rows.left(2 * NKFrameCodec::PartSize + 1);
    QTest::newRow("noise, level 6") << 6 << noise;
    QTest::newRow("one part") << 5 << rows.left(NKFrameCodec::PartSize);
}

void tst_NKFrameCodec::largeDocumentsCompressedInPartsReadBackWhole()
{
    QFETCH(int, level);
    QFETCH(QByteArray, document);
    const QByteArray frame = NKFrameCodec::encodeInParts(document, level);
    const QByteArray whole = NKFrameCodec::encode(document, level);
    // The counts, the announced size and the zlib header with its level are
    // those of the frame compressed in one go.
    constexpr int head = int(NKFrameCodec::HeaderSize) + 4 + 4 + 2;
    // Makes sure that the bytes compared next are there.
    QCOMPARE(frame.size() > head, true);
    QCOMPARE(frame.mid(int(NKFrameCodec::HeaderSize) + 4, 6), whole.mid(int(NKFrameCodec::HeaderSize) + 4, 6));
    // The count leaves out its own eight bytes.
    QCOMPARE(qFromBigEndian<qint64>(frame.constData()), qint64(frame.size()) - NKFrameCodec::HeaderSize);
    // Compressed in parts it costs little more than in one go: each part
    // primed with the window before it, ended by a few bytes of flush.
    const int parts = (document.size() + NKFrameCodec::PartSize - 1) / NKFrameCodec::PartSize;
    // Allows 2 percent plus 32 bytes a part. For a whole frame of 10000 bytes and 3 parts the
    // limit is 10000 + 200 + 96 = 10296. The number of parts is rounded up, so one byte past two
    // parts counts as three.
    QVERIFY2(frame.size() <= whole.size() + whole.size() / 50 + 32 * parts,
             qPrintable(QStringLiteral("%1 bytes against %2").arg(frame.size()).arg(whole.size())));

    QBuffer device;
    device.setData(frame);
    device.open(QIODevice::ReadOnly);
    NKFrameReader reader;
    QByteArray read;
    QCOMPARE(reader.read(&device, &read), NKFrameReader::Result::Document);
    QCOMPARE(read.size(), document.size());
    QVERIFY(read == document);
    // Qt's own function must read the joined parts as one zlib stream, which the project's reader
    // alone would not prove.
    QCOMPARE(qUncompress(frame.mid(int(NKFrameCodec::HeaderSize) + 4)).size(), document.size());

    // Written in pieces, as an answer is while its rows are read, the
    // document makes the same frame.
    NKFrameEncoder encoder(level);
    // mid() cuts the last piece short at the document's end.
    for (int offset = 0; offset < document.size(); offset += 7919)
        encoder.write(document.mid(offset, 7919));
    // Counts the bytes written so far, before compression, and is asked before finish().
    QCOMPARE(encoder.size(), qint64(document.size()));
    // Equal byte for byte, so the borders of the parts must not depend on how the writes were cut.
    QVERIFY(encoder.finish() == frame);
}

void tst_NKFrameCodec::readsEveryBufferedFrameInOrder()
{
    const QByteArray first = QStringLiteral("<A>Año fiscal</A>").toUtf8();
    // An empty document still comes back as Document; only the result tells it from having nothing
    // to read.
    const QByteArray second = QByteArray();
    QByteArray stream = NKFrameCodec::encode(first, 3) + NKFrameCodec::encode(second, 9);
    QBuffer buffer(&stream);
    buffer.open(QIODevice::ReadOnly);

    NKFrameReader reader;
    QByteArray document;
    QCOMPARE(reader.read(&buffer, &document), NKFrameReader::Result::Document);
    QCOMPARE(document, first);
    QCOMPARE(reader.read(&buffer, &document), NKFrameReader::Result::Document);
    QCOMPARE(document, second);
    // The buffer is used up between two frames, so no frame is pending and its size is 0.
    QCOMPARE(reader.read(&buffer, &document), NKFrameReader::Result::Incomplete);
    QCOMPARE(reader.pendingFrameSize(), 0);
}

void tst_NKFrameCodec::waitsForAWholeFrame()
{
    const QByteArray frame = NKFrameCodec::encode("<Doc/>", 3);
    // Ten bytes hold the whole count and half of the length: enough to know the frame's size, not
    // enough to read it.
    QByteArray stream = frame.left(10);
    QBuffer buffer(&stream);
    buffer.open(QIODevice::ReadOnly);

    NKFrameReader reader;
    QByteArray document;
    QCOMPARE(reader.read(&buffer, &document), NKFrameReader::Result::Incomplete);
    // The pending size is the count, which does not include its own eight bytes.
    QCOMPARE(reader.pendingFrameSize(), frame.size() - NKFrameCodec::HeaderSize);
}

void tst_NKFrameCodec::rejectsImplausibleFrames_data()
{
    QTest::addColumn<QByteArray>("stream");
    const QByteArray payload = qCompress("<Doc/>");
    QTest::newRow("negative count") << rawFrame(-12, payload.size(), payload);
    // The length field alone takes four bytes, so a count of 3 cannot be right.
    QTest::newRow("count below the length field") << rawFrame(3, 0, QByteArray(3, '\0'));
    // One more than the largest count, MaxPayloadSize + 4. No payload follows, so the reader has
    // to refuse on the count and not wait for more bytes.
    QTest::newRow("count beyond any real frame") << rawFrame(NKFrameCodec::MaxPayloadSize + 5, 0, QByteArray());
    QTest::newRow("length disagrees with count") << rawFrame(payload.size() + 4, payload.size() - 1, payload);
    // 0xffffffff is how QDataStream writes a null QByteArray.
    QTest::newRow("null array length") << rawFrame(payload.size() + 4, 0xffffffffu, payload);
    // Announces 2147483647 bytes. The sixteen bytes behind that are no zlib stream, which by
    // itself would give an empty Document, so Invalid has to come from the announced size.
    QByteArray bomb = QByteArray::fromHex("7fffffff") + QByteArray(16, 'x');
    QTest::newRow("decompressed size too large") << rawFrame(bomb.size() + 4, bomb.size(), bomb);
    // Eight megabytes of one character compress to very little, and the frame announces only 1024
    // bytes.
    const QByteArray expanding = QByteArray(8 * 1024 * 1024, '<');
    QTest::newRow("inflates beyond what it announces") << frameOf(misannounced(expanding, 1024));
    // "<Doc/>" has 6 bytes; this row and the two after it announce 5, 0 and 7.
    QTest::newRow("inflates by one byte more") << frameOf(misannounced("<Doc/>", 5));
    QTest::newRow("announces nothing and inflates") << frameOf(misannounced("<Doc/>", 0));
    QTest::newRow("inflates short of what it announces") << frameOf(misannounced("<Doc/>", 7));
    const QByteArray whole = qCompress(QByteArray("<Doc>").repeated(100), 9);
    // Cuts the four bytes of zlib's checksum and two bytes before them, while the announced size
    // stays right.
    QTest::newRow("stream cut before its end") << frameOf(whole.left(whole.size() - 6));
}

void tst_NKFrameCodec::rejectsImplausibleFrames()
{
    QFETCH(QByteArray, stream);
    QBuffer buffer(&stream);
    buffer.open(QIODevice::ReadOnly);
    NKFrameReader reader;
    QByteArray document;
    QCOMPARE(reader.read(&buffer, &document), NKFrameReader::Result::Invalid);
    QVERIFY(!reader.error().isEmpty());
    // A refused frame is not left pending, so nobody waits for the rest of it.
    QCOMPARE(reader.pendingFrameSize(), 0);
}

void tst_NKFrameCodec::undecompressablePayloadIsAnEmptyDocument()
{
    // The count and the length are right and the announced 16 bytes are plausible; only the stream
    // is unreadable. That is what separates this case from the Invalid ones.
    const QByteArray garbage = QByteArray::fromHex("00000010") + QByteArray("not a zlib stream");
    QByteArray stream = rawFrame(garbage.size() + 4, garbage.size(), garbage)
        + NKFrameCodec::encode("<Next/>", 3);
    QBuffer buffer(&stream);
    buffer.open(QIODevice::ReadOnly);
    NKFrameReader reader;
    // Filled beforehand, so the check for an empty document shows that read() clears what was
    // there.
    QByteArray document = "stale";
    QCOMPARE(reader.read(&buffer, &document), NKFrameReader::Result::Document);
    QVERIFY(document.isEmpty());
    // The unreadable frame was taken off the stream whole, so the next one starts where it should.
    QCOMPARE(reader.read(&buffer, &document), NKFrameReader::Result::Document);
    QCOMPARE(document, QByteArray("<Next/>"));
}

void tst_NKFrameCodec::readerBoundBelowTheCodecs_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    // The bound is inclusive: 4096 passes and 4097 does not.
    QTest::newRow("at the bound") << 4096 << true;
    QTest::newRow("one byte beyond") << 4097 << false;
}

void tst_NKFrameCodec::readerBoundBelowTheCodecs()
{
    QFETCH(int, size);
    QFETCH(bool, accepted);
    // The codec frames both sizes without complaint; the limit belongs to the reader, which is
    // built with 4096.
    QByteArray stream = NKFrameCodec::encode(QByteArray(size, 'x'), 6) + NKFrameCodec::encode("<Next/>", 3);
    QBuffer buffer(&stream);
    buffer.open(QIODevice::ReadOnly);
    NKFrameReader reader(4096);
    QCOMPARE(reader.maxDocumentSize(), 4096);
    QByteArray document;
    QCOMPARE(reader.read(&buffer, &document),
             accepted ? NKFrameReader::Result::Document : NKFrameReader::Result::Invalid);
    // A refused frame leaves no part of its document behind.
    QCOMPARE(document.size(), accepted ? size : 0);
}

// Nothing here needs a window, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_NKFrameCodec)
#include "tst_nkframecodec.moc"
