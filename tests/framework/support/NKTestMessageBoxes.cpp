/*
 * A timer looks every 5 ms for an active modal message box, records what it shows and then clicks
 * a button on it, which works because a modal box's own event loop keeps timers running.
 */
#include "NKTestMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>

NKTestMessageBoxes::NKTestMessageBoxes()
{
    connect(&_poll, &QTimer::timeout, this, &NKTestMessageBoxes::answerOpenBox);
    _poll.start(5);
}

void NKTestMessageBoxes::answerOpenBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    _shown.append({box->windowTitle(), box->text(), box->standardButtons(), box->icon(),
                   box->styleSheet()});
    QAbstractButton* button = nullptr;
    if (_answers.isEmpty())
        ++_unexpected;
    else
        button = box->button(_answers.takeFirst());
    // A queued answer for which the box has no button ends here too: it is used up, but not
    // counted as unexpected.
    if (!button)
        button = box->escapeButton();
    if (button)
        button->click();
    else
        box->reject();
}
