#include "NKReplyDocument.h"

#include <QXmlStreamReader>

namespace {

// Names beyond these are not worth looking for.
constexpr int sharedNamesLimit = 32;

QString sharedName(const QStringRef& name, QVector<QString>& names)
{
    for (const QString& known : qAsConst(names)) {
        if (known == name)
            return known;
    }
    if (names.size() == sharedNamesLimit)
        return name.toString();
    names.append(name.toString());
    return names.last();
}

} // namespace

QString NKReplyDocument::readKind(QXmlStreamReader& reader)
{
    // The root element's name is not looked at: the element inside it is the kind.
    if (!reader.readNextStartElement())
        return QString();
    return reader.readNextStartElement() ? reader.name().toString() : QString();
}

bool NKReplyDocument::read(QXmlStreamReader& reader)
{
    _elements.clear();
    // A reply repeats a few element names many times: each is kept once.
    QVector<QString> names;
    // The kind element is open, inside the root.
    int depth = 1;
    // The element whose text is being read: the last one opened, as long as
    // no other element has started or ended since.
    int collecting = -1;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            _elements.append({sharedName(reader.name(), names), QString(), ++depth});
            collecting = _elements.size() - 1;
            break;
        case QXmlStreamReader::Characters:
            if (collecting >= 0)
                _elements[collecting].text.append(reader.text());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            collecting = -1;
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        _elements.clear();
        return false;
    }
    return true;
}

int NKReplyDocument::endOf(int index) const
{
    const int depth = _elements.at(index).depth;
    int next = index + 1;
    while (next < _elements.size() && _elements.at(next).depth > depth)
        ++next;
    return next;
}
