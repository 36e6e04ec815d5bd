#include "NKRequestWriter.h"

namespace {
const QString rootElement = QStringLiteral("ActionRequest");
const QString componentObjectType = QStringLiteral("Component");
} // namespace

NKRequestWriter::NKRequestWriter(Envelope envelope, QString* target)
    : _text(target ? target : &_ownText)
    , _writer(_text)
    , _envelope(envelope)
{
    setUp();
    if (_envelope == Document) {
        _writer.writeStartDocument();
        _writer.writeStartElement(rootElement);
    }
}

NKRequestWriter::NKRequestWriter(const QString& root, const NKRequestElements& attributes)
    : _text(&_ownText)
    , _writer(_text)
    , _envelope(Document)
{
    setUp();
    _writer.writeStartDocument();
    _writer.writeStartElement(root);
    for (const auto& attribute : attributes)
        _writer.writeAttribute(attribute.first, attribute.second);
}

void NKRequestWriter::setUp()
{
    _writer.setAutoFormatting(true);
    _writer.setAutoFormattingIndent(4);
}

void NKRequestWriter::startAction(const QString& action, const QString& objectName,
                                  AttributeOrder order, const QString& objectNameEmbedded)
{
    _writer.writeStartElement(action);
    if (order == NameFirst)
        _writer.writeAttribute(QStringLiteral("ObjectName"), objectName);
    _writer.writeAttribute(QStringLiteral("ObjectType"), componentObjectType);
    if (order == TypeFirst)
        _writer.writeAttribute(QStringLiteral("ObjectName"), objectName);
    if (!objectNameEmbedded.isEmpty())
        _writer.writeAttribute(QStringLiteral("ObjectNameEmbedded"), objectNameEmbedded);
}

void NKRequestWriter::writeText(const QString& element, const QString& text)
{
    _writer.writeTextElement(element, text);
}

void NKRequestWriter::writeElements(const NKRequestElements& elements)
{
    for (const auto& element : elements)
        writeText(element.first, element.second);
}

void NKRequestWriter::endAction()
{
    _writer.writeEndElement();
}

void NKRequestWriter::insertRaw(const QString& xml)
{
    // Writing no characters closes a pending start tag, so that the raw text
    // lands inside the open element.
    _writer.writeCharacters(QString());
    _text->append(xml);
}

QString NKRequestWriter::finish()
{
    if (_envelope == Document)
        _writer.writeEndDocument();
    return *_text;
}

QString NKRequestWriter::action(Envelope envelope, const QString& action,
                                const QString& objectName, const NKRequestElements& children,
                                AttributeOrder order, const QString& objectNameEmbedded)
{
    NKRequestWriter writer(envelope);
    writer.startAction(action, objectName, order, objectNameEmbedded);
    writer.writeElements(children);
    writer.endAction();
    return writer.finish();
}

NKRequestElements NKRequestWriter::customQuery(int requestNumber, const QString& requestName,
                                               const QString& fields, const QString& from,
                                               const QString& where, const QString& groupBy,
                                               const QString& orderBy)
{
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
    NKRequestWriter writer(root, attributes);
    for (const QString& content : rawContents)
        writer.insertRaw(content);
    return writer.finish();
}
