#ifndef LKBOOL_H
#define LKBOOL_H

#include "LKCellEditor.h"

// Cell editor of a yes/no column: a tick box whose every click is stored at
// once, as 1 or 0.
class DOLVAN_TOOLS_EXPORT LKBool : public LKCellEditor
{
    Q_OBJECT

public:
    explicit LKBool(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

#endif // LKBOOL_H
