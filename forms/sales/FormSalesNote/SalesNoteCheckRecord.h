#ifndef SALESNOTECHECKRECORD_H
#define SALESNOTECHECKRECORD_H

#include <QList>
#include <QString>
#include <QStringList>

class NKComponentBase;

// The check of a sale paid by check: received from the note's client, in
// the note's currency and for its net total, registered (status "1") and
// pointing back at the note inserted in the same request. The checks' form
// holds it as a new record until the note's save takes it; the user
// completes its number and bank there first.
class SalesNoteCheckRecord
{
public:
    // What the check takes from the note.
    struct Note {
        QString client;
        QString clientName;
        QString date;
        QString currency;
        QString net;
        QString origin;
        QString localId;
        QString description;
    };

    // The check's record in the order of the checks' table.
    static QStringList values(const Note& note);
    // Puts the checks' form into adding with the note's check.
    static void load(NKComponentBase& checks, const Note& note, const QList<int>& modifiers);
};

#endif // SALESNOTECHECKRECORD_H
