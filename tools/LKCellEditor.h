#ifndef LKCELLEDITOR_H
#define LKCELLEDITOR_H

#include "DolvanToolsGlobal.h"

#include <QStyledItemDelegate>

class QLineEdit;
class QValidator;

// What the cell editors of a detail grid share: how a cell is marked valid or
// invalid, how an edited row is marked, and closing an editor once its value
// is chosen. Cells are items of a standard item model under the client's item
// roles.
//
// A view reloads an open editor from the model on every change of its cell,
// so setModelData reads all it needs from the editor before it writes.
class DOLVAN_TOOLS_EXPORT LKCellEditor : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Puts the cell's value in a line-edit editor; other editors get the
    // standard treatment.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Why the editor would not take the cell's value as it stands (a value
    // written by code or pasted past it), in words that follow the column's
    // name ("admite ..."); empty when it would, and by default.
    virtual QString refusal(const QModelIndex& index) const;

protected:
    explicit LKCellEditor(QObject* parent = nullptr);

    // Has `editor` store its value and close when its editing is finished;
    // returns it.
    QLineEdit* commitWhenFinished(QLineEdit* editor) const;

    // Colours the cell and sets its validity role: white and "1" when valid,
    // the invalid colour and "0" otherwise.
    static void markValidity(QAbstractItemModel* model, const QModelIndex& index, bool valid);
    // Colours the cell and sets its validity role.
    static void markCell(QAbstractItemModel* model, const QModelIndex& index, const QColor& background,
                         bool valid);
    // Marks the validity by whether `validator` accepts `text`.
    static void markValidity(QAbstractItemModel* model, const QModelIndex& index,
                             const QValidator* validator, const QString& text);
    // Puts `text` in the cell as its value and as what it shows.
    static void setCellText(QAbstractItemModel* model, const QModelIndex& index, const QString& text);
    // Marks the cell's row edited, unless it is inserted or deleted.
    static void markRowEdited(QAbstractItemModel* model, const QModelIndex& index);
    // The cell's value as text.
    static QString cellValue(const QModelIndex& index);

protected slots:
    // Stores the value of the editor that sent the signal and closes it.
    virtual void commitAndCloseEditor();
};

#endif // LKCELLEDITOR_H
