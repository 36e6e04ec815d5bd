/*
 * Edits a cell that stores a key but shows a text, by choosing from a list model. The key selects
 * the combo's row on opening; a new choice commits through the inherited slot, and setModelData
 * finds the chosen item in the list and writes its text and key to the cell.
 */
#include "LKForeignCombo.h"

#include "NKItemRoles.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

constexpr int MaxVisibleItems = 15;

int rowOfKey(const QComboBox* combo, const QString& key)
{
    for (int row = 0; row < combo->count(); ++row) {
        if (combo->itemData(row, NKItemRoles::ValueRole).toString() == key)
            return row;
    }
    return -1;
}

// The first item of the list's first column showing exactly `text`.
QModelIndex itemShowing(const QAbstractItemModel* list, const QString& text)
{
    for (int row = 0; row < list->rowCount(); ++row) {
        const QModelIndex item = list->index(row, 0);
        if (item.data(Qt::DisplayRole).toString() == text)
            return item;
    }
    return QModelIndex();
}

} // namespace

LKForeignCombo::LKForeignCombo(QObject* parent)
    : LKCellEditor(parent)
{
}

void LKForeignCombo::setModel(QAbstractItemModel* model)
{
    m_model = model;
}

QWidget* LKForeignCombo::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    // The combo does not take ownership of a model set this way, so the list outlives each editor.
    if (m_model)
        combo->setModel(m_model);
    combo->setMaxVisibleItems(MaxVisibleItems);
    // Selected before the signal is connected, since otherwise this first selection would commit
    // and close the editor at once.
    if (combo->currentIndex() < 0 && combo->count() > 0)
        combo->setCurrentIndex(0);
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &LKForeignCombo::commitAndCloseEditor);
    return combo;
}

void LKForeignCombo::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    // Showing the stored key is not a choice: it neither stores nor closes.
    const QSignalBlocker quiet(combo);
    // A key not in the list gives -1, which qMax turns into the first row.
    combo->setCurrentIndex(qMax(0, rowOfKey(combo, cellValue(index))));
}

void LKForeignCombo::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    const QString text = combo->currentText();
    // An empty list has no item to find, so the cell is cleared and marked invalid. A found index
    // points into the list, not the grid, so the writes below do not move it.
    const QModelIndex chosen = itemShowing(combo->model(), text);
    if (chosen.isValid()) {
        model->setData(index, text, Qt::DisplayRole);
        model->setData(index, chosen.data(NKItemRoles::ValueRole).toString(), NKItemRoles::ValueRole);
    } else {
        setCellText(model, index, QString());
    }
    markValidity(model, index, chosen.isValid());
    markRowEdited(model, index);
}
