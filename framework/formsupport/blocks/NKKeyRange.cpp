/*
 * Re-ranges the unsigned validator a key field already carries and then judges the field's present
 * text by the new limits; a validator of another kind is left untouched.
 */
#include "NKKeyRange.h"

#include "DKLineField.h"
#include "NKUIntValidator.h"

bool NKKeyRange::apply(QValidator* validator, quint64 min, quint64 max)
{
    auto* range = qobject_cast<NKUIntValidator*>(validator);
    if (!range)
        return false;
    range->setRange(min, max);
    return true;
}

bool NKKeyRange::apply(DKLineField* field, quint64 min, quint64 max)
{
    QValidator* validator = field->customValidator();
    if (!apply(validator, min, max))
        return false;
    QString text = field->text();
    int position = 0;
    // Only Acceptable counts as valid: empty or half-typed text does not.
    field->setStatus(!text.isEmpty()
                     && validator->validate(text, position) == QValidator::Acceptable);
    return true;
}

bool NKKeyRange::applyFromZero(DKLineField* field, quint64 max)
{
    auto* range = qobject_cast<NKUIntValidator*>(field->customValidator());
    if (!range)
        return false;
    // Goes before apply(), which judges the text, so that zero is already included then.
    range->setIncludeZero(true);
    return apply(field, 0, max);
}
