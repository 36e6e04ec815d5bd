/*
 * Damages test input at two levels: the document's bytes, then the frame that carries it. What
 * document() returns can be passed to frame(), and both draw from the one generator seeded in the
 * constructor. Each draw moves that generator on, so adding, removing or reordering draws changes
 * the cases an old seed gives.
 */
#include "NKTestFuzzer.h"

#include "NKFrameCodec.h"

#include <QDataStream>
#include <QtEndian>

namespace {

const QList<QByteArray> Snippets = {
    "<a>", "</a>", "<a/>", "<![CDATA[x]]>", "&amp;", "&#0;", "&#x110000;", "&undefined;",
    "<!DOCTYPE d [<!ENTITY e \"eeeeeeeeee\">]>", "&e;", " x=\"1\"", " x='1' x='2'", "\xff\xfe", "\xc3", "|",
    "'", "\"", "--", "LID - tstItem - 0", "NULL", "(SELECT 1)", "0,18446744073709551616", "-1", "1e308",
    "<?pi x?>", "<!-- c -->", "<Values>1|2|3</Values>", "<Table>accUser</Table>", "<Row>1|2</Row>"};

} // namespace

NKTestFuzzer::NKTestFuzzer(quint32 seed)
    : m_random(seed)
{
}

QByteArray NKTestFuzzer::randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(m_random.bounded(256));
    return bytes;
}

QByteArray NKTestFuzzer::document(const QList<QByteArray>& documents)
{
    // The list must not be empty, since at() needs a valid index. About one document in eight goes
    // out unchanged.
    const QByteArray chosen = documents.at(bounded(documents.size()));
    return bounded(8) == 0 ? chosen : mutated(chosen);
}

QByteArray NKTestFuzzer::mutated(QByteArray document)
{
    const int changes = 1 + bounded(4);
    // Truncating at 0 can empty the document, which ends the loop, as no position is left to draw.
    for (int i = 0; i < changes && !document.isEmpty(); ++i) {
        const int at = bounded(document.size());
        switch (bounded(8)) {
        case 0:
            document[at] = char(m_random.bounded(256));
            break;
        case 1:
            // With 10 bytes and at = 7, qMin gives 3, so 1 to 3 bytes go and the cut stays inside.
            document.remove(at, 1 + bounded(qMin(64, document.size() - at)));
            break;
        case 2:
            document.insert(at, document.mid(at, 1 + bounded(64)).repeated(1 + bounded(50)));
            break;
        case 3:
            document.insert(at, Snippets.at(bounded(Snippets.size())));
            break;
        case 4:
            document.truncate(at);
            break;
        case 5:
            document.insert(at, QByteArray("<a>").repeated(bounded(40)));
            break;
        case 6:
            document.insert(at, randomBytes(1 + bounded(32)));
            break;
        default:
            document.insert(at, QByteArray(" b=\"\"").repeated(bounded(400)));
            break;
        }
    }
    return document;
}

QByteArray NKTestFuzzer::frame(const QByteArray& document)
{
    QByteArray payload = qCompress(document, bounded(10));
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    switch (bounded(10)) {
    case 0: // a count that lies
        out << qint64(m_random.bounded(quint32(0xffffffff)) - 0x7fffffff) << payload;
        return frame;
    case 1: // a length that lies
        out << qint64(payload.size() + 4) << quint32(m_random.bounded(quint32(0xffffffff)));
        return frame + payload;
    case 2: // an announced size that lies
        // qCompress() puts the uncompressed size in its first four bytes, big-endian; those are
        // overwritten and the zlib data stays whole.
        if (payload.size() >= 4)
            qToBigEndian(quint32(bounded(1 << 20)), payload.data());
        // The count includes QDataStream's four-byte length before the array: a payload of 20
        // bytes gives 24.
        out << qint64(payload.size() + 4) << payload;
        return frame;
    case 3: // a payload that is no zlib stream
        payload = payload.left(4) + randomBytes(bounded(64));
        out << qint64(payload.size() + 4) << payload;
        return frame;
    case 4: // cut short
        return NKFrameCodec::encode(document, 6).left(bounded(document.size() + 16));
    case 5: // noise
        return randomBytes(bounded(256));
    default:
        return NKFrameCodec::encode(document, bounded(10));
    }
}
