#ifndef NKCHECKSTATUS_H
#define NKCHECKSTATUS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QString>

class NKComponentBase;

// The states a check passes through, as keys of the check states' form,
// and the update that moves a stored check to another state inside the
// save of the document that moves it: collections, early collections and
// sales register the checks they receive, payments issue theirs, a deposit
// deposits its checks and its annulment gives them back, and an annulled
// document gives its check back.
class DOLVAN_FRAMEWORK_EXPORT NKCheckStatus
{
public:
    NKCheckStatus() = delete;

    // The check register's form.
    static QString checkForm();
    // A received check waiting in the portfolio: it may be deposited.
    static QString registered();
    static QString deposited();
    static QString issued();
    // Annulled, or given back by the document that took it.
    static QString annulled();

    // The update of the check of that key to the status, built by the check
    // register (checks); empty when the key is not a whole number or the
    // register names no key or status column.
    static QString update(NKComponentBase& checks, const QString& checkKey, const QString& status);
};

#endif // NKCHECKSTATUS_H
