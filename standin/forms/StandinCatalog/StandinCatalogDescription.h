#ifndef STANDINCATALOGDESCRIPTION_H
#define STANDINCATALOGDESCRIPTION_H

#include "NKComponentBase.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What one stand-in form is: its identity, its table's columns (the key
// first; a detail form's second column names its master's record), and the
// requests it answers. A form without columns offers no window of its own:
// the other forms only browse its records and ask it their columns' names.
struct StandinCatalogDescription
{
    using Answers = QList<QPair<QString, QString>>;

    QString componentName;
    QString title;
    int type = NKComponentBase::Parameter;
    QString table;
    QString master;
    QStringList fields;
    // Request -> the name of one of its columns ("FLDKey" -> "pkyCity").
    Answers columnRequests;
    // Request -> the column whose value in the first record answers it.
    Answers valueRequests;
    // Requests whose arguments the form passes on as its customData.
    QStringList notifiedRequests;

    // The description of the form of that name; an empty one when no stand-in
    // has the name.
    static StandinCatalogDescription find(const QString& componentName);
};

#endif // STANDINCATALOGDESCRIPTION_H
