#ifndef NKPETTYCASHCOVER_H
#define NKPETTYCASHCOVER_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QStringList>

class DKForeignTextField;
class NKComponentBase;

// A document paid at once from a petty cash: the box must belong to the
// user and hold, in the document's currency, at least the amount paid.
class DOLVAN_FRAMEWORK_EXPORT NKPettyCashCover
{
public:
    NKPettyCashCover() = delete;

    // Whether the box chosen in the field covers amount; otherwise the
    // user is told why and the field takes the focus. balance gets the
    // box's answer: element 0 the key of its balance record (which the
    // document's save lowers), element 1 the balance.
    static bool covers(NKComponentBase& document, DKForeignTextField* box, const QString& currency,
                       const QString& amount, int decimals, QStringList& balance);
};

#endif // NKPETTYCASHCOVER_H
