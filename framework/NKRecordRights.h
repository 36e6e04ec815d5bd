#ifndef NKRECORDRIGHTS_H
#define NKRECORDRIGHTS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QString>

class NKComponentBase;
class NKMainWindowBase;

// What the logged-in user may do on one form, from the host's access list of
// the form, the user's type and the form's own isWriteRead. The record set-ups
// enable the buttons by these answers and every function command asks them
// again before it acts, so a command invoked with its button off does nothing.
// Without a host every answer is false.
class DOLVAN_FRAMEWORK_EXPORT NKRecordRights
{
public:
    explicit NKRecordRights(NKComponentBase& form);

    // The user may write on this form: a user type below 2, otherwise the
    // form's isWriteRead.
    bool canWrite() const;
    // The record of those modifiers is writable for this user: its editable
    // level + 1 reaches the user's type. A record without modifiers is.
    bool writableRecord(const QList<int>& modifiers) const;

    bool mayRead() const;
    bool mayAdd() const;
    bool mayCopy() const;
    bool mayDelete() const;
    bool mayAnnul() const;
    bool mayAcceptEdit() const;
    bool mayPrint() const;
    bool maySchedule() const;
    bool mayExport() const;
    // The user may hide and show records (types below 3) and write.
    bool mayHide() const;
    // The user may read the records of the form of that name, as the
    // server lets him: every user of a type below 3, the others where their
    // access list says so.
    bool mayReadForm(const QString& name) const;

private:
    NKComponentBase& _form;
    NKMainWindowBase* _host;
};

#endif // NKRECORDRIGHTS_H
