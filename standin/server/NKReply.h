#ifndef NKREPLY_H
#define NKREPLY_H

#include "DolvanStandinServerGlobal.h"

#include <QByteArray>
#include <QVector>

// One answer on its way to the client: its document in UTF-8, which the
// connection frames at the client's compression level, or the frame it was
// already compressed into while it was being written (a large browse).
class DOLVAN_STANDIN_SERVER_EXPORT NKReply
{
public:
    NKReply() = default;
    // Every answer document is a reply.
    NKReply(const QByteArray& document);
    static NKReply framed(const QByteArray& frame);

    // An answer framed while it was written whose compressing failed.
    bool isEmpty() const { return m_document.isEmpty() && m_frame.isEmpty(); }

    // The frame that carries the answer, its document compressed at
    // `level`; the reply lets go of its bytes.
    QByteArray takeFrame(int level);

private:
    QByteArray m_document;
    QByteArray m_frame;
};

using NKReplies = QVector<NKReply>;

#endif // NKREPLY_H
