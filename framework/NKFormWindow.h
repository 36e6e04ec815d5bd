#ifndef NKFORMWINDOW_H
#define NKFORMWINDOW_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QScrollArea>

class QMdiArea;
class QMdiSubWindow;
class QSize;

// The window a form is shown in, and what closing the form closes.
//
// On the desk a form lies in a window of its own (a sub-window of the
// desk's area) through a scroll area: the window opens at the size the form
// asks, but never larger than the desk, and grows with the form when its
// content arrives later; what does not fit scrolls (a record form's body,
// above its command bar, which stays in view). Closing that window asks
// the form first, as closing the form does.
//
//     QMdiSubWindow* window = area.addSubWindow(NKFormWindow::deskContent(*form));
//     NKFormWindow::styleForDesk(*window);
//     NKFormWindow::fitToDesk(*window, NKFormWindow::roomOf(area));
//
// Elsewhere a form is a window itself (a dialog) or the content of a window
// of its own, which closing it closes; inside another form it closes alone,
// never a window it only lies in.
class DOLVAN_FRAMEWORK_EXPORT NKFormWindow : public QScrollArea
{
    Q_OBJECT

public:
    // The content of a desk window for the form: a scroll area holding it,
    // which closes only when the form agrees to close.
    static NKFormWindow* deskContent(QWidget& form);
    // Gives the desk window the desk's look: every text in it in the
    // desk's font, the form it holds styled again under it.
    static void styleForDesk(QMdiSubWindow& window);
    // The style sheet of that look.
    static QString deskStyleSheet();
    // Resizes and moves the desk window that holds a form's content so that
    // it lies within a desk of that size, no larger than its form asks.
    static void fitToDesk(QMdiSubWindow& window, const QSize& desk);
    // The room a desk gives its windows: its whole inside, so that a window
    // within it never makes the desk scroll.
    static QSize roomOf(const QMdiArea& area);
    // The form a desk window holds, through its scroll area or as its
    // content; null for no window.
    static QWidget* formIn(const QMdiSubWindow* window);
    // The form's own window: the form when it is a window, the window that
    // holds it itself, the desk window it lies in, else the form alone.
    static QWidget& of(QWidget& form);
    // Closes the form's own window; false when the form refused to close.
    static bool close(QWidget& form);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit NKFormWindow(QWidget& form);
    // The size of the desk window that shows its whole form within a desk
    // of that size; invalid for a window without a form of its own.
    static QSize fittedSize(QMdiSubWindow& window, const QSize& desk);
    // Moves the window so that it lies within the desk, as far as it can.
    static void placeWithin(QMdiSubWindow& window, const QSize& desk);
    void growWithForm();
    // The desk shrank (a panel beside it shown): the window shrinks with it,
    // its form scrolling, so that nothing of it is cut off.
    void keepWithinDesk();

    bool _growQueued = false;
};

#endif // NKFORMWINDOW_H
