#include "NKFormBody.h"

#include <QEvent>

NKFormBody::NKFormBody(QWidget& form)
    : QScrollArea(&form)
{
    setObjectName(QStringLiteral("scaFormBody"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(new QWidget);
    widget()->setObjectName(QStringLiteral("wdgFormBody"));
    widget()->installEventFilter(this);
}

// What it holds asks for another size (a detail tab added, a panel shown):
// so does the body, for the form's window to follow.
bool NKFormBody::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

QSize NKFormBody::sizeHint() const
{
    const int frame = 2 * frameWidth();
    QSize hint(frame, frame);
    if (const QWidget* held = widget())
        hint += held->sizeHint().expandedTo(held->minimumSizeHint());
    return hint;
}
