#include "DKForeignComponent.h"

DKForeignComponent::DKForeignComponent(QWidget* parent)
    : QPushButton(parent)
{
}

void DKForeignComponent::setCurrentValue(const QString& value)
{
    m_currentValue = value;
    setText(value);
}
