#ifndef NKTESTXML_H
#define NKTESTXML_H

#include <QString>
#include <QStringList>

// Reading the requests that forms send, in tests.
class NKTestXml
{
public:
    NKTestXml() = delete;

    // The text of every element of that name in a request, in order.
    static QStringList childTexts(const QString& xml, const QString& element);
    static QString childText(const QString& xml, const QString& element);
    // The names of the root's child elements, in order.
    static QStringList sections(const QString& xml);
};

#endif // NKTESTXML_H
