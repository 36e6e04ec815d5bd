#include "NKRecordItem.h"

#include "NKItemRoles.h"

QVariant NKRecordItem::data(int role) const
{
    if (role == Qt::EditRole)
        role = Qt::DisplayRole;
    if (role == NKItemRoles::ValueRole && _value.isValid())
        return _value;
    if (role == Qt::DisplayRole && _display.isValid())
        return _display;
    return QStandardItem::data(role);
}

void NKRecordItem::setData(const QVariant& value, int role)
{
    QVariant* own = ownValue(role == Qt::EditRole ? int(Qt::DisplayRole) : role);
    if (!own) {
        QStandardItem::setData(value, role);
        return;
    }
    if (own->userType() == value.userType() && *own == value)
        return;
    *own = value;
    emitDataChanged();
}

void NKRecordItem::setRecord(const QString& value, const QVariant& display)
{
    _value = value;
    _display = display;
    if (model())
        emitDataChanged();
}

QVariant* NKRecordItem::ownValue(int role)
{
    if (role == NKItemRoles::ValueRole)
        return &_value;
    if (role == Qt::DisplayRole)
        return &_display;
    return nullptr;
}

QStandardItem* NKRecordItem::clone() const
{
    return new NKRecordItem(*this);
}

int NKRecordItem::type() const
{
    return UserType + 1;
}
