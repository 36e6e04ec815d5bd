#include "NKFormWindow.h"

#include "NKFormBody.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>

NKFormWindow::NKFormWindow(QWidget& form)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The scroll area watches the form's events (eventFilter).
    setWidget(&form);
    NKFormBody::setSqueezed(form, true);
}

NKFormWindow* NKFormWindow::deskContent(QWidget& form)
{
    return new NKFormWindow(form);
}

QString NKFormWindow::deskStyleSheet()
{
    return QStringLiteral("* { font: 7pt \"Luxi Sans\" }");
}

void NKFormWindow::styleForDesk(QMdiSubWindow& window)
{
    window.setStyleSheet(deskStyleSheet());
    // A form styled earlier as a window of its own keeps the rules it was
    // styled by (its captions in the application's font, its fields in
    // the window's) until it is styled again under the window's sheet.
    if (QWidget* content = window.widget())
        content->setStyleSheet(content->styleSheet());
}

void NKFormWindow::fitToDesk(QMdiSubWindow& window, const QSize& desk)
{
    // A body that scrolls of its own asks again for what it holds now; later
    // it asks whenever what it holds changes (NKFormBody::eventFilter).
    if (QWidget* form = formIn(&window)) {
        for (NKFormBody* body : form->findChildren<NKFormBody*>())
            body->updateGeometry();
    }
    const QSize fitted = fittedSize(window, desk);
    if (!fitted.isValid())
        return;
    window.resize(fitted);
    placeWithin(window, desk);
    if (QMdiArea* area = window.mdiArea())
        area->installEventFilter(window.widget());
}

QSize NKFormWindow::roomOf(const QMdiArea& area)
{
    return area.contentsRect().size();
}

void NKFormWindow::placeWithin(QMdiSubWindow& window, const QSize& desk)
{
    const QPoint corner(qBound(0, window.x(), qMax(0, desk.width() - window.width())),
                        qBound(0, window.y(), qMax(0, desk.height() - window.height())));
    window.move(corner);
}

QSize NKFormWindow::fittedSize(QMdiSubWindow& window, const QSize& desk)
{
    auto* content = qobject_cast<NKFormWindow*>(window.widget());
    QWidget* form = content ? content->widget() : nullptr;
    if (!form)
        return QSize();
    if (QLayout* layout = form->layout())
        layout->activate();
    // What the window adds around its content: its title and borders.
    const QSize decoration = (window.sizeHint() - content->sizeHint()).expandedTo(QSize(0, 0));
    const QSize wanted =
        form->sizeHint().expandedTo(form->minimumSizeHint()).expandedTo(form->minimumSize()) + decoration;
    QSize fitted = wanted.boundedTo(desk);
    // A side that scrolls takes a scroll bar's room from the other.
    const int bar = content->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, content);
    if (fitted.height() < wanted.height())
        fitted.setWidth(qMin(desk.width(), fitted.width() + bar));
    if (fitted.width() < wanted.width())
        fitted.setHeight(qMin(desk.height(), fitted.height() + bar));
    return fitted;
}

// The form's content arrived or changed after its window opened (its
// fields built once its columns are known, a detail tab added): the
// window grows to show it, within the desk, never shrinking below the size
// the user gave it.
bool NKFormWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = QScrollArea::eventFilter(watched, event);
    if (watched == widget() && event->type() == QEvent::LayoutRequest && !_growQueued) {
        // The requests of one pass of the event loop are answered once.
        _growQueued = true;
        QMetaObject::invokeMethod(this, &NKFormWindow::growWithForm, Qt::QueuedConnection);
    }
    else if (qobject_cast<QMdiArea*>(watched) && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &NKFormWindow::keepWithinDesk, Qt::QueuedConnection);
    return handled;
}

void NKFormWindow::growWithForm()
{
    _growQueued = false;
    auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = window ? window->mdiArea() : nullptr;
    if (!area || window->isMaximized() || window->isMinimized())
        return;
    const QSize desk = roomOf(*area);
    const QSize fitted = fittedSize(*window, desk);
    if (!fitted.isValid() || (fitted.width() <= window->width() && fitted.height() <= window->height()))
        return;
    window->resize(fitted.expandedTo(window->size()).boundedTo(desk));
    placeWithin(*window, desk);
}

void NKFormWindow::keepWithinDesk()
{
    auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = window ? window->mdiArea() : nullptr;
    if (!area || window->isMaximized() || window->isMinimized())
        return;
    const QSize desk = roomOf(*area);
    if (window->width() > desk.width() || window->height() > desk.height())
        window->resize(window->size().boundedTo(desk));
    placeWithin(*window, desk);
}

QWidget* NKFormWindow::formIn(const QMdiSubWindow* window)
{
    QWidget* content = window ? window->widget() : nullptr;
    if (auto* scrolled = qobject_cast<NKFormWindow*>(content))
        return scrolled->widget();
    return content;
}

QWidget& NKFormWindow::of(QWidget& form)
{
    if (form.isWindow())
        return form;
    // A window that holds the form itself is the form's.
    QWidget* parent = form.parentWidget();
    if (parent->isWindow())
        return *parent;
    for (QWidget* widget = parent; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(widget))
            return *window;
    }
    return form;
}

bool NKFormWindow::close(QWidget& form)
{
    return of(form).close();
}

// The desk window closes its content: the form decides. A form that agrees
// leaves the scroll area (its close takes it out of the window), which goes
// with the window; the form lives on to be shown again.
void NKFormWindow::closeEvent(QCloseEvent* event)
{
    QPointer<QWidget> form = widget();
    if (form && form->parentWidget() == viewport() && !form->close()) {
        event->ignore();
        return;
    }
    if (form)
        NKFormBody::setSqueezed(*form, false);
    event->accept();
}
