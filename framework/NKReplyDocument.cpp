#include "NKReplyDocument.h"

#include "NKDocumentHead.h"

#include <QXmlStreamReader>

namespace {

// Names beyond these are not worth looking for.
constexpr int sharedNamesLimit = 32;

QString sharedName(const QStringRef& name, QVector<QString>& names)
{
    for (const QString& known : qAsConst(names)) {
        if (known == name)
            return known;
    }
    if (names.size() == sharedNamesLimit)
        return name.toString();
    names.append(name.toString());
    return names.last();
}

// Spaces between elements, without the carriage return NKDocumentHead
// also skips: a reader turns it into a line feed, so a reply holding one is
// left to the reader.
bool isSpace(ushort c)
{
    return c == ' ' || c == '\n' || c == '\t';
}

int spaceEnd(const QString& text, int at)
{
    while (at < text.size() && isSpace(text.at(at).unicode()))
        ++at;
    return at;
}

// A character of text that a reader passes on as it is: no markup, no
// reference, no carriage return (a reader turns it into a line feed), no
// surrogate and nothing XML refuses.
bool isPlainText(ushort c)
{
    return (c >= 0x20 || c == '\n' || c == '\t') && c != '<' && c != '&'
        && (c < 0xD800 || c > 0xDFFF) && c < 0xFFFE;
}

// The character that the named reference at `at` stands for and where the
// reference ends; a null character where it is none of the five.
QChar namedReference(const QString& text, int at, int* end)
{
    static const struct
    {
        QLatin1String reference;
        char character;
    } references[] = {{QLatin1String("&lt;"), '<'},
                      {QLatin1String("&gt;"), '>'},
                      {QLatin1String("&amp;"), '&'},
                      {QLatin1String("&quot;"), '"'},
                      {QLatin1String("&apos;"), '\''}};
    for (const auto& named : references) {
        if (text.midRef(at, named.reference.size()) == named.reference) {
            *end = at + named.reference.size();
            return QLatin1Char(named.character);
        }
    }
    return QChar();
}

// The text from `at` to the next markup, its references replaced, in
// *text; where it ends, or -1 where it is not plain.
int readText(const QString& document, int at, QString* text)
{
    const int start = at;
    int copied = start;
    const ushort* units = document.utf16();
    const int size = document.size();
    while (at < size && units[at] != '<') {
        const ushort c = units[at];
        if (c == '&') {
            int end = at;
            const QChar character = namedReference(document, at, &end);
            if (character.isNull())
                return -1;
            text->append(document.midRef(copied, at - copied)).append(character);
            at = copied = end;
            continue;
        }
        // "]]>" may not stand in text.
        if (!isPlainText(c) || (c == '>' && at - start >= 2 && units[at - 1] == ']' && units[at - 2] == ']'))
            return -1;
        ++at;
    }
    if (copied == start)
        *text = document.mid(start, at - start);
    else
        text->append(document.midRef(copied, at - copied));
    return at;
}

} // namespace

NKReplyDocument::PlainHead NKReplyDocument::readPlainHead(const QString& document)
{
    const NKDocumentHead head(document);
    int at = head.plainContentStart();
    if (at < 0)
        return {};
    at = spaceEnd(document, at);
    const int nameStart = at + 1;
    const int nameEnd = NKDocumentHead::plainNameEnd(document, nameStart);
    if (at >= document.size() || document.at(at) != QLatin1Char('<') || nameEnd == nameStart
        || nameEnd >= document.size() || document.at(nameEnd) != QLatin1Char('>'))
        return {};
    return {head.rootName(), document.mid(nameStart, nameEnd - nameStart), nameEnd + 1};
}

bool NKReplyDocument::readPlain(const QString& document, const PlainHead& head)
{
    _elements.clear();
    if (head.contentStart < 0)
        return false;
    QVector<QString> names;
    // The kind element is open, inside the root: the names of the open
    // elements, innermost last.
    QVector<QStringRef> opened{QStringRef(&head.root), QStringRef(&head.kind)};
    int depth = 1;
    int collecting = -1;
    int at = head.contentStart;
    const int size = document.size();
    const auto notPlain = [this] {
        _elements.clear();
        return false;
    };
    while (!opened.isEmpty()) {
        if (at >= size)
            return notPlain();
        if (document.at(at) != QLatin1Char('<')) {
            QString text;
            at = readText(document, at, &text);
            if (at < 0)
                return notPlain();
            if (collecting >= 0)
                _elements[collecting].text.append(text);
            continue;
        }
        const bool closing = at + 1 < size && document.at(at + 1) == QLatin1Char('/');
        const int nameStart = at + (closing ? 2 : 1);
        const int nameEnd = NKDocumentHead::plainNameEnd(document, nameStart);
        if (nameEnd == nameStart || nameEnd >= size)
            return notPlain();
        const QStringRef name = document.midRef(nameStart, nameEnd - nameStart);
        if (closing) {
            if (document.at(nameEnd) != QLatin1Char('>') || opened.last() != name)
                return notPlain();
            opened.removeLast();
            --depth;
            collecting = -1;
            at = nameEnd + 1;
            continue;
        }
        const bool empty = document.midRef(nameEnd, 2) == QLatin1String("/>");
        if (!empty && document.at(nameEnd) != QLatin1Char('>'))
            return notPlain();
        _elements.append({sharedName(name, names), QString(), ++depth});
        collecting = _elements.size() - 1;
        if (empty) {
            --depth;
            collecting = -1;
        } else {
            opened.append(name);
        }
        at = nameEnd + (empty ? 2 : 1);
    }
    if (spaceEnd(document, at) != size)
        return notPlain();
    return true;
}

QString NKReplyDocument::readKind(QXmlStreamReader& reader)
{
    // The root element's name is not looked at: the element inside it is the kind.
    if (!reader.readNextStartElement())
        return QString();
    return reader.readNextStartElement() ? reader.name().toString() : QString();
}

bool NKReplyDocument::read(QXmlStreamReader& reader)
{
    _elements.clear();
    // A reply repeats a few element names many times: each is kept once.
    QVector<QString> names;
    // The kind element is open, inside the root.
    int depth = 1;
    // The element whose text is being read: the last one opened, as long as
    // no other element has started or ended since.
    int collecting = -1;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            _elements.append({sharedName(reader.name(), names), QString(), ++depth});
            collecting = _elements.size() - 1;
            break;
        case QXmlStreamReader::Characters:
            if (collecting >= 0)
                _elements[collecting].text.append(reader.text());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            collecting = -1;
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        _elements.clear();
        return false;
    }
    return true;
}

int NKReplyDocument::endOf(int index) const
{
    const int depth = _elements.at(index).depth;
    int next = index + 1;
    while (next < _elements.size() && _elements.at(next).depth > depth)
        ++next;
    return next;
}
