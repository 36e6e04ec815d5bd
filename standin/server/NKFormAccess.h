#ifndef NKFORMACCESS_H
#define NKFORMACCESS_H

#include <QString>
#include <QStringList>

// A user's rights on one form: what the Authenticate answer lists and what
// the server checks again before it writes.
struct NKFormAccess
{
    bool read = false;
    bool write = false;
    bool disable = false;
    // Fields of the form the user may only read.
    QStringList readOnlyFields;
    // Key of the access record (of the form, for users with every right).
    qint64 key = 0;
    QString module;
};

#endif // NKFORMACCESS_H
