#ifndef NKFORMVALIDATOR_H
#define NKFORMVALIDATOR_H

#include <QList>
#include <QString>

class DKForeignTextField;
class NKComponentBase;
class QModelIndex;
class QStandardItem;
class QWidget;

// Checks a form's input before it is saved: its field widgets, the cells of
// its detail grid, its detail forms and last the form's own rule. The first
// failure ends the check and brings the culprit forward: the field gets the
// focus, a grid cell becomes the grid's current cell on its page of the
// master form. The form keeps the reason, in words the user understands,
// for the save to tell.
class NKFormValidator
{
public:
    explicit NKFormValidator(NKComponentBase& form);

    // Whether the form's input may be saved; the form is ready again after.
    bool validate(QWidget** focusWidget);

private:
    bool judge(QWidget** focusWidget);
    template <class Field>
    bool fieldsValid(const QList<Field*>& fields);
    bool refuse(QWidget* field, const QString& fieldName, const QString& detail = QString());
    bool refuseWith(const QString& reason);
    // A sub-form or detail form of that title refused without a reason.
    bool refuseIn(const QString& partTitle);
    // The field's label, else the column's title in the object model, else
    // the field's own name.
    QString fieldTitle(const QString& fieldName, const QWidget* field) const;
    QString invalidCellReason(const QStandardItem* cell) const;
    // The first line the save writes whose value its column's editor
    // refuses, brought forward, and the reason; empty when there is none.
    QString refusedLine();
    // The same for the lines of the form's detail forms.
    QString detailLineRefusal() const;
    // Why the editor of the cell's column would not take its value (source:
    // the cell's index in the form's model); empty
    // when it would, the column has no such editor or the user edits
    // neither the grid nor the cell.
    QString editorRefusal(const QStandardItem* cell, const QModelIndex& source) const;
    // The cell's row as the grid shows it.
    int shownRow(const QStandardItem* cell) const;
    // A key field whose key, not empty, is still the one the record was
    // loaded with does not stop the save of the record's other changes: the
    // server holds that key already.
    bool keyMayPass(const DKForeignTextField* field) const;
    // The context modifier of the record comes from the "xftContext" field.
    void storeContext();
    bool foreignKeysValid();
    bool subFormsValid();
    bool gridValid();
    // The lines the save writes hold what their columns' editors take (a
    // value written by code or pasted never went through them); the form's
    // own rule, with its own words, judges them first.
    bool linesWithinTheirEditors();
    bool detailFormsValid(QWidget** focusWidget);
    void selectCell(const QStandardItem* cell);
    // Brings this form's page forward in its master's detail tabs.
    void showPageInMaster();

    NKComponentBase& _form;
};

#endif // NKFORMVALIDATOR_H
