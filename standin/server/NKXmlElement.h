#ifndef NKXMLELEMENT_H
#define NKXMLELEMENT_H

#include "DolvanStandinServerGlobal.h"

#include <QPair>
#include <QString>
#include <QVector>

class QXmlStreamReader;

// One element of a received document: its name, attributes, text and child
// elements, in document order. The protocol's documents are small trees of
// text elements, so they are read whole before they are handled.
class DOLVAN_STANDIN_SERVER_EXPORT NKXmlElement
{
public:
    // Documents nest at most this deep (the root is level 1).
    static constexpr int MaxDepth = 8;
    // And hold at most this many elements.
    static constexpr int MaxElements = 500000;

    // Reads a whole document. On failure (not well formed, too deep, too
    // large, no root) `error` tells why and the result has no name.
    static NKXmlElement parse(const QString& document, QString* error);
    // The same for a document as it arrived, read as UTF-8 whatever it
    // declares; a tag with more attributes than NKDocumentBounds allows, or
    // a document type declaration, is refused before it is read.
    static NKXmlElement parse(const QByteArray& document, QString* error);

    QString name() const { return m_name; }
    bool isNull() const { return m_name.isEmpty(); }
    // The element's own text: the character data of its direct content, as
    // it stands (white space included) for an element without children.
    QString text() const { return m_text; }
    // The attribute's value, empty when absent.
    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    const QVector<QPair<QString, QString>>& attributes() const { return m_attributes; }

    const QVector<NKXmlElement>& children() const { return m_children; }
    // The text of the first child of that name, empty when there is none.
    QString childText(const QString& name) const;
    bool hasChild(const QString& name) const;
    // Every child of that name, in order.
    QVector<const NKXmlElement*> childrenNamed(const QString& name) const;

    void setText(const QString& text) { m_text = text; }
    QVector<NKXmlElement>& mutableChildren() { return m_children; }

    // The element written back as a document, indented.
    QString toDocument() const;

private:
    static NKXmlElement read(QXmlStreamReader& reader, QString* error);

    QString m_name;
    QString m_text;
    QVector<QPair<QString, QString>> m_attributes;
    QVector<NKXmlElement> m_children;
};

#endif // NKXMLELEMENT_H
