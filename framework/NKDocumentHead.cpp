/*
 * Finds an XML document's root name and attributes without parsing what follows the root's start
 * tag, where it can. The constructor first tries a hand scan of the text; when that declines, it
 * gives the stream reader the text up to the end of the root's start tag, and the whole document
 * if that piece cannot be read. The hand scan alone records where the root's content starts.
 */
#include "NKDocumentHead.h"

#include <QXmlStreamReader>

namespace {

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\t');
}

bool isNameStart(QChar c)
{
    // ASCII only and no colon, so a prefixed or accented name makes the hand scan give up and goes
    // to the stream reader.
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}

bool isNameChar(QChar c)
{
    const ushort u = c.unicode();
    return isNameStart(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}

int spaceEnd(const QString& text, int at)
{
    while (at < text.size() && isSpace(text.at(at)))
        ++at;
    return at;
}

} // namespace

int NKDocumentHead::plainNameEnd(const QString& text, int at)
{
    // Returning the start position unchanged means no name begins here; readPlain tests for
    // exactly that.
    if (at >= text.size() || !isNameStart(text.at(at)))
        return at;
    int end = at + 1;
    while (end < text.size() && isNameChar(text.at(end)))
        ++end;
    return end;
}

NKDocumentHead::NKDocumentHead(const QString& document)
{
    if (readPlain(document))
        return;
    // The cut can fall too early, because a '>' may stand inside an attribute value: <a b="x>y">
    // is cut after x>, the reader fails on the open quote, and the whole document is read instead.
    const int end = rootTagEnd(document);
    if (end < 0 || !read(document.left(end + 1)))
        read(document);
}

// The heads that the server and the client write: the declaration they
// write (or none) and a root of plain names whose attribute values hold no
// references, no characters a reader would change and none it would refuse.
// Anything else is left to the stream reader: false, nothing read.
bool NKDocumentHead::readPlain(const QString& document)
{
    int at = 0;
    for (QLatin1String declaration : {QLatin1String("<?xml version=\"1.0\"?>"),
                                      QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")}) {
        if (document.startsWith(declaration)) {
            at = spaceEnd(document, declaration.size());
            break;
        }
    }
    if (at >= document.size() || document.at(at) != QLatin1Char('<'))
        return false;
    const int nameStart = at + 1;
    at = plainNameEnd(document, nameStart);
    if (at == nameStart)
        return false;
    const QString root = document.mid(nameStart, at - nameStart);
    QXmlStreamAttributes attributes;
    for (;;) {
        const int spaced = spaceEnd(document, at);
        if (spaced >= document.size())
            return false;
        const QChar next = document.at(spaced);
        if (next == QLatin1Char('>')) {
            // The index just past the tag: 9 for <a b="1">x. An element closed in its own tag has
            // no content and gets -1 below.
            at = spaced + 1;
            break;
        }
        if (next == QLatin1Char('/') && document.midRef(spaced, 2) == QLatin1String("/>")) {
            at = -1;
            break;
        }
        // Attributes must be separated by white space. This is tested after both tag endings,
        // which may follow a name or value directly.
        if (spaced == at)
            return false;
        const int attributeEnd = plainNameEnd(document, spaced);
        if (attributeEnd == spaced)
            return false;
        const QString name = document.mid(spaced, attributeEnd - spaced);
        at = spaceEnd(document, attributeEnd);
        if (at >= document.size() || document.at(at) != QLatin1Char('='))
            return false;
        at = spaceEnd(document, at + 1);
        if (at >= document.size() || (document.at(at) != QLatin1Char('"') && document.at(at) != QLatin1Char('\'')))
            return false;
        const QChar quote = document.at(at);
        const int valueStart = at + 1;
        int valueEnd = valueStart;
        while (valueEnd < document.size() && document.at(valueEnd) != quote) {
            const ushort c = document.at(valueEnd).unicode();
            // A reader would turn a tab or line break into a space and would have to check
            // surrogate pairs, so such values are not copied as they stand.
            if (c == '<' || c == '&' || c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE)
                return false;
            ++valueEnd;
        }
        // The reader takes xmlns as a namespace declaration rather than an attribute, and refuses
        // a repeated name.
        if (valueEnd >= document.size() || name == QLatin1String("xmlns") || attributes.hasAttribute(name))
            return false;
        attributes.append(name, document.mid(valueStart, valueEnd - valueStart));
        at = valueEnd + 1;
    }
    // Members are set only once the whole tag has passed, so a refusal leaves nothing half read.
    _rootName = root;
    _attributes = attributes;
    _plainContentStart = at;
    return true;
}

bool NKDocumentHead::read(const QString& text)
{
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement())
        return false;
    _rootName = reader.name().toString();
    _attributes = reader.attributes();
    return true;
}

// Where the root's start tag ends, past the declaration, processing
// instructions, comments and a document type before it; -1 where it is not
// found.
int NKDocumentHead::rootTagEnd(const QString& document)
{
    int at = document.indexOf(QLatin1Char('<'));
    while (at >= 0 && at + 1 < document.size()) {
        const QChar next = document.at(at + 1);
        if (next != QLatin1Char('?') && next != QLatin1Char('!'))
            return document.indexOf(QLatin1Char('>'), at);
        const bool comment = document.midRef(at, 4) == QLatin1String("<!--");
        // A comment may contain '>', so only its full terminator ends it; starting at +4 keeps the
        // opening dashes from counting as part of it.
        const int skipped = comment ? document.indexOf(QLatin1String("-->"), at + 4)
                                    : document.indexOf(QLatin1Char('>'), at + 2);
        if (skipped < 0)
            return -1;
        at = document.indexOf(QLatin1Char('<'), skipped + 1);
    }
    return -1;
}
