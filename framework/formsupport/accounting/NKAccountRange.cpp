/*
 * Reads the lowest and highest account key from the chart of accounts once, at construction, and
 * hands that fixed pair to text fields and grid editors.
 */
#include "NKAccountRange.h"

#include "DKForeignTextField.h"
#include "LKForeignText.h"
#include "NKComponentBase.h"
#include "NKKeyRange.h"

namespace {

const QString accountForm = QStringLiteral("FormAccount");

} // namespace

NKAccountRange::NKAccountRange(NKComponentBase& asker)
{
    const QVariant lowest = asker.processRequest(accountForm, QStringLiteral("Min"), QVariant());
    const QVariant highest = asker.processRequest(accountForm, QStringLiteral("Max"), QVariant());
    bool lowestRead = false;
    bool highestRead = false;
    _lowest = lowest.toULongLong(&lowestRead);
    _highest = highest.toULongLong(&highestRead);
    // Both answers must be valid, convert to unsigned numbers and be in order: 1000 and 9999 make
    // a known range, while 9999 and 1000, or an empty answer, leave applyTo without effect.
    _known = lowest.isValid() && highest.isValid() && lowestRead && highestRead
             && _lowest <= _highest;
}

void NKAccountRange::applyTo(DKForeignTextField* field) const
{
    if (!_known || !field)
        return;
    NKKeyRange::apply(field->customValidator(), _lowest, _highest);
}

void NKAccountRange::applyTo(const QList<DKForeignTextField*>& fields) const
{
    for (DKForeignTextField* field : fields)
        applyTo(field);
}

void NKAccountRange::applyTo(LKForeignText* editor) const
{
    if (_known && editor)
        editor->setRange(_lowest, _highest);
}
