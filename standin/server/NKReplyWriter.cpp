/*
 * Builds an XML answer along two paths that end in one UTF-8 buffer. Ordinary elements go through
 * QXmlStreamWriter into pending UTF-16 text, while rows are appended to the buffer directly;
 * flush() moves the pending text over before the first of a run of rows, which keeps the two in
 * document order. With an encoder set, addRow() drains the buffer into it in pieces and
 * finishReply() hands over the rest. finish() or finishReply() comes last, since both close the
 * document and empty the buffer.
 */
#include "NKReplyWriter.h"

#include "NKFrameCodec.h"
#include "NKFrameEncoder.h"
#include "NKRowCells.h"

#include <utility>

namespace {

// The piece of the document handed to the encoder at a time.
constexpr int EncoderChunk = 16 * 1024;

// Judges a single UTF-16 unit, so surrogates pass here and callers must check their pairing
// themselves.
bool isXmlCharacter(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x20)
        return u == 0x9 || u == 0xA || u == 0xD;
    return u != 0xFFFE && u != 0xFFFF;
}

// Appends text escaped for an element's content, without the characters
// XML cannot carry; runs of ordinary characters are copied whole.
void appendEscapedText(QString& document, const QString& text)
{
    const QChar* characters = text.constData();
    const int size = text.size();
    int plain = 0;
    for (int i = 0; i < size; ++i) {
        const ushort u = characters[i].unicode();
        if (u >= 0x20 && u != '<' && u != '>' && u != '&' && u < 0xD800)
            continue;
        // `plain` marks where the run not yet copied begins. For "a&b" this copies "a" at i = 1,
        // the entity follows, `plain` becomes 2 and the last append takes "b".
        document.append(characters + plain, i - plain);
        plain = i + 1;
        if (u == '<') {
            document += QLatin1String("&lt;");
        } else if (u == '>') {
            document += QLatin1String("&gt;");
        } else if (u == '&') {
            document += QLatin1String("&amp;");
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && characters[i + 1].isLowSurrogate()) {
            document += characters[i];
            document += characters[++i];
            plain = i + 1;
        } else if (isXmlCharacter(characters[i]) && !QChar::isSurrogate(u)) {
            // Tab, line feed, carriage return and units from 0xE000 to 0xFFFD are kept; other
            // units below 0x20 and lone surrogates match no branch and are dropped.
            document += characters[i];
        }
    }
    document.append(characters + plain, size - plain);
}

} // namespace

NKReplyWriter::NKReplyWriter(const QString& kind, const QString& objectName, const QString& objectNameEmbedded)
    : NKReplyWriter(QStringLiteral("ActionRequest"))
{
    // Attributes can be written only while the root's start tag is open, so they precede the
    // element of the answer's kind.
    m_writer.writeAttribute(QStringLiteral("ObjectType"), QStringLiteral("Component"));
    m_writer.writeAttribute(QStringLiteral("ObjectName"), xmlSafe(objectName));
    if (!objectNameEmbedded.isEmpty())
        m_writer.writeAttribute(QStringLiteral("ObjectNameEmbedded"), xmlSafe(objectNameEmbedded));
    m_writer.writeStartElement(kind);
}

NKReplyWriter::NKReplyWriter(const QString& root)
    : m_writer(&m_pending)
{
    m_writer.writeStartDocument();
    m_writer.writeStartElement(root);
}

// Defined here because unique_ptr needs the complete NKFrameEncoder to delete it, and the header
// only declares that class.
NKReplyWriter::~NKReplyWriter() = default;

void NKReplyWriter::add(const QString& element, const QString& text)
{
    m_writingRows = false;
    m_writer.writeTextElement(element, xmlSafe(text));
}

void NKReplyWriter::addRow(const NKRowCells& cells, const QVector<int>& positions)
{
    // Whatever the writer has open is closed before the first row; then the
    // document takes the elements as the writer would have written them.
    if (!m_writingRows) {
        // QXmlStreamWriter holds back the end of a start tag until content follows; the empty text
        // forces it out, or the first row would land inside the tag.
        m_writer.writeCharacters(QString());
        flush();
        m_writingRows = true;
    }
    m_document += "<Row>";
    cells.append(&m_document, positions, false);
    m_document += "</Row><RowDisp>";
    cells.append(&m_document, positions, true);
    m_document += "</RowDisp>";
    if (m_encoder && m_document.size() >= EncoderChunk) {
        m_encoder->write(m_document);
        m_document.truncate(0);
    }
}

void NKReplyWriter::appendEscaped(QByteArray* document, const char* text, int size)
{
    const int start = document->size();
    int plain = 0;
    for (int i = 0; i < size; ++i) {
        const uchar c = uchar(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '<' && c != '>' && c != '&')
            continue;
        // The whole text is converted again from its first byte, so what this call already
        // appended is cut off; bytes before `start` stay.
        if (c >= 0x80) {
            // Beyond ASCII the text is decoded, as any other text would be.
            document->truncate(start);
            appendEscaped(document, QString::fromUtf8(text, size));
            return;
        }
        document->append(text + plain, i - plain);
        plain = i + 1;
        if (c == '<')
            document->append("&lt;");
        else if (c == '>')
            document->append("&gt;");
        else if (c == '&')
            document->append("&amp;");
        else if (c == '\t' || c == '\n' || c == '\r')
            document->append(char(c));
    }
    document->append(text + plain, size - plain);
}

void NKReplyWriter::appendEscaped(QByteArray* document, const QString& text)
{
    QString escaped;
    appendEscapedText(escaped, text);
    document->append(escaped.toUtf8());
}

void NKReplyWriter::startElement(const QString& element)
{
    // Makes the next addRow() flush this tag before it appends its row.
    m_writingRows = false;
    m_writer.writeStartElement(element);
}

void NKReplyWriter::endElement()
{
    m_writingRows = false;
    m_writer.writeEndElement();
}

QByteArray NKReplyWriter::finish()
{
    // Closes the elements still open. With an encoder set, what is returned is just the part not
    // yet handed to it.
    m_writer.writeEndDocument();
    flush();
    return std::exchange(m_document, QByteArray());
}

void NKReplyWriter::compressWhileWriting(int level)
{
    m_encoder = std::make_unique<NKFrameEncoder>(level);
    // What was written goes on to the encoder in pieces; the document keeps
    // its room between them.
    m_document.reserve(2 * EncoderChunk);
}

NKReply NKReplyWriter::finishReply()
{
    const QByteArray rest = finish();
    if (!m_encoder)
        return NKReply(rest);
    m_encoder->write(rest);
    return NKReply::framed(m_encoder->finish());
}

bool NKReplyWriter::isTooLarge() const
{
    // UTF-8 takes at most three bytes for each UTF-16 unit still pending.
    const qint64 encoded = m_encoder ? m_encoder->size() : 0;
    // A surrogate pair takes four bytes for two units, so it stays within the bound. 1000 pending
    // units count as 3000 bytes, which can overstate the size.
    return encoded + qint64(m_document.size()) + qint64(m_pending.size()) * 3 > NKFrameCodec::MaxDocumentSize;
}

void NKReplyWriter::flush()
{
    if (m_pending.isEmpty())
        return;
    m_document += m_pending.toUtf8();
    m_pending.resize(0);
}

QString NKReplyWriter::xmlSafe(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isXmlCharacter(c) && !c.isSurrogate())
            continue;
        // The first doubtful unit ends the scan, even half of a valid pair; from there the text is
        // rebuilt unit by unit. Text without such a unit is returned unchanged.
        QString safe = text.left(i);
        for (int j = i; j < text.size(); ++j) {
            const QChar d = text.at(j);
            if (d.isHighSurrogate() && j + 1 < text.size() && text.at(j + 1).isLowSurrogate()) {
                safe += d;
                safe += text.at(++j);
            } else if (isXmlCharacter(d) && !d.isSurrogate()) {
                safe += d;
            }
        }
        return safe;
    }
    return text;
}
