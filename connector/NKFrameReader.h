#ifndef NKFRAMEREADER_H
#define NKFRAMEREADER_H

#include "DolvanConnectorGlobal.h"
#include "NKFrameCodec.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// Reassembles frames from a stream device. Partial data stays in the device's
// buffer; the count of the frame being waited for is kept between calls.
// A payload is inflated into a buffer of exactly the size it announces (at
// most the reader's bound), so a frame that expands beyond it costs no more
// memory than it admitted to: it is refused, as is one that falls short.
class DOLVAN_CONNECTOR_EXPORT NKFrameReader
{
public:
    // Documents larger than `maxDocumentSize` (and than the codec's bound,
    // whichever is smaller) are refused before anything is inflated.
    explicit NKFrameReader(qint64 maxDocumentSize = NKFrameCodec::MaxDocumentSize);

    enum class Result {
        Incomplete, // wait for more bytes
        Document,   // one whole document was read
        Invalid     // the peer sent something that is not a frame: drop it
    };

    // Reads the next whole frame from `device`. On Document, `document` holds
    // the decompressed UTF-8 bytes (empty when the payload is no zlib stream).
    // A stream that inflates beyond or short of its announced size is Invalid.
    Result read(QIODevice* device, QByteArray* document);

    // The document of one whole frame held in memory, as read from a device;
    // empty when the bytes are no such frame.
    static QByteArray decode(const QByteArray& frame);

    // The frame size announced by the last header read, 0 between frames.
    qint64 pendingFrameSize() const { return m_pendingFrameSize; }

    // Why the last read answered Invalid.
    QString error() const { return m_error; }

    // Forgets a half-read frame, for a new connection.
    void reset();

    // The largest document this reader accepts; the bound may change between
    // frames (a server accepts less from a peer that has not logged in).
    qint64 maxDocumentSize() const { return m_maxDocumentSize; }
    void setMaxDocumentSize(qint64 bytes);

private:
    enum class Inflation { Whole, Corrupt, Oversized, Short };

    static Inflation inflate(const QByteArray& payload, quint32 announced, QByteArray* document);
    Result fail(const QString& error);

    qint64 m_maxDocumentSize;
    qint64 m_pendingFrameSize = 0;
    QString m_error;
};

#endif // NKFRAMEREADER_H
