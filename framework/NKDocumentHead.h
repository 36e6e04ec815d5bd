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
    // Just past the root's start tag where the head was read without a
    // stream reader and the root is not empty; -1 otherwise.
    int plainContentStart() const { return _plainContentStart; }

    // The end of the plain name at `at` (letters, digits, '_', '-', '.', no
    // prefix), or `at` when none starts there.
    static int plainNameEnd(const QString& text, int at);

private:
    bool readPlain(const QString& document);
    bool read(const QString& text);
    static int rootTagEnd(const QString& document);

    QString _rootName;
    QXmlStreamAttributes _attributes;
    int _plainContentStart = -1;
};

#endif
