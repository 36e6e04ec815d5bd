#ifndef NKWHOLERECORDLOOKUP_H
#define NKWHOLERECORDLOOKUP_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QCoreApplication>
#include <QStringList>

class DKForeignTextField;
class NKComponentBase;

// The lookup of the record whose key was typed in a form's key field, asked
// whole (role "Complete"): the answer's row holds every column of the
// record, from which the form fills itself (an order note its client and
// amount, a contract the terms it copies).
class DOLVAN_FRAMEWORK_EXPORT NKWholeRecordLookup
{
    Q_DECLARE_TR_FUNCTIONS(NKWholeRecordLookup)

public:
    NKWholeRecordLookup() = delete;

    static QString role();
    // Sends the lookup of the key in the table of the field's foreign form,
    // for the form.
    static void send(NKComponentBase& form, const DKForeignTextField& field, const QString& key);
    // Whether the record answered with those modifiers is annulled (its
    // enabled mark 0).
    static bool annulled(const QString& rowModifiers);
    // False, the field made invalid and the fault logged by form, when the
    // record the server answered lacks the columns up to lastField.
    static bool complete(NKComponentBase& form, DKForeignTextField& field, const QStringList& fields, int lastField);
};

#endif // NKWHOLERECORDLOOKUP_H
