#include "DKForeignComboField.h"

DKForeignComboField::DKForeignComboField(QWidget* parent)
    : QComboBox(parent)
{
    // The list arrives (its first item becomes current, its rows may come
    // in parts): the key set while it was empty is selected as soon as the
    // list holds it, unless the user chose another item first.
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DKForeignComboField::selectPendingValue);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this] { m_pendingValue = QString(); });
    followModel();
}

void DKForeignComboField::setModel(QAbstractItemModel* model)
{
    QComboBox::setModel(model);
    followModel();
    selectPendingValue();
}

void DKForeignComboField::followModel()
{
    connect(model(), &QAbstractItemModel::rowsInserted, this, &DKForeignComboField::selectPendingValue,
            Qt::UniqueConnection);
}

void DKForeignComboField::selectPendingValue()
{
    if (m_pendingValue.isNull() || count() == 0)
        return;
    const int index = indexOfKey(m_pendingValue);
    if (index < 0)
        return;
    m_pendingValue = QString();
    setCurrentIndex(index);
}

void DKForeignComboField::setDefault()
{
    setCurrentValue(m_defaultData);
}

QString DKForeignComboField::currentValue() const
{
    if (count() == 0 && !m_pendingValue.isNull())
        return m_pendingValue;
    return currentData(Qt::UserRole).toString();
}

void DKForeignComboField::setCurrentValue(const QString& value)
{
    m_pendingValue = count() == 0 ? value : QString();
    const int index = indexOfKey(value);
    if (index >= 0)
        setCurrentIndex(index);
    emit defaultIndexSelected(index);
}

int DKForeignComboField::indexOfKey(const QString& key) const
{
    for (int index = 0; index < count(); ++index) {
        if (itemData(index, Qt::UserRole).toString() == key)
            return index;
    }
    return -1;
}
