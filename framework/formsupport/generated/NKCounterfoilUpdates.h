#ifndef NKCOUNTERFOILUPDATES_H
#define NKCOUNTERFOILUPDATES_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class NKComponentBase;

// The updates that a note numbered from an order-note counterfoil book adds
// to its save: the number's line takes a status and today's use date, and
// the book is marked used. A number moved to another book leaves a dead
// line (status 6) in its first book; the update never revives it.
class DOLVAN_FRAMEWORK_EXPORT NKCounterfoilUpdates
{
public:
    // The update of the number's line in the counterfoil numbers' form;
    // empty, with the user told, when that form is not loaded.
    static QString numberUsed(NKComponentBase& caller, const QString& number, const QString& status);
    // The update that marks the book of that key used in the counterfoil
    // books' form; empty when that form is not loaded (the user is told) or
    // names no key column.
    static QString bookUsed(NKComponentBase& caller, const QString& bookKey);
};

#endif // NKCOUNTERFOILUPDATES_H
