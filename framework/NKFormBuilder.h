#ifndef NKFORMBUILDER_H
#define NKFORMBUILDER_H

#include <QList>
#include <QString>
#include <QStringList>

class NKComponentBase;
class QAbstractItemDelegate;
class QBoxLayout;
class QValidator;
class QWidget;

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
    // The description of one column, as the set model's header gives it.
    struct Column
    {
        int index = -1;
        QString type;
        QString modifier;
        QString defaultText;
        QString nullText;
        QString regExp;
        QString format;
        bool nullAllowed() const { return nullText != QLatin1String("FALSE"); }
    };

    void findWidgets();
    void frameDetailForm();
    void frameForm();
    // The designed content: the widget of item 0 of the form's layout, which
    // is deleted. Null when the design has no such widget.
    QWidget* takeDesignedContent();
    void createContainers();
    // The loaded detail forms of this form, activated, in the host's order.
    QList<NKComponentBase*> activatedDetailForms();
    void createFunctionPanel();
    void enableFunctionButtons();
    void applyReadOnlyFields();
    void createGridProxy();
    void createGridEditors();
    QAbstractItemDelegate* gridEditor(int column, const QString& entry);
    QAbstractItemDelegate* foreignFieldEditor(int column, const QString& entry);
    void bindFields();
    void connectCommandBar();

    // The column a field widget edits; index -1 when its field is unknown.
    Column column(const QString& fieldName) const;
    Column columnAt(int index) const;
    void map(QWidget* widget, int column);
    QValidator* validator(QWidget* owner, const Column& column) const;

    NKComponentBase& _form;
};

#endif // NKFORMBUILDER_H
