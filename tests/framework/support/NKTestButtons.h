#ifndef NKTESTBUTTONS_H
#define NKTESTBUTTONS_H

class NKComponentBase;
class QAbstractButton;

// A form's buttons pressed as a user presses them: with the mouse, and only
// when the user could (the button enabled and shown in the form). A button
// the user could not press fails the running test, so that a test never
// passes through a save or an annulment the user could not start.
class NKTestButtons
{
public:
    NKTestButtons() = delete;

    // Presses the accept button of the form's command bar; false when it
    // could not be pressed.
    static bool pressAccept(NKComponentBase* form);
    // Presses the add button ("Nuevo") of the form's function panel, which
    // prepares a new record; false when it could not be pressed.
    static bool pressAdd(NKComponentBase* form);
    // Presses the annul button of the form's function panel (it annuls the
    // record shown, or enables an annulled one again); false when it could
    // not be pressed.
    static bool pressAnnul(NKComponentBase* form);

private:
    static bool press(QAbstractButton* button, NKComponentBase* form, const char* what);
};

#endif // NKTESTBUTTONS_H
