/*
 * Judges the text whenever textChanged fires and passes the verdict to setStatus, which stores it
 * and restyles the field; setDefault goes through setText and so is judged the same way.
 */
#include "DKLineField.h"

#include "DKFieldStatus.h"
#include "DKStatusSheet.h"

#include <QValidator>

DKLineField::DKLineField(QWidget* parent)
    : QLineEdit(parent)
    , m_statusSheet(new DKStatusSheet(this))
{
    // Starts as invalid to match m_status, since no textChanged fires for the initial empty text.
    m_statusSheet->apply(DKFieldStatus::invalidStyleSheet());
    connect(this, &QLineEdit::textChanged, this, &DKLineField::changeStatus);
}

void DKLineField::setStatus(bool valid)
{
    m_status = valid;
    m_statusSheet->apply(DKFieldStatus::styleSheet(valid));
}

void DKLineField::setDefaultData(const QString& defaultData)
{
    m_defaultData = defaultData;
}

void DKLineField::setDefault()
{
    setText(m_defaultData);
}

void DKLineField::setCustomValidator(QValidator* validator)
{
    m_customValidator = validator;
    setValidator(validator);
}

void DKLineField::changeStatus(const QString& text)
{
    if (emptyAllowed()) {
        if (text.isEmpty())
            setStatus(true);
        return;
    }
    setStatus(!text.isEmpty() && DKFieldStatus::isAcceptable(m_customValidator, text));
}
