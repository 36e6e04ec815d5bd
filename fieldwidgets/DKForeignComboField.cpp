/*
 * Maps between record keys and list positions: selection by key, default included, goes through
 * one linear search of the items' user data.
 */
#include "DKForeignComboField.h"

DKForeignComboField::DKForeignComboField(QWidget* parent)
    : QComboBox(parent)
{
}

void DKForeignComboField::setDefault()
{
    setCurrentValue(m_defaultData);
}

QString DKForeignComboField::currentValue() const
{
    return currentData(Qt::UserRole).toString();
}

void DKForeignComboField::setCurrentValue(const QString& value)
{
    const int index = indexOfKey(value);
    if (index >= 0)
        setCurrentIndex(index);
    emit defaultIndexSelected(index);
}

int DKForeignComboField::indexOfKey(const QString& key) const
{
    // With duplicate keys the first item wins; the comparison is case-sensitive.
    for (int index = 0; index < count(); ++index) {
        if (itemData(index, Qt::UserRole).toString() == key)
            return index;
    }
    return -1;
}
