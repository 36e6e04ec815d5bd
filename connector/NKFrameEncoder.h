#ifndef NKFRAMEENCODER_H
#define NKFRAMEENCODER_H

#include "DolvanConnectorGlobal.h"

#include <QByteArray>

#include <future>
#include <vector>

// Frames one large document while it is still being written: each whole
// part of NKFrameCodec::PartSize bytes is compressed on Qt's global thread
// pool as soon as it is complete, primed with the window before it, and
// finish() joins the parts into one zlib stream at the same level with the
// document's checksum. A peer inflates the frame as it inflates
// NKFrameCodec::encode's; a document of one part is framed by encode. Only
// the part being filled, the parts being compressed (a few per core: the
// writer waits when there are more) and the compressed parts are held.
class DOLVAN_CONNECTOR_EXPORT NKFrameEncoder
{
public:
    explicit NKFrameEncoder(int level);
    // Waits for the parts still being compressed.
    ~NKFrameEncoder();
    NKFrameEncoder(const NKFrameEncoder&) = delete;
    NKFrameEncoder& operator=(const NKFrameEncoder&) = delete;

    // The next bytes of the document.
    void write(const char* data, int size);
    void write(const QByteArray& data) { write(data.constData(), data.size()); }
    // The bytes written so far.
    qint64 size() const { return m_size; }
    // The frame of the whole document; empty when zlib failed (out of memory).
    QByteArray finish();

    struct Part
    {
        QByteArray deflated;
        quint32 checksum = 0;
        int size = 0;
        bool ok = false;
    };

private:
    void handOut(bool last);
    void waitForParts();

    int m_level;
    qint64 m_size = 0;
    // The part being filled, after the window that precedes it.
    QByteArray m_input;
    int m_window = 0;
    std::vector<std::future<Part>> m_parts;
    // The parts before this one are known to be compressed.
    size_t m_firstBusy = 0;
};

#endif // NKFRAMEENCODER_H
