/*
 * Builds a tree of elements from an XML document in one pass, answers lookups on it by name and
 * writes it back. Both parse overloads end in read, which keeps a stack of the elements still open
 * and gives up the whole tree on any error. Callers should test isNull on the result, because the
 * error text is left untouched on success.
 */
#include "NKXmlElement.h"

#include "NKDocumentBounds.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKXmlElement", text);
}

// Text goes out before the children, so the position of text between child elements is not
// preserved.
void write(QXmlStreamWriter& writer, const NKXmlElement& element)
{
    writer.writeStartElement(element.name());
    for (const auto& attribute : element.attributes())
        writer.writeAttribute(attribute.first, attribute.second);
    if (!element.text().isEmpty())
        writer.writeCharacters(element.text());
    for (const NKXmlElement& child : element.children())
        write(writer, child);
    writer.writeEndElement();
}

} // namespace

NKXmlElement NKXmlElement::parse(const QString& document, QString* error)
{
    QXmlStreamReader reader(document);
    return read(reader, error);
}

NKXmlElement NKXmlElement::parse(const QByteArray& document, QString* error)
{
    // The check must run on the raw bytes, before the reader collects a tag's attributes.
    if (!NKDocumentBounds::attributesWithinBound(document)) {
        *error = tr("un elemento tiene más de %1 atributos").arg(NKDocumentBounds::MaxAttributes);
        return NKXmlElement();
    }
    // Read as the UTF-8 the protocol sends, whatever encoding the document
    // declares: the bound above counted these very characters.
    QXmlStreamReader reader(QString::fromUtf8(document));
    return read(reader, error);
}

NKXmlElement NKXmlElement::read(QXmlStreamReader& reader, QString* error)
{
    NKXmlElement root;
    // Pointers to the open elements, root first. Each points into its parent's m_children, which
    // may move its contents when it grows; that is harmless because a sibling is appended only
    // after the previous one has closed and left the stack.
    QVector<NKXmlElement*> open;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // With MaxDepth elements open, the next start tag would be one level too deep, so a
            // ninth level is refused.
            if (++elements > MaxElements || open.size() >= MaxDepth) {
                *error = tr("el documento es demasiado grande o anidado");
                return NKXmlElement();
            }
            NKXmlElement element;
            // name() is the local name without its namespace prefix, so "a:b" is stored and looked
            // up as "b"; the same goes for attributes.
            element.m_name = reader.name().toString();
            const QXmlStreamAttributes attributes = reader.attributes();
            element.m_attributes.reserve(attributes.size());
            for (const QXmlStreamAttribute& attribute : attributes)
                element.m_attributes.append({attribute.name().toString(), attribute.value().toString()});
            if (open.isEmpty()) {
                root = element;
                open.append(&root);
            } else {
                open.last()->m_children.append(element);
                open.append(&open.last()->m_children.last());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // Between child elements, white space only lays the document out.
            if (!open.last()->m_children.isEmpty() && open.last()->m_text.trimmed().isEmpty())
                open.last()->m_text.clear();
            open.removeLast();
            break;
        // The reader may deliver one text in several pieces, for example around a CDATA section,
        // so they are appended.
        case QXmlStreamReader::Characters:
            if (!open.isEmpty())
                open.last()->m_text += reader.text();
            break;
        default:
            break;
        }
    }
    // An error also ends the loop above, so a partly built root must be discarded here.
    if (reader.hasError()) {
        *error = tr("el documento no es XML válido: %1").arg(reader.errorString());
        return NKXmlElement();
    }
    if (root.isNull())
        *error = tr("el documento está vacío");
    return root;
}

// An absent attribute and an empty one look alike here; hasAttribute tells them apart. If dropping
// prefixes leaves two of the same name, the first wins.
QString NKXmlElement::attribute(const QString& name) const
{
    for (const auto& attribute : m_attributes) {
        if (attribute.first == name)
            return attribute.second;
    }
    return QString();
}

bool NKXmlElement::hasAttribute(const QString& name) const
{
    for (const auto& attribute : m_attributes) {
        if (attribute.first == name)
            return true;
    }
    return false;
}

// Looks at direct children only; use hasChild to tell a missing child from an empty one.
QString NKXmlElement::childText(const QString& name) const
{
    for (const NKXmlElement& child : m_children) {
        if (child.m_name == name)
            return child.m_text;
    }
    return QString();
}

bool NKXmlElement::hasChild(const QString& name) const
{
    for (const NKXmlElement& child : m_children) {
        if (child.m_name == name)
            return true;
    }
    return false;
}

// The pointers refer into this element's own children and hold only while it lives and that list
// is not changed.
QVector<const NKXmlElement*> NKXmlElement::childrenNamed(const QString& name) const
{
    QVector<const NKXmlElement*> found;
    for (const NKXmlElement& child : m_children) {
        if (child.m_name == name)
            found.append(&child);
    }
    return found;
}

// The indentation added around child elements is dropped again by read, while the text of an
// element without children is written without added space.
QString NKXmlElement::toDocument() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    write(writer, *this);
    writer.writeEndDocument();
    return text;
}
