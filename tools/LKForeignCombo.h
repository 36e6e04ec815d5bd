#ifndef LKFOREIGNCOMBO_H
#define LKFOREIGNCOMBO_H

#include "LKCellEditor.h"

#include <QPointer>

// Cell editor of a key column chosen from a list: a combo box over a model
// whose items carry their display text and, under the value role, the key.
// Choosing an item stores it at once.
class DOLVAN_TOOLS_EXPORT LKForeignCombo : public LKCellEditor
{
    Q_OBJECT

public:
    explicit LKForeignCombo(QObject* parent = nullptr);

    // The list the combo shows; the delegate does not own it.
    void setModel(QAbstractItemModel* model);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // Selects the item of the cell's key, or the first item.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Stores the chosen item's text and key; a text no item has leaves the
    // cell empty and invalid.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QPointer<QAbstractItemModel> m_model;
};

#endif // LKFOREIGNCOMBO_H
