#include "NKTestDocument.h"

#include <QXmlStreamReader>

QString NKTestDocument::missing()
{
    return QStringLiteral("(no such element)");
}

QString NKTestDocument::elementText(const QString& document, const QString& element)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element)
            return reader.readElementText();
    }
    return missing();
}
