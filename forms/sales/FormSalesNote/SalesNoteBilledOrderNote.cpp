/*
 * Builds the text of the updates that a sales note's save carries for the order note it bills,
 * taking the column names from the order notes' form and leaving the counterfoil's number and book
 * to NKCounterfoilUpdates.
 */
#include "SalesNoteBilledOrderNote.h"

#include "NKComponentBase.h"
#include "NKCounterfoilUpdates.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"

namespace {

const QString billedStatus = QStringLiteral("2");
const QString usedMark = QStringLiteral("1");

QString columnName(NKComponentBase& form, const char* request)
{
    return form.processRequestExec(QLatin1String(request), QVariant()).toString();
}

} // namespace

QString SalesNoteBilledOrderNote::updates(NKComponentBase* orderNotes, NKComponentBase& note,
                                          const QString& orderNoteKey, const QString& orderNoteNumber,
                                          const QString& counterfoilKey)
{
    const QString key = orderNoteKey.simplified();
    // The guard covers all three updates: without a form or a usable key the counterfoil stays
    // untouched too, so a number is not marked used for an order note that was not billed.
    if (!orderNotes || !NKSaveValue::isRecordKey(key))
        return QString();
    const QString keyColumn = columnName(*orderNotes, "FLDKey");
    QString updates = orderNotes->editRecord(
        {{key, usedMark, billedStatus}}, {keyColumn, columnName(*orderNotes, "FLDIsModified"), columnName(*orderNotes, "FLDStatus")},
        QStringLiteral("%1 = %2").arg(keyColumn, NKSqlLiteral::quoted(key)), false);
    updates += NKCounterfoilUpdates::numberUsed(note, orderNoteNumber, billedStatus);
    updates += NKCounterfoilUpdates::bookUsed(note, counterfoilKey);
    return updates;
}
