#ifndef NKRECORDITEM_H
#define NKRECORDITEM_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QStandardItem>
#include <QVariant>

// A cell of a record as a browse answer brings it: its raw value and its
// display are kept beside the item's other roles, which the cells of a
// column share with the column's first cell until one of them changes. A
// large set is made of many such cells; each costs one copy and two values.
// Otherwise a QStandardItem like any other.
class DOLVAN_FRAMEWORK_EXPORT NKRecordItem : public QStandardItem
{
public:
    NKRecordItem() = default;

    QVariant data(int role = Qt::UserRole + 1) const override;
    void setData(const QVariant& value, int role = Qt::UserRole + 1) override;
    QStandardItem* clone() const override;
    int type() const override;

    // The value and the display of a cell being made, before it joins a
    // model: set as they are, with nothing told.
    void setRecord(const QString& value, const QVariant& display);

protected:
    NKRecordItem(const NKRecordItem& other) = default;

private:
    // The value kept beside the other roles for role, or null.
    QVariant* ownValue(int role);

    QVariant _value;
    QVariant _display;
};

#endif // NKRECORDITEM_H
