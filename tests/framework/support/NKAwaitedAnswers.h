#ifndef NKAWAITEDANSWERS_H
#define NKAWAITEDANSWERS_H

#include <QString>
#include <QStringList>

class QWidget;

// What a widget of the test host still waits for before it shows what the
// user would see: a form in it or around it (any form, for the host's
// window) with a query the host has not yet handed its answer (in the
// client's own host: a form loading), or the lines of its record on their
// way; the records of a form whose list a field offers; a key of a field
// or of a grid's cell still looked up.
class NKAwaitedAnswers
{
public:
    NKAwaitedAnswers() = delete;

    // One line for each thing awaited; empty once the widget settled.
    static QStringList of(QWidget* widget);
    // Waits, the event loop running, until nothing in the widget is
    // awaited; false, with a warning that names what was still awaited and
    // what for, when it did not settle within ten seconds.
    static bool waitFor(QWidget* widget, const QString& purpose);
};

#endif // NKAWAITEDANSWERS_H
