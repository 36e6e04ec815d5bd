/*
 * Turns the answer of a purchase order look-up into one verdict and sets the field's label and
 * status to match. The tests run in a fixed order and the first that fails decides: found,
 * complete, not annulled, still open. An answer that passes these four makes the field Valid.
 */
#include "NKPurchaseOrderPick.h"

#include "DKForeignTextField.h"
#include "NKComponentBase.h"
#include "NKWholeRecordLookup.h"

namespace {

const QString found = QStringLiteral("1");
const QString openOrder = QStringLiteral("1");

} // namespace

NKPurchaseOrderPick::Verdict NKPurchaseOrderPick::take(NKComponentBase& form, DKForeignTextField& field,
                                                       const QString& status, const QStringList& fields,
                                                       const QString& rowModifiers, int lastField)
{
    if (status != found) {
        field.setLabel(DKForeignTextField::notFoundText());
        field.setStatus(DKForeignTextField::Invalid);
        return Verdict::NotFound;
    }
    // StatusField is index 3, so a caller's smaller lastField still demands four columns and the
    // at calls below stay in range.
    if (!NKWholeRecordLookup::complete(form, field, fields, qMax<int>(lastField, StatusField)))
        return Verdict::Incomplete;
    // An order both annulled and used is reported as annulled.
    if (NKWholeRecordLookup::annulled(rowModifiers)) {
        field.setStatus(DKForeignTextField::Invalid);
        field.setLabel(tr("Orden anulada"));
        return Verdict::Annulled;
    }
    if (fields.at(StatusField).simplified() != openOrder) {
        field.setStatus(DKForeignTextField::Invalid);
        field.setLabel(tr("Orden usada"));
        return Verdict::Used;
    }
    field.setLabel(fields.at(LabelField));
    field.setStatus(DKForeignTextField::Valid);
    return Verdict::Open;
}
