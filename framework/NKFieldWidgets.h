#ifndef NKFIELDWIDGETS_H
#define NKFIELDWIDGETS_H

#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "DKTimeField.h"

#include <QList>
#include <QSet>
#include <QString>

// The field widgets of a form's designed widget tree, as its construction
// finds them and its checks walk them. Forms and sub-forms keep them in
// members of the same names; these work on either.
class NKFieldWidgets
{
public:
    NKFieldWidgets() = delete;

    // Finds the grid, the primary key and every field widget among the
    // form's descendants, each list in the order of the object tree.
    template <class Form>
    static void find(Form& form)
    {
        form._detailView = form.template findChild<DKDetailView*>();
        form._primaryKey = form.template findChild<DKPrimaryKey*>();
        form._booleanFields = form.template findChildren<DKBooleanField*>();
        form._dateFields = form.template findChildren<DKDateField*>();
        form._foreignComboFields = form.template findChildren<DKForeignComboField*>();
        form._foreignTextFields = form.template findChildren<DKForeignTextField*>();
        form._integerFields = form.template findChildren<DKIntegerField*>();
        form._regularFields = form.template findChildren<DKRegularField*>();
        form._textFields = form.template findChildren<DKTextField*>();
        form._timeFields = form.template findChildren<DKTimeField*>();
    }

    // The field names of the host's list of fields a user may only read:
    // names joined by ",", compared exactly.
    static QSet<QString> readOnlyNames(const QString& list)
    {
        QSet<QString> names;
        for (const QString& name : list.split(QLatin1Char(','))) {
            if (!name.isEmpty())
                names.insert(name);
        }
        return names;
    }

    // How fields of dates and times that the user may only read are kept.
    enum class DatesAndTimes { Disabled, ReadOnly };

    // Switches off the fields the host's list names: booleans, combos and
    // key fields are disabled; regular, integer and text fields become
    // read-only (still selectable), dates and times as asked. The names.
    template <class Form>
    static QSet<QString> switchOffReadOnly(Form& form, const QString& list,
                                           DatesAndTimes datesAndTimes)
    {
        const QSet<QString> names = readOnlyNames(list);
        if (names.isEmpty())
            return names;
        disableNamed(form._booleanFields, names);
        disableNamed(form._foreignComboFields, names);
        disableNamed(form._foreignTextFields, names);
        if (datesAndTimes == DatesAndTimes::Disabled) {
            disableNamed(form._dateFields, names);
            disableNamed(form._timeFields, names);
        } else {
            makeReadOnlyNamed(form._dateFields, names);
            makeReadOnlyNamed(form._timeFields, names);
        }
        makeReadOnlyNamed(form._regularFields, names);
        makeReadOnlyNamed(form._integerFields, names);
        makeReadOnlyNamed(form._textFields, names);
        return names;
    }

    // Disables the widgets whose field is one of names.
    template <class Field>
    static void disableNamed(const QList<Field*>& fields, const QSet<QString>& names)
    {
        for (Field* field : fields) {
            if (names.contains(field->fieldName()))
                field->setEnabled(false);
        }
    }

    // Makes read-only (still selectable) the widgets whose field is one of names.
    template <class Field>
    static void makeReadOnlyNamed(const QList<Field*>& fields, const QSet<QString>& names)
    {
        for (Field* field : fields) {
            if (names.contains(field->fieldName()))
                field->setReadOnly(true);
        }
    }

    // The first field whose status() is false, null when all are valid.
    template <class Field>
    static Field* firstInvalid(const QList<Field*>& fields)
    {
        for (Field* field : fields) {
            if (!field->status())
                return field;
        }
        return nullptr;
    }

    // The first field whose status() is false gets the focus; false then.
    template <class Field>
    static bool allValid(const QList<Field*>& fields)
    {
        Field* invalid = firstInvalid(fields);
        if (invalid)
            invalid->setFocus(Qt::OtherFocusReason);
        return !invalid;
    }
};

#endif // NKFIELDWIDGETS_H
