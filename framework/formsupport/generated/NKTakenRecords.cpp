/*
 * Builds the updates that tie taken records to a document and free them again, as text for the
 * caller's request; nothing is sent here. The constructor asks the taken form for its column names
 * once, and markUsed() and release() build their conditions from them. Both check that keys are
 * whole numbers before they enter a condition, and answer an empty text otherwise.
 */
#include "NKTakenRecords.h"

#include "NKComponentBase.h"
#include "NKSaveValue.h"

namespace {

const QString placeholderKey = QStringLiteral("0");
const QString used = QStringLiteral("1");
const QString unused = QStringLiteral("0");
const QString nullValue = QStringLiteral("NULL");

} // namespace

NKTakenRecords::NKTakenRecords(NKComponentBase& takenForm, const QString& pointerRequest)
    : _form(takenForm)
    , _keyColumn(takenForm.processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString())
    , _usedColumn(takenForm.processRequestExec(QStringLiteral("FLDUsed"), QVariant()).toString())
    , _pointerColumn(takenForm.processRequestExec(pointerRequest, QVariant()).toString())
{
}

bool NKTakenRecords::wholeNumbers(const QStringList& keys, QStringList* unique, QString* refused)
{
    QStringList kept;
    for (const QString& key : keys) {
        // Trimmed before comparing, so " 12 ", "7" and "12" give "12" and "7". On a refusal
        // *unique is left as it was, and *refused gets the key untrimmed.
        const QString trimmed = key.trimmed();
        if (!NKSaveValue::isWholeNumber(trimmed)) {
            if (refused)
                *refused = key;
            return false;
        }
        if (!kept.contains(trimmed))
            kept << trimmed;
    }
    if (unique)
        *unique = kept;
    return true;
}

QString NKTakenRecords::markUsed(const QStringList& keys, const QString& documentTable) const
{
    QStringList unique;
    // An empty list would give "IN ()", which is not valid SQL.
    if (!wholeNumbers(keys, &unique, nullptr) || unique.isEmpty())
        return QString();
    return _form.editRecord({QStringList{placeholderKey, used, NKSaveValue::localId(documentTable, 0)}},
                            {_keyColumn, _usedColumn, _pointerColumn},
                            QStringLiteral("%1 IN (%2)").arg(_keyColumn, unique.join(QLatin1Char(','))), false);
}

QString NKTakenRecords::release(const QString& documentKey, Pointer pointer) const
{
    const QString key = documentKey.trimmed();
    if (!NKSaveValue::isWholeNumber(key))
        return QString();
    // Records are found by their pointer, so the caller need not know which ones the document
    // took.
    const QString where = QStringLiteral("%1 = %2").arg(_pointerColumn, key);
    // The used column fills both places here, so the update names neither the key nor the pointer.
    if (pointer == Pointer::Kept)
        return _form.editRecord({QStringList{unused, unused}}, {_usedColumn, _usedColumn}, where, false);
    return _form.editRecord({QStringList{placeholderKey, unused, nullValue}},
                            {_keyColumn, _usedColumn, _pointerColumn}, where, false);
}
