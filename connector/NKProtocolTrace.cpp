#include "NKProtocolTrace.h"

#include <QLoggingCategory>
#include <QXmlStreamReader>

QString NKProtocolTrace::rootElementName(const QString& document)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name().toString();
    }
    return QString();
}

bool NKProtocolTrace::isConfidential(const QString& document)
{
    const QString root = rootElementName(document);
    if (root == QLatin1String("NegotiateConnection") || root == QLatin1String("Authenticate"))
        return true;
    // The control keys of invoice authorizations travel in the saves, browses,
    // look-ups and queries of the authorizations and of their assignments.
    return document.contains(QLatin1String("fldControlKey"))
        || document.contains(QLatin1String("AuthorizationControl"));
}

void NKProtocolTrace::trace(const QLoggingCategory& category, const char* direction,
                            const QString& document)
{
    if (!category.isDebugEnabled())
        return;
    if (isConfidential(document)) {
        traceWithheld(category, direction, document);
        return;
    }
    qCDebug(category).noquote() << direction << ":" << document;
}

void NKProtocolTrace::traceWithheld(const QLoggingCategory& category, const char* direction,
                                    const QString& document)
{
    if (!category.isDebugEnabled())
        return;
    qCDebug(category).noquote() << direction << ": <" << rootElementName(document)
                                << "> (contents withheld)";
}
