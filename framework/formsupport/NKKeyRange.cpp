/*
 * Changes the range that a key field's validator accepts, either to given limits or to those the
 * chart of accounts answers.
 */
#include "NKKeyRange.h"

#include "DKForeignTextField.h"
#include "DKLineField.h"
#include "NKComponentBase.h"
#include "NKUIntValidator.h"

namespace {

const QString accountForm = QStringLiteral("FormAccount");

bool unsignedAnswer(NKComponentBase& form, const QString& request, quint64* value)
{
    bool ok = false;
    *value = form.processRequest(accountForm, request, QVariant()).toULongLong(&ok);
    return ok;
}

} // namespace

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
    // A field without a validator ends here too, because the cast of a null pointer gives null.
    if (!apply(validator, min, max))
        return false;
    QString text = field->text();
    int position = 0;
    // An empty text counts as not valid. validate() takes both arguments by reference and may
    // alter them, hence the local copies.
    field->setStatus(!text.isEmpty()
                     && validator->validate(text, position) == QValidator::Acceptable);
    return true;
}

bool NKKeyRange::applyAccountRange(NKComponentBase& form, const QList<DKForeignTextField*>& fields)
{
    quint64 min = 0;
    quint64 max = 0;
    // Both limits are read and compared before any field is touched, so a pair such as 100 and 99
    // changes nothing.
    if (!unsignedAnswer(form, QStringLiteral("Min"), &min)
        || !unsignedAnswer(form, QStringLiteral("Max"), &max) || min > max)
        return false;
    for (DKForeignTextField* field : fields)
        apply(field->customValidator(), min, max);
    return true;
}
