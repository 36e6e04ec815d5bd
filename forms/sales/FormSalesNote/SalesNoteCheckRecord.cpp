#include "SalesNoteCheckRecord.h"

#include "NKCheckStatus.h"
#include "NKComponentBase.h"

namespace {

const QString received = QStringLiteral("1");

} // namespace

QStringList SalesNoteCheckRecord::values(const Note& note)
{
    // The number, bank and accounts are the user's to complete; keys left
    // empty are written as none.
    return {QString(),      QString(),       QString(),         QString(),    QString(),
            note.client,    QString(),       note.clientName,   received,     note.date,
            note.currency,  note.net,        note.net,          QString(),    NKCheckStatus::registered(),
            note.origin,    note.localId,    note.description};
}

void SalesNoteCheckRecord::load(NKComponentBase& checks, const Note& note, const QList<int>& modifiers)
{
    checks.activate();
    // A check received from a client is registered until it is deposited.
    checks.processRequestExec(QStringLiteral("SetStatus"), NKCheckStatus::registered());
    const QStringList record = values(note);
    checks.addSetup(record, record, modifiers);
    checks.processRequestExec(QStringLiteral("SetDescription"), note.description);
}
