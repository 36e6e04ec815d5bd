#ifndef NKFORMBUILDER_H
#define NKFORMBUILDER_H

#include "NKFormFrame.h"

#include <QList>
#include <QString>
#include <QStringList>

class NKComponentBase;
class QAbstractItemDelegate;

// Turns a form's designed widget tree into a working form once its metadata
// has arrived: finds the field widgets, frames the designed content with the
// header strip, function panel, detail forms and command bar that its kind
// calls for, binds every field widget to its column with the column's
// validator, default, null rule and length, builds the grid's cell editors
// from its delegate list, switches off the fields the user may only read and
// enables the function buttons by the user's rights.
class NKFormBuilder
{
public:
    explicit NKFormBuilder(NKComponentBase& form);

    void build();

    // The arguments of a delegate entry: the text after its first ":" split
    // on ",", each simplified.
    static QStringList delegateArguments(const QString& entry);

private:
    void findWidgets();
    void frameDetailForm();
    void frameForm();
    void setFrame(const NKFormFrame::Parts& parts);
    // The loaded detail forms of this form, activated, in the host's order.
    QList<NKComponentBase*> activatedDetailForms();
    void createFunctionPanel();
    void enableFunctionButtons();
    void applyReadOnlyFields();
    void createGridEditors();
    QAbstractItemDelegate* gridEditor(int column, const QString& entry);
    QAbstractItemDelegate* foreignFieldEditor(int column, const QString& entry);
    void bindFields();
    void connectCommandBar();

    NKComponentBase& _form;
};

#endif // NKFORMBUILDER_H
