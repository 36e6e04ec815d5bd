#ifndef NKSELECTSECTION_H
#define NKSELECTSECTION_H

#include "NKSection.h"

// RuradaDBSelect: runs "SELECT <Fields> FROM <From> [WHERE <Where>]
// [GROUP BY <GroupBy>] [ORDER BY <OrderBy>]" as the client wrote it, read
// only, and answers CustomSelect with RequestName, RequestNumber and one Row
// per result row (values joined by "|", NULL as an empty text, a column of a
// module table formatted as its column says). A query that cannot run is
// answered with Status 0 and a Message.
class DOLVAN_STANDIN_SERVER_EXPORT NKSelectSection : public NKSection
{
public:
    bool run(NKActionContext& context, const NKXmlElement& section) override;

    // The failure answer of a select, also sent for every select of a
    // request whose save failed, so that no form waits for it forever.
    static QByteArray failure(const NKXmlElement& section, const QString& message);
};

#endif // NKSELECTSECTION_H
