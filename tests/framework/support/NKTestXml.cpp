/*
 * Pulls element texts and section names out of a request with a forward-only stream reader, so a
 * test can check parts of it without comparing the whole.
 */
#include "NKTestXml.h"

#include <QXmlStreamReader>

QStringList NKTestXml::childTexts(const QString& xml, const QString& element)
{
    QStringList texts;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element)
            texts << reader.readElementText();
    }
    return texts;
}

QString NKTestXml::childText(const QString& xml, const QString& element)
{
    // A missing element gives an empty string, the same as an element without text.
    return childTexts(xml, element).value(0);
}

QStringList NKTestXml::sections(const QString& xml)
{
    QStringList names;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement())
        return names;
    while (reader.readNextStartElement()) {
        names << reader.name().toString();
        // Skipping the subtree keeps grandchildren out of the list.
        reader.skipCurrentElement();
    }
    return names;
}
