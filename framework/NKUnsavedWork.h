#ifndef NKUNSAVEDWORK_H
#define NKUNSAVEDWORK_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QList>
#include <QObject>
#include <QString>

class NKComponentBase;
class QWidget;

// What the user typed into a form since it last showed a record as it was
// prepared, loaded or saved: the form (with its line forms, sub-forms and
// grids) as it stood when the user first pressed a key or a mouse button in
// it is compared with the form as it stands now. Until the user acts in it,
// nothing a form fills in by itself counts as a change. Whatever discards
// the work (closing the form by its cancel button, Esc or the window's
// close button) asks first.
class DOLVAN_FRAMEWORK_EXPORT NKUnsavedWork : public QObject
{
    Q_OBJECT

public:
    // Starts watching the user's keys and clicks, once for the application.
    static void watchUserInput();
    // Whether the user changed anything in the form since it was last reset.
    static bool hasChanges(NKComponentBase& form);
    // True when the form holds no changes or the user agrees to discard
    // them; then they count as gone.
    static bool confirmDiscard(NKComponentBase& form);
    // True when none of the forms holds changes or the user, told which
    // hold them, agrees to discard them all (leaving the program); then
    // they count as gone. A form inside another counts with that one.
    static bool confirmLeaving(const QList<NKComponentBase*>& forms);
    // The form shows a record anew (prepared, loaded or saved): nothing
    // typed in it is pending.
    static void reset(NKComponentBase& form);
    // Closes the form's window without asking: its work goes on elsewhere
    // (the form moves from the desk to a window of its own).
    static bool closeKeepingWork(NKComponentBase& form, QWidget& window);

    // The user acts in the form: its state from before is kept.
    static void touch(NKComponentBase& form);

private:
    explicit NKUnsavedWork(NKComponentBase& form);
    // The form's record of the user's work; null when none exists and
    // create is false.
    static NKUnsavedWork* of(NKComponentBase& form, bool create);
    // A line form or sub-form: its work counts with the form around it.
    static bool insideAnotherForm(const QWidget& form);
    // What the user could have changed, as text: every input widget's value
    // and every cell of the form's and its line forms' records.
    QString state() const;

    NKComponentBase& _form;
    QString _before;
    bool _touched = false;
    bool _keeping = false;
};

#endif // NKUNSAVEDWORK_H
