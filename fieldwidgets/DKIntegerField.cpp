/*
 * Shows a whole number in a spin box and passes each status on to its status sheet, starting from
 * the valid sheet, in line with m_status.
 */
#include "DKIntegerField.h"

#include "DKFieldStatus.h"
#include "DKStatusSheet.h"

DKIntegerField::DKIntegerField(QWidget* parent)
    : QSpinBox(parent)
    , m_statusSheet(new DKStatusSheet(this))
{
    m_statusSheet->apply(DKFieldStatus::validStyleSheet());
}

void DKIntegerField::setStatus(bool valid)
{
    m_status = valid;
    m_statusSheet->apply(DKFieldStatus::styleSheet(valid));
}

void DKIntegerField::setDefaultData(int defaultData)
{
    m_defaultData = defaultData;
    setDefault();
}

void DKIntegerField::setDefault()
{
    setValue(m_defaultData);
}
