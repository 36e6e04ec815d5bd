#include "DKIntegerField.h"

#include "DKFieldStatus.h"

DKIntegerField::DKIntegerField(QWidget* parent)
    : QSpinBox(parent)
{
    setStyleSheet(DKFieldStatus::validStyleSheet());
}

void DKIntegerField::setStatus(bool valid)
{
    m_status = valid;
    DKFieldStatus::apply(this, DKFieldStatus::styleSheet(valid));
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
