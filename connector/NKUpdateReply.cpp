#include "NKUpdateReply.h"

#include "NKConnectorLog.h"

#include <QXmlStreamReader>

namespace {

NKUpdateReply::Kind kindOf(QStringRef rootName)
{
    if (rootName == QLatin1String("UpdateFile"))
        return NKUpdateReply::Kind::File;
    if (rootName == QLatin1String("UpdateEnd"))
        return NKUpdateReply::Kind::End;
    return NKUpdateReply::Kind::Other;
}

// The text member that receives the child element `name`; null for none.
QString* textField(NKUpdateReply& reply, QStringRef name)
{
    if (name == QLatin1String("Name"))
        return &reply.name;
    if (name == QLatin1String("Sha1"))
        return &reply.sha1;
    if (name == QLatin1String("Message"))
        return &reply.message;
    if (name == QLatin1String("RelativePath"))
        return &reply.relativePath;
    if (name == QLatin1String("Contents"))
        return &reply.contents;
    return nullptr;
}

} // namespace

NKUpdateReply NKUpdateReply::fromDocument(const QString& document)
{
    NKUpdateReply reply;
    QXmlStreamReader xml(document);
    if (!xml.readNextStartElement())
        return reply;
    const Kind kind = kindOf(xml.name());
    if (kind == Kind::Other)
        return reply;

    while (xml.readNextStartElement()) {
        const QStringRef element = xml.name();
        if (element == QLatin1String("Status"))
            reply.status = xml.readElementText().trimmed() == QLatin1String("1");
        else if (QString* field = textField(reply, element))
            *field = xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError()) {
        qCWarning(lcConnector) << "ignored a malformed update answer:" << xml.errorString();
        return NKUpdateReply();
    }
    reply.kind = kind;
    return reply;
}
