/*
 * Builds a text field from the column's settings and, when the edit is stored, lets the field's
 * validator decide whether the text reaches the model. The row is marked edited in both cases,
 * even if the text was refused.
 */
#include "LKString.h"

#include "DKFieldStatus.h"
#include "DKRegularField.h"
#include "NKValidatorCreator.h"

LKString::LKString(QObject* parent)
    : LKCellEditor(parent)
{
}

void LKString::setParameters(const QString& defaultText, const QString& typeModifier,
                             const QString& /*nullText*/, const QString& pattern, bool nullAllowed)
{
    m_defaultText = defaultText;
    m_typeModifier = typeModifier;
    m_pattern = pattern;
    m_nullAllowed = nullAllowed;
}

QWidget* LKString::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* field = new DKRegularField(parent);
    commitWhenFinished(field);
    field->setCustomValidator(
        NKValidatorCreator::createValidator(field, QStringLiteral("VARCHAR"), m_typeModifier, m_pattern));
    field->setDefaultData(m_defaultText);
    field->setDefault();
    // A modifier that is empty or not a number converts to 0 and sets no length limit; "30" limits
    // the field to 30 characters.
    const int maxLength = m_typeModifier.toInt();
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    field->setNull(m_nullAllowed);
    return field;
}

void LKString::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* field = qobject_cast<DKRegularField*>(editor);
    if (!field)
        return;
    const QString text = field->text();
    // In a column that allows null, an empty text is accepted before the validator is asked, as
    // its pattern might refuse it.
    const bool accepted = (m_nullAllowed && text.isEmpty())
        || DKFieldStatus::isAcceptable(field->customValidator(), text);
    if (accepted)
        setCellText(model, index, text);
    markValidity(model, index, accepted);
    markRowEdited(model, index);
}
