#ifndef NKCITYCOSTCENTER_H
#define NKCITYCOSTCENTER_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>
#include <QStringList>

class NKComponentBase;

// The cost centre of a city, asked of the server on behalf of a form whose
// records name cities (persons, companies). The city form (FormCity) tells
// the table and the columns; the asking form sends the query as one of its
// own and hands its answer back here.
class DOLVAN_FRAMEWORK_EXPORT NKCityCostCenter
{
public:
    // The name of the query, under which its answer comes back.
    static QString requestName();

    explicit NKCityCostCenter(NKComponentBase& asker);

    // Sends the query for the city with that key and waits for its answer:
    // the cost centre, empty when the city has none, the query failed, the
    // wait ended without an answer or the city form is not loaded (which is
    // logged). A key that is not a whole number names no city: empty, and
    // nothing is sent.
    QString ask(const QString& cityKey);
    // Keeps the answer of the query; false for an answer of another query.
    bool takeAnswer(const QString& requestName, const QStringList& rows, int status);

private:
    NKComponentBase& _asker;
    QString _costCenter;
};

#endif // NKCITYCOSTCENTER_H
