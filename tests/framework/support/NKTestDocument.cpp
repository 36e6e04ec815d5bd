/*
 * Scans XML text with a fresh stream reader on each call, so no state is kept between calls.
 */
#include "NKTestDocument.h"

#include <QXmlStreamReader>

QString NKTestDocument::missing()
{
    return QStringLiteral("(no such element)");
}

QString NKTestDocument::elementText(const QString& document, const QString& element)
{
    // The marker tells an absent element from one that is present but empty.
    return elementTexts(document, element).value(0, missing());
}

QStringList NKTestDocument::elementTexts(const QString& document, const QString& element)
{
    QStringList texts;
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element)
            texts << reader.readElementText();
    }
    return texts;
}

QStringList NKTestDocument::sections(const QString& document)
{
    QStringList names;
    QXmlStreamReader reader(document);
    if (!reader.readNextStartElement())
        return names;
    while (reader.readNextStartElement()) {
        names << reader.name().toString();
        // Skipping the element's content makes the next read find its sibling, not its first
        // child.
        reader.skipCurrentElement();
    }
    return names;
}
