#ifndef LKDOUBLE_H
#define LKDOUBLE_H

#include "LKCellEditor.h"

class NKDoubleValidator;

// Cell editor of a decimal column: a line edit that takes numbers with a set
// number of decimals between two whole bounds, the comma or the point as
// the separator, and no more integer digits or decimals than the column
// holds by its type modifier ("16,2"). A cell left empty, or holding only
// "-" or ".", is stored as 0.00 and marked invalid.
class DOLVAN_TOOLS_EXPORT LKDouble : public LKCellEditor
{
    Q_OBJECT

public:
    explicit LKDouble(QObject* parent = nullptr);

    // Bounds above the largest signed 64-bit number are taken as that number.
    void setRange(quint64 min, quint64 max, uint decimals);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // A value that is not a number, lies out of the range or has more
    // digits than the editor takes; an empty cell, and every cell of an
    // editor whose range was never set, is not judged.
    QString refusal(const QModelIndex& index) const override;

private:
    // The validator of the cell's column, owned by parent.
    NKDoubleValidator* validatorFor(const QModelIndex& index, QObject* parent) const;

    uint m_decimals = 1;
    quint64 m_min = 0;
    quint64 m_max = 1;
    bool m_rangeSet = false;
};

#endif // LKDOUBLE_H
