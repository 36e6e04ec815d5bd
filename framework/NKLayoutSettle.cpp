#include "NKLayoutSettle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>

namespace {

// More than the widgets between the deepest field and its window: each
// round lays out one more parent.
constexpr int MostRounds = 64;

} // namespace

NKLayoutSettle::NKLayoutSettle(QObject* application)
    : QObject(application)
{
}

void NKLayoutSettle::beforeNextPaint()
{
    if (NKLayoutSettle* settle = instance())
        settle->ask();
}

NKLayoutSettle* NKLayoutSettle::instance()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return nullptr;
    static QPointer<NKLayoutSettle> settle;
    if (!settle)
        settle = new NKLayoutSettle(application);
    return settle;
}

int NKLayoutSettle::eventType()
{
    static const int type = QEvent::registerEventType();
    return type;
}

// Posted at the normal priority, it comes before the window's paint, which
// Qt posts at a low one.
void NKLayoutSettle::ask()
{
    if (_asked)
        return;
    _asked = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(eventType())), Qt::NormalEventPriority);
}

bool NKLayoutSettle::event(QEvent* event)
{
    if (event->type() != eventType())
        return QObject::event(event);
    settle();
    return true;
}

// Each layout done asks its parent's in turn: rounds go on while any was
// done.
void NKLayoutSettle::settle()
{
    _asked = false;
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(this);
    for (int round = 0; round < MostRounds; ++round) {
        _laidOut = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (_laidOut == 0)
            break;
    }
    application->removeEventFilter(this);
}

bool NKLayoutSettle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        ++_laidOut;
    return QObject::eventFilter(watched, event);
}
