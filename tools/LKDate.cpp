/*
 * Edits a date cell through a date edit, turning the stored text into a date on opening and back
 * into text on commit. One format serves for showing, reading and storing, so a stored date comes
 * back unchanged.
 */
#include "LKDate.h"

#include "DKDateTyping.h"

#include <QDateEdit>

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

LKDate::LKDate(QObject* parent)
    : LKCellEditor(parent)
{
}

QWidget* LKDate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QDateEdit(parent);
    editor->setDisplayFormat(DateFormat);
    editor->setMaximumDate(QDate(2099, 12, 31));
    new DKDateTyping(editor);
    // commitWhenFinished takes only a line edit, so the date edit's own signal is connected here.
    connect(editor, &QDateEdit::editingFinished, this, &LKDate::commitAndCloseEditor);
    return editor;
}

void LKDate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* dateEdit = qobject_cast<QDateEdit*>(editor);
    const QDate date = QDate::fromString(cellValue(index), DateFormat);
    if (dateEdit && date.isValid())
        dateEdit->setDate(date);
}

void LKDate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* dateEdit = qobject_cast<QDateEdit*>(editor);
    if (!dateEdit)
        return;
    setCellText(model, index, dateEdit->date().toString(DateFormat));
    markRowEdited(model, index);
}
