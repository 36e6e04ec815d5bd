/*
 * Edits a yes/no cell with a check box. A change of state runs the inherited commitAndCloseEditor,
 * which makes the view call setModelData and then close the editor.
 */
#include "LKBool.h"

#include "NKItemRoles.h"

#include <QCheckBox>
#include <QSignalBlocker>

LKBool::LKBool(QObject* parent)
    : LKCellEditor(parent)
{
}

QWidget* LKBool::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QCheckBox(parent);
    connect(editor, &QCheckBox::stateChanged, this, &LKBool::commitAndCloseEditor);
    return editor;
}

void LKBool::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* checkBox = qobject_cast<QCheckBox*>(editor);
    if (!checkBox)
        return;
    // Showing the stored value is not a click: it neither stores nor closes.
    const QSignalBlocker quiet(checkBox);
    // A missing value, 0, an empty string, "0" and "false" all show as unticked.
    checkBox->setChecked(index.data(NKItemRoles::ValueRole).toBool());
}

void LKBool::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* checkBox = qobject_cast<QCheckBox*>(editor);
    if (!checkBox)
        return;
    // Read once before the writes, so both roles receive the same number.
    const int value = checkBox->isChecked() ? 1 : 0;
    model->setData(index, value, NKItemRoles::ValueRole);
    model->setData(index, value, Qt::DisplayRole);
    markRowEdited(model, index);
}
