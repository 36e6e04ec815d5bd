#ifndef NKTRANSFERSECONDENTRY_H
#define NKTRANSFERSECONDENTRY_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QStringList>

class NKComponentBase;

// The second entry of a transfer that keeps its goods or its cash on one
// account but moves them to another cost centre. The transfer's own entry,
// still in the entry forms after it joined the transfer's save, is turned
// round: its first line debits what it credited, the second credits it,
// the shares of their accounts are dropped to be made again for the
// target side, and the result joins the save being written as an entry of
// its own, named by the same origin.
class DOLVAN_FRAMEWORK_EXPORT NKTransferSecondEntry
{
public:
    NKTransferSecondEntry() = delete;

    // firstLine: the account [code, name] the first line takes instead of
    // its own; empty keeps it. False, with nothing appended, when the entry
    // forms hold no new two-line entry or the entry refuses the turned one
    // (its shares incomplete): the transfer's save must then stop.
    static bool append(NKComponentBase& generator, const QStringList& firstLine = QStringList());
};

#endif // NKTRANSFERSECONDENTRY_H
