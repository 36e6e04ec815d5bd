#ifndef NKFORMVALIDATOR_H
#define NKFORMVALIDATOR_H

#include <QList>

class NKComponentBase;
class QStandardItem;
class QWidget;

// Checks a form's input before it is saved: its field widgets, the cells of
// its detail grid, its detail forms and last the form's own rule. The first
// failure ends the check and brings the culprit forward: the field gets the
// focus, a grid cell becomes the grid's current cell on its page of the
// master form.
class NKFormValidator
{
public:
    explicit NKFormValidator(NKComponentBase& form);

    bool validate(QWidget** focusWidget);

private:
    bool refuse(QWidget* field);
    // The context modifier of the record comes from the "xftContext" field.
    void storeContext();
    bool foreignKeysValid();
    bool subFormsValid();
    bool gridValid();
    bool detailFormsValid(QWidget** focusWidget);
    void selectCell(const QStandardItem* cell);
    // Brings this form's page forward in its master's detail tabs.
    void showPageInMaster();

    NKComponentBase& _form;
};

#endif // NKFORMVALIDATOR_H
