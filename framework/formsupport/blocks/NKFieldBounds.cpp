/*
 * Keeps a list of number fields with their bounds as texts and, at the save, tests them in the
 * order they were added. The first field out of its bounds refuses the save and ends the check, so
 * the user hears of one field at a time.
 */
#include "NKFieldBounds.h"

#include "NKComponentBase.h"
#include "NKDecimalText.h"
#include "NKFieldLabel.h"
#include "NKSaveRefusal.h"
#include "TKDouble.h"

#include <QLineEdit>

NKFieldBounds::NKFieldBounds(NKComponentBase& form)
    : _form(form)
{
}

void NKFieldBounds::add(QLineEdit* field, const QString& lowest, const QString& highest, Lowest lowestIs)
{
    if (field)
        _bounds.append({field, lowest, highest, lowestIs});
}

bool NKFieldBounds::check(QWidget** focusWidget) const
{
    for (const Bound& bound : _bounds) {
        // The QPointer is null once its field is destroyed; such a bound is passed over.
        const QString refused = bound.field ? refusal(bound) : QString();
        if (refused.isEmpty())
            continue;
        NKSaveRefusal::give(_form, refused);
        if (focusWidget)
            *focusWidget = bound.field;
        return false;
    }
    return true;
}

// An empty result means the field is accepted; otherwise it is the message for the user.
QString NKFieldBounds::refusal(const Bound& bound) const
{
    const QString text = bound.field->text().trimmed();
    if (text.isEmpty())
        return QString();
    const QString label = NKFieldLabel::of(_form, bound.field);
    // This comes before the comparison because NKDecimalText::value turns a text that is no number
    // into 0, which could lie within the bounds.
    if (!NKDecimalText::isNumber(text))
        return NKComponentBase::tr("el campo '%1' debe tener un número y tiene '%2'. Corríjalo y vuelva a aceptar.")
            .arg(label, text);
    const TKDouble value(NKDecimalText::value(text));
    const TKDouble lowest(NKDecimalText::value(bound.lowest));
    // With a lowest of 0 excluded, 0 is refused and 0.5 passes; from 1 to 31, both ends pass and
    // 31.5 is refused.
    const bool aboveLowest = bound.lowestIs == Lowest::Included ? value >= lowest : value > lowest;
    const bool topless = bound.highest.isEmpty();
    if (aboveLowest && (topless || value <= NKDecimalText::value(bound.highest)))
        return QString();
    return NKComponentBase::tr("el campo '%1' admite números %2, y tiene '%3'. Corríjalo y vuelva a aceptar.")
        .arg(label, range(bound), text);
}

QString NKFieldBounds::range(const Bound& bound)
{
    const bool included = bound.lowestIs == Lowest::Included;
    if (bound.highest.isEmpty())
        return included ? NKComponentBase::tr("desde %1").arg(bound.lowest)
                        : NKComponentBase::tr("mayores que %1").arg(bound.lowest);
    return included ? NKComponentBase::tr("de %1 a %2").arg(bound.lowest, bound.highest)
                    : NKComponentBase::tr("mayores que %1 y hasta %2").arg(bound.lowest, bound.highest);
}
