#ifndef PRODUCTIONREQUESTS_H
#define PRODUCTIONREQUESTS_H

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// What the production forms sent, read from the requests a test session
// recorded.
namespace ProductionRequests {

// The texts of each select of that name among the requests, by element.
inline QList<QMap<QString, QString>> selects(const QStringList& requests, const QString& name)
{
    QList<QMap<QString, QString>> found;
    for (const QString& request : requests) {
        QXmlStreamReader reader(request);
        QMap<QString, QString> select;
        bool inSelect = false;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("RuradaDBSelect")) {
                inSelect = true;
                select.clear();
            } else if (reader.isEndElement() && reader.name() == QLatin1String("RuradaDBSelect")) {
                inSelect = false;
                if (select.value(QStringLiteral("RequestName")) == name)
                    found << select;
            } else if (inSelect && reader.isStartElement()) {
                const QString element = reader.name().toString();
                select.insert(element, reader.readElementText());
            }
        }
    }
    return found;
}

// The writes of the requests in the order they were written: "Insert
// <table>" or "Update <table>".
inline QStringList writes(const QStringList& requests)
{
    QStringList found;
    for (const QString& request : requests) {
        QXmlStreamReader reader(request);
        QString kind;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("RuradaDBInsert"))
                kind = QStringLiteral("Insert");
            else if (reader.name() == QLatin1String("RuradaDBUpdate"))
                kind = QStringLiteral("Update");
            else if (reader.name() == QLatin1String("Table") && !kind.isEmpty())
                found << kind + QLatin1Char(' ') + reader.readElementText();
        }
    }
    return found;
}

} // namespace ProductionRequests

#endif // PRODUCTIONREQUESTS_H
