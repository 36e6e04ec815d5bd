#ifndef NKFRAMEREADER_H
#define NKFRAMEREADER_H

#include "DolvanConnectorGlobal.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// Reassembles frames from a stream device. Partial data stays in the device's
// buffer; the count of the frame being waited for is kept between calls.
class DOLVAN_CONNECTOR_EXPORT NKFrameReader
{
public:
    enum class Result {
        Incomplete, // wait for more bytes
        Document,   // one whole document was read
        Invalid     // the peer sent something that is not a frame: drop it
    };

    // Reads the next whole frame from `device`. On Document, `document` holds
    // the decompressed UTF-8 bytes (empty when the payload did not decompress).
    Result read(QIODevice* device, QByteArray* document);

    // The frame size announced by the last header read, 0 between frames.
    qint64 pendingFrameSize() const { return m_pendingFrameSize; }

    // Why the last read answered Invalid.
    QString error() const { return m_error; }

    // Forgets a half-read frame, for a new connection.
    void reset();

private:
    Result fail(const QString& error);

    qint64 m_pendingFrameSize = 0;
    QString m_error;
};

#endif // NKFRAMEREADER_H
