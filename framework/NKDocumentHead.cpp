#include "NKDocumentHead.h"

#include <QXmlStreamReader>

NKDocumentHead::NKDocumentHead(const QString& document)
{
    const int end = rootTagEnd(document);
    if (end < 0 || !read(document.left(end + 1)))
        read(document);
}

bool NKDocumentHead::read(const QString& text)
{
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement())
        return false;
    _rootName = reader.name().toString();
    _attributes = reader.attributes();
    return true;
}

// Where the root's start tag ends, past the declaration, processing
// instructions, comments and a document type before it; -1 where it is not
// found.
int NKDocumentHead::rootTagEnd(const QString& document)
{
    int at = document.indexOf(QLatin1Char('<'));
    while (at >= 0 && at + 1 < document.size()) {
        const QChar next = document.at(at + 1);
        if (next != QLatin1Char('?') && next != QLatin1Char('!'))
            return document.indexOf(QLatin1Char('>'), at);
        const bool comment = document.midRef(at, 4) == QLatin1String("<!--");
        const int skipped = comment ? document.indexOf(QLatin1String("-->"), at + 4)
                                    : document.indexOf(QLatin1Char('>'), at + 2);
        if (skipped < 0)
            return -1;
        at = document.indexOf(QLatin1Char('<'), skipped + 1);
    }
    return -1;
}
