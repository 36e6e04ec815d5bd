#include "NKFormBody.h"

#include "NKFormWindow.h"

#include <QEvent>

NKFormBody::NKFormBody(QWidget& form)
    : QScrollArea(&form)
    , _designed(form.size())
{
    setObjectName(QStringLiteral("scaFormBody"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(new QWidget);
    widget()->setObjectName(QStringLiteral("wdgFormBody"));
    widget()->installEventFilter(this);
    // A form built while it lies in a desk window already.
    for (QWidget* outer = form.parentWidget(); outer && !_squeezed; outer = outer->parentWidget())
        _squeezed = qobject_cast<NKFormWindow*>(outer) != nullptr;
}

void NKFormBody::setSqueezed(QWidget& form, bool squeezed)
{
    for (NKFormBody* body : form.findChildren<NKFormBody*>()) {
        body->_squeezed = squeezed;
        body->updateGeometry();
    }
}

// What it holds asks for another size (a detail tab added, a panel shown):
// so does the body, for the form's window to follow.
bool NKFormBody::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

QSize NKFormBody::minimumSizeHint() const
{
    if (_squeezed)
        return QScrollArea::minimumSizeHint();
    const int frame = 2 * frameWidth();
    QSize least(frame, frame);
    if (const QWidget* held = widget())
        least += held->minimumSizeHint().expandedTo(held->minimumSize());
    return least;
}

QSize NKFormBody::sizeHint() const
{
    const int frame = 2 * frameWidth();
    QSize hint(frame, frame);
    if (const QWidget* held = widget())
        hint += held->sizeHint().expandedTo(held->minimumSizeHint()).expandedTo(_designed);
    return hint;
}
