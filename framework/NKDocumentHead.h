#ifndef NKDOCUMENTHEAD_H
#define NKDOCUMENTHEAD_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <QXmlStreamAttributes>

// The root element of a document, its name and attributes, read from the
// head of the text alone: a stream reader given the whole text copies all
// of it first, however large the document, before it reads the first tag.
// A head that does not read as a start tag (a '>' within the root's
// attributes) is read from the whole text instead. The heads the server and
// the client write are read without a stream reader at all: making one
// costs many times what reading such a head does, and every reply's head
// is read on its way to its form.
class DOLVAN_FRAMEWORK_EXPORT NKDocumentHead
{
public:
    explicit NKDocumentHead(const QString& document);

    // Empty where the document has no root element.
    const QString& rootName() const { return _rootName; }
    const QXmlStreamAttributes& attributes() const { return _attributes; }

private:
    bool readPlain(const QString& document);
    bool read(const QString& text);
    static int rootTagEnd(const QString& document);

    QString _rootName;
    QXmlStreamAttributes _attributes;
};

#endif
