#ifndef LKDATE_H
#define LKDATE_H

#include "LKCellEditor.h"

// Cell editor of a date column: a date edit showing yyyy-MM-dd, up to
// 2099-12-31. The cell holds the date as yyyy-MM-dd.
class DOLVAN_TOOLS_EXPORT LKDate : public LKCellEditor
{
    Q_OBJECT

public:
    explicit LKDate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // A cell that holds no yyyy-MM-dd date opens at the editor's own date.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

#endif // LKDATE_H
