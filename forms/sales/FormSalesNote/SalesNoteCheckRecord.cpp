#include "SalesNoteCheckRecord.h"

#include "NKComponentBase.h"

namespace {

// A check received from a client is registered until it is deposited.
const QString registeredStatus = QStringLiteral("1");
const QString received = QStringLiteral("1");

} // namespace

QStringList SalesNoteCheckRecord::values(const Note& note)
{
    // The number, bank and accounts are the user's to complete; keys left
    // empty are written as none.
    return {QString(),      QString(),       QString(),         QString(),    QString(),
            note.client,    QString(),       note.clientName,   received,     note.date,
            note.currency,  note.net,        note.net,          QString(),    registeredStatus,
            note.origin,    note.localId,    note.description};
}

void SalesNoteCheckRecord::load(NKComponentBase& checks, const Note& note, const QList<int>& modifiers)
{
    checks.activate();
    checks.processRequestExec(QStringLiteral("SetStatus"), registeredStatus);
    const QStringList record = values(note);
    checks.addSetup(record, record, modifiers);
    checks.processRequestExec(QStringLiteral("SetDescription"), note.description);
}
