/*
 * Builds indented XML requests by appending straight to a string, with a stack of open elements to
 * close them in order. A start tag is left without its '>' until the next call shows whether
 * attributes, content or an end follows. closeStartTag settles that and also reports whether text
 * was just written, which decides about line breaks. Attributes therefore have to come directly
 * after their startElement, and finish comes last.
 */
#include "NKRequestWriter.h"

namespace {
const QString rootElement = QStringLiteral("ActionRequest");
const QString componentObjectType = QStringLiteral("Component");

// What XML text cannot hold as it stands: markup, quotes, control
// characters and the two non-characters at the end of the plane.
bool needsEscaping(ushort c)
{
    return c < 0x20 || c == '<' || c == '>' || c == '&' || c == '"' || c >= 0xfffe;
}

// How XML writes a character that needs escaping; null for those it cannot hold.
const char* entity(ushort c)
{
    switch (c) {
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '&':
        return "&amp;";
    case '"':
        return "&quot;";
    case '\t':
        return "&#9;";
    case '\n':
        return "&#10;";
    case '\r':
        return "&#13;";
    default:
        return nullptr;
    }
}
} // namespace

// A given target is appended to and must outlive the writer; finish then returns its whole text,
// including what stood there before.
NKRequestWriter::NKRequestWriter(Envelope envelope, QString* target)
    : _text(target ? target : &_ownText)
    , _envelope(envelope)
{
    if (_envelope == Document) {
        startDocument();
        startElement(rootElement);
    }
}

NKRequestWriter::NKRequestWriter(const QString& root, const NKRequestElements& attributes)
    : _text(&_ownText)
    , _envelope(Document)
{
    startDocument();
    startElement(root);
    for (const auto& attribute : attributes)
        writeAttribute(attribute.first, attribute.second);
}

void NKRequestWriter::startAction(const QString& action, const QString& objectName,
                                  AttributeOrder order, const QString& objectNameEmbedded)
{
    startElement(action);
    if (order == NameFirst)
        writeAttribute(QStringLiteral("ObjectName"), objectName);
    writeAttribute(QStringLiteral("ObjectType"), componentObjectType);
    if (order == TypeFirst)
        writeAttribute(QStringLiteral("ObjectName"), objectName);
    // Left out altogether when empty, unlike ObjectName, which is written even when it is empty.
    if (!objectNameEmbedded.isEmpty())
        writeAttribute(QStringLiteral("ObjectNameEmbedded"), objectNameEmbedded);
}

void NKRequestWriter::writeText(const QString& element, const QString& text)
{
    // An empty text gives <Where></Where>, not <Where/>, because writeCharacters closes the start
    // tag even when it has nothing to write.
    startElement(element);
    writeCharacters(text);
    endElement();
}

void NKRequestWriter::writeElements(const NKRequestElements& elements)
{
    for (const auto& element : elements)
        writeText(element.first, element.second);
}

void NKRequestWriter::endAction()
{
    endElement();
}

void NKRequestWriter::insertRaw(const QString& xml)
{
    // As text: a pending start tag is closed, so that the raw text lands
    // inside the open element.
    writeCharacters(QString());
    // Nothing is escaped here, so the caller must pass well-formed XML.
    _text->append(xml);
}

QString NKRequestWriter::finish()
{
    // Only a Document has its open elements closed here; with another envelope each startAction
    // needs its own endAction. Each call on a Document adds another line break at the end.
    if (_envelope == Document) {
        while (!_openElements.isEmpty())
            endElement();
        _text->append(QLatin1Char('\n'));
    }
    return *_text;
}

void NKRequestWriter::startDocument()
{
    // Also resets the content flag, so that the root element starts on a line of its own after the
    // declaration.
    closeStartTag(false);
    _text->append(QLatin1String("<?xml version=\"1.0\"?>"));
}

void NKRequestWriter::startElement(const QString& name)
{
    // Straight after text no line break is added, as it would become part of that text. Otherwise
    // the indent is the number of elements already open: a child of the root gets one level, four
    // spaces.
    if (!closeStartTag(false))
        newLine(_openElements.size());
    _openElements.append(name);
    _text->append(QLatin1Char('<'));
    _text->append(name);
    _inStartTag = _lastWasStartTag = true;
}

void NKRequestWriter::writeAttribute(const QString& name, const QString& value)
{
    _text->append(QLatin1Char(' '));
    _text->append(name);
    _text->append(QLatin1String("=\""));
    writeEscaped(value, true);
    _text->append(QLatin1Char('"'));
}

void NKRequestWriter::writeCharacters(const QString& text)
{
    closeStartTag(true);
    writeEscaped(text, false);
}

void NKRequestWriter::endElement()
{
    if (_openElements.isEmpty())
        return;
    // An element that holds nothing closes as an empty tag.
    if (_inStartTag) {
        _text->append(QLatin1String("/>"));
        _inStartTag = _lastWasStartTag = false;
        _openElements.removeLast();
        return;
    }
    // closeStartTag has to run first, as it also resets the content flag. The end tag gets its own
    // line only after a child element: <a>text</a> stays on one line, while a parent's </a> goes
    // below its last child. The element being closed is still on the stack, hence the one level
    // less.
    if (!closeStartTag(false) && !_lastWasStartTag)
        newLine(_openElements.size() - 1);
    _lastWasStartTag = false;
    _text->append(QLatin1String("</"));
    _text->append(_openElements.takeLast());
    _text->append(QLatin1Char('>'));
}

// Returns whether characters were written just before this call, and records whether they are
// about to be. The old flag must be read before it is overwritten.
bool NKRequestWriter::closeStartTag(bool contentFollows)
{
    const bool wroteContent = _wroteContent;
    _wroteContent = contentFollows;
    if (_inStartTag) {
        _text->append(QLatin1Char('>'));
        _inStartTag = false;
    }
    return wroteContent;
}

void NKRequestWriter::newLine(int depth)
{
    _text->append(QLatin1Char('\n'));
    for (int level = 0; level < depth; ++level)
        _text->append(QLatin1String("    "));
}

// Copies unescaped stretches in one go: for a<b it appends "a", then the reference, then "b" after
// the loop. In an attribute, tabs and line breaks become references, because an XML parser would
// turn literal ones into spaces.
void NKRequestWriter::writeEscaped(const QString& text, bool inAttribute)
{
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* plain = begin;
    for (const QChar* at = begin; at != end; ++at) {
        const ushort c = at->unicode();
        // Tabs and line breaks stand as they are in text.
        if (!needsEscaping(c) || (!inAttribute && (c == '\t' || c == '\n' || c == '\r')))
            continue;
        _text->append(plain, int(at - plain));
        plain = at + 1;
        // Other control characters and the non-characters are left out.
        if (const char* escape = entity(c))
            _text->append(QLatin1String(escape));
    }
    _text->append(plain, int(end - plain));
}

QString NKRequestWriter::action(Envelope envelope, const QString& action,
                                const QString& objectName, const NKRequestElements& children,
                                AttributeOrder order, const QString& objectNameEmbedded)
{
    NKRequestWriter writer(envelope);
    writer.startAction(action, objectName, order, objectNameEmbedded);
    writer.writeElements(children);
    // Closes the action itself; in a Document the root is still open and is closed by finish.
    writer.endAction();
    return writer.finish();
}

NKRequestElements NKRequestWriter::customQuery(int requestNumber, const QString& requestName,
                                               const QString& fields, const QString& from,
                                               const QString& where, const QString& groupBy,
                                               const QString& orderBy)
{
    // The pairs are written in this order when passed on as an action's children, and empty
    // clauses are written as empty elements rather than skipped.
    return {
        {QStringLiteral("RequestNumber"), QString::number(requestNumber)},
        {QStringLiteral("RequestName"), requestName},
        {QStringLiteral("Fields"), fields},
        {QStringLiteral("From"), from},
        {QStringLiteral("Where"), where},
        {QStringLiteral("GroupBy"), groupBy},
        {QStringLiteral("OrderBy"), orderBy},
    };
}

QString NKRequestWriter::document(const QString& root, const NKRequestElements& attributes,
                                  const QStringList& rawContents)
{
    // The contents follow one another with no line break between them, and the root's end tag
    // stands right after the last. Without contents the root closes as an empty tag.
    NKRequestWriter writer(root, attributes);
    for (const QString& content : rawContents)
        writer.insertRaw(content);
    return writer.finish();
}
