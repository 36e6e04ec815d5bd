#include "NKReply.h"

#include "NKFrameCodec.h"

#include <utility>

NKReply::NKReply(const QByteArray& document)
    : m_document(document)
{
}

NKReply NKReply::framed(const QByteArray& frame)
{
    NKReply reply;
    reply.m_frame = frame;
    return reply;
}

QByteArray NKReply::takeFrame(int level)
{
    if (!m_frame.isEmpty())
        return std::exchange(m_frame, QByteArray());
    // A large answer leaves memory as soon as it is framed, compressed by
    // all the machine's cores.
    return NKFrameCodec::encodeInParts(std::exchange(m_document, QByteArray()), level);
}
