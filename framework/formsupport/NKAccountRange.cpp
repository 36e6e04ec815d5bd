/*
 * Fetches the lowest and highest account number once, on construction, and hands them to input
 * fields as their permitted range.
 */
#include "NKAccountRange.h"

#include "DKForeignTextField.h"
#include "LKForeignText.h"
#include "NKComponentBase.h"
#include "NKUIntValidator.h"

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
    // Both bounds must have arrived and converted. Text such as "abc" converts to 0 with its flag
    // false, so without this test a field could be limited to 0; instead applyTo() leaves its
    // range alone.
    _known = lowest.isValid() && highest.isValid() && lowestRead && highestRead;
}

void NKAccountRange::applyTo(DKForeignTextField* field) const
{
    if (!_known || !field)
        return;
    if (auto* validator = qobject_cast<NKUIntValidator*>(field->customValidator()))
        validator->setRange(_lowest, _highest);
}

void NKAccountRange::applyTo(LKForeignText* editor) const
{
    if (_known && editor)
        editor->setRange(_lowest, _highest);
}
