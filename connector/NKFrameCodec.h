#ifndef NKFRAMECODEC_H
#define NKFRAMECODEC_H

#include "DolvanConnectorGlobal.h"

#include <QByteArray>
#include <QString>

// The frame that carries one document between client and server: an 8-byte
// big-endian count of the bytes that follow, a 4-byte big-endian payload
// length, and the payload, which is the document compressed as qCompress
// does (its size, then a zlib stream with a 15-bit window at the level
// asked), the zlib hash sized to the document (NKZlibStreams).
class DOLVAN_CONNECTOR_EXPORT NKFrameCodec
{
public:
    NKFrameCodec() = delete;

    // Size of the count field that opens every frame.
    static constexpr qint64 HeaderSize = 8;
    // Largest compressed payload and largest document accepted from a peer.
    static constexpr qint64 MaxPayloadSize = 256 * 1024 * 1024;
    static constexpr qint64 MaxDocumentSize = 256 * 1024 * 1024;

    // Frames one UTF-8 document compressed at zlib level `level`; a level
    // outside -1..9 selects zlib's default.
    static QByteArray encode(const QByteArray& document, int level);
    // The same frame for a large document, its compressing shared out among
    // the machine's cores in parts of PartSize bytes (NKFrameEncoder): a
    // peer inflates it as it inflates encode's (one zlib stream, the same
    // level, the same checksum), though its bytes differ a little from
    // qCompress's. A document of one part is framed by encode.
    static QByteArray encodeInParts(const QByteArray& document, int level);
    static constexpr int PartSize = 128 * 1024;

    // The frame around a payload compressed as qCompress does.
    static QByteArray frame(const QByteArray& payload);
    // A frame whose counts announce a payload of payloadSize bytes, the
    // payload left to be written at *payload: a payload made in pieces is
    // written straight into its frame.
    static QByteArray frameFor(int payloadSize, char** payload);

    // A compression level as zlib accepts it.
    static int normalizedLevel(int level);
};

#endif // NKFRAMECODEC_H
