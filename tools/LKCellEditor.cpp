/*
 * Holds the steps shared by the grid's cell editors. An editor's signal reaches
 * commitAndCloseEditor, which asks the view to store the value and then to close the editor; the
 * subclass's setModelData does the storing, using the helpers here for text, validity and row
 * state. All results go into the model as item roles, so the delegate itself keeps no state about
 * a cell.
 */
#include "LKCellEditor.h"

#include "DKFieldStatus.h"
#include "NKItemRoles.h"

#include <QBrush>
#include <QLineEdit>

LKCellEditor::LKCellEditor(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void LKCellEditor::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
        lineEdit->setText(cellValue(index));
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

QString LKCellEditor::refusal(const QModelIndex&) const
{
    return QString();
}

QLineEdit* LKCellEditor::commitWhenFinished(QLineEdit* editor) const
{
    connect(editor, &QLineEdit::editingFinished, this, &LKCellEditor::commitAndCloseEditor);
    return editor;
}

void LKCellEditor::markValidity(QAbstractItemModel* model, const QModelIndex& index, bool valid)
{
    markCell(model, index, valid ? DKFieldStatus::validCellColor() : DKFieldStatus::invalidColor(), valid);
}

void LKCellEditor::markCell(QAbstractItemModel* model, const QModelIndex& index, const QColor& background,
                            bool valid)
{
    model->setData(index, QBrush(background), Qt::BackgroundRole);
    model->setData(index, valid ? QStringLiteral("1") : QStringLiteral("0"), NKItemRoles::ValidRole);
}

void LKCellEditor::markValidity(QAbstractItemModel* model, const QModelIndex& index,
                                const QValidator* validator, const QString& text)
{
    markValidity(model, index, DKFieldStatus::isAcceptable(validator, text));
}

void LKCellEditor::setCellText(QAbstractItemModel* model, const QModelIndex& index, const QString& text)
{
    model->setData(index, text, NKItemRoles::ValueRole);
    model->setData(index, text, Qt::DisplayRole);
}

void LKCellEditor::markRowEdited(QAbstractItemModel* model, const QModelIndex& index)
{
    // The row's state is kept on its first column, whichever cell was edited.
    const QModelIndex first = model->index(index.row(), 0, index.parent());
    const QString state = first.data(NKItemRoles::RowStateRole).toString();
    // "I" and "D" outlast an edit, while an empty state or "E" becomes "E".
    if (state != QLatin1String("I") && state != QLatin1String("D"))
        model->setData(first, QStringLiteral("E"), NKItemRoles::RowStateRole);
}

QString LKCellEditor::cellValue(const QModelIndex& index)
{
    return index.data(NKItemRoles::ValueRole).toString();
}

void LKCellEditor::commitAndCloseEditor()
{
    // sender() is null when the slot is called directly rather than by a signal, and then nothing
    // is stored.
    auto* editor = qobject_cast<QWidget*>(sender());
    if (!editor)
        return;
    // Committing comes first because closing lets the view dispose of the editor.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}
