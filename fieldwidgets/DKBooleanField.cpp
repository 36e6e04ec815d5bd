/*
 * Draws its state through a style sheet and stores a default that appears only once setDefault is
 * called.
 */
#include "DKBooleanField.h"

DKBooleanField::DKBooleanField(QWidget* parent)
    : QCheckBox(parent)
{
    setStyleSheet(QStringLiteral(
        "QCheckBox::indicator:unchecked { image: url(:/Resources/imgCancel.png) } \n"
        " QCheckBox::indicator:checked { image: url(:/Resources/imgAccept.png) } "));
}

void DKBooleanField::setDefaultData(const QString& defaultData)
{
    // Empty or non-numeric text converts to 0, so it means unticked.
    m_defaultValue = defaultData.toInt(nullptr, 10) != 0;
}

void DKBooleanField::setDefault()
{
    setChecked(m_defaultValue);
}
