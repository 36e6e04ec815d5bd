#ifndef NKTESTDOCUMENT_H
#define NKTESTDOCUMENT_H

#include <QString>
#include <QStringList>

// Reads the documents that the client writes, for the tests.
class NKTestDocument
{
public:
    NKTestDocument() = delete;

    // What elementText answers for an element that the document lacks.
    static QString missing();
    // The text of the document's first element of that name.
    static QString elementText(const QString& document, const QString& element);
    // The texts of every element of that name, in order.
    static QStringList elementTexts(const QString& document, const QString& element);
    // The names of the root's child elements, in order.
    static QStringList sections(const QString& document);
};

#endif // NKTESTDOCUMENT_H
