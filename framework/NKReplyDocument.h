#ifndef NKREPLYDOCUMENT_H
#define NKREPLYDOCUMENT_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <QVector>

class QXmlStreamReader;

// The elements of a short server reply addressed to a form, read whole before
// anything of it is applied, so that a broken or cut-off document changes
// nothing: its kind (the first element inside the root) and every element
// after that one, in document order, with its text and its depth below the
// root. Reading goes on from the reader that found the kind, so the document
// is read once.
class DOLVAN_FRAMEWORK_EXPORT NKReplyDocument
{
public:
    struct Element
    {
        QString name;
        // The element's own text; empty for an element that holds others.
        QString text;
        // 1 for the kind element's siblings, 2 for its children, and so on.
        int depth = 0;
    };

    // Reads up to the kind element; empty when the document holds none or is
    // not well formed up to there (the reader then tells why).
    static QString readKind(QXmlStreamReader& reader);
    // Every element after the kind element, to the end of the document. False
    // when the rest is not whole and well formed; the elements are then empty.
    bool read(QXmlStreamReader& reader);

    // The replies the server writes are read without a stream reader
    // (making one and reading a short reply with it cost many times what
    // reading it plainly does), as the stream reader reads them. A plain
    // reply has the head NKDocumentHead reads plainly, plain names, elements
    // without attributes inside the root, text without references other than
    // the five named ones and without characters a reader would change or
    // refuse, nothing but spaces before the kind and after the root.
    struct PlainHead
    {
        QString root;
        QString kind;
        // Just past the kind's start tag; -1 where the document is not plain
        // up to there.
        int contentStart = -1;
    };
    static PlainHead readPlainHead(const QString& document);
    // The elements after the kind element, as read reads them. False,
    // nothing read, where the rest is not plain: the stream reader is left
    // to read it, or to tell why it cannot.
    bool readPlain(const QString& document, const PlainHead& head);

    const QVector<Element>& elements() const { return _elements; }
    // The index just after the element at index and everything inside it.
    int endOf(int index) const;

private:
    QVector<Element> _elements;
};

Q_DECLARE_TYPEINFO(NKReplyDocument::Element, Q_MOVABLE_TYPE);

#endif // NKREPLYDOCUMENT_H
