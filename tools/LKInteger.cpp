/*
 * The column's settings are kept until createEditor builds a line edit, whose validator comes from
 * the type and is then narrowed to the range. setModelData judges the text with that same
 * validator and stores it either way, so changed settings reach only editors created later.
 */
#include "LKInteger.h"

#include "NKIntValidator.h"
#include "NKUIntValidator.h"
#include "NKValidatorCreator.h"

#include <QLineEdit>

LKInteger::LKInteger(QObject* parent)
    : LKCellEditor(parent)
{
}

void LKInteger::setParameters(const QString& type, const QString& modifier, const QString& pattern)
{
    m_type = type;
    m_modifier = modifier;
    m_pattern = pattern;
}

void LKInteger::setRange(quint64 min, quint64 max)
{
    m_min = min;
    m_max = max;
}

void LKInteger::setSignedRange(qint64 min, qint64 max)
{
    m_signedMin = min;
    m_signedMax = max;
}

QWidget* LKInteger::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    QLineEdit* editor = commitWhenFinished(new QLineEdit(parent));
    QValidator* validator = NKValidatorCreator::createValidator(editor, m_type, m_modifier, m_pattern);
    narrowRange(validator);
    editor->setValidator(validator);
    return editor;
}

void LKInteger::narrowRange(QValidator* validator) const
{
    auto* unsignedValidator = qobject_cast<NKUIntValidator*>(validator);
    // The default maximum of 0 means that no range was set. With setRange(0, 255) the validator
    // takes 0 to 255, and zero is allowed explicitly as well.
    if (unsignedValidator && m_modifier == QLatin1String("UNSIGNED") && m_max != 0) {
        unsignedValidator->setRange(m_min, m_max);
        if (m_min == 0)
            unsignedValidator->setIncludeZero(true);
        return;
    }
    auto* signedValidator = qobject_cast<NKIntValidator*>(validator);
    if (signedValidator && m_signedMin != 0 && m_signedMax != 0)
        signedValidator->setRange(m_signedMin, m_signedMax);
}

void LKInteger::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (!lineEdit)
        return;
    const QString text = lineEdit->text();
    // The verdict comes from the editor's own validator, narrowed range included.
    markValidity(model, index, lineEdit->validator(), text);
    setCellText(model, index, text);
    markRowEdited(model, index);
}
