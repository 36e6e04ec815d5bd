#ifndef NKTESTDOCUMENT_H
#define NKTESTDOCUMENT_H

#include <QString>

// Reads the documents that the client writes, for the tests.
class NKTestDocument
{
public:
    NKTestDocument() = delete;

    // What elementText answers for an element that the document lacks.
    static QString missing();
    // The text of the document's first element of that name.
    static QString elementText(const QString& document, const QString& element);
};

#endif // NKTESTDOCUMENT_H
