#include "NKComponentWait.h"

#include "NKComponentProcessAction.h"
#include "NKFrameworkLog.h"
#include "NKMainWindowBase.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

namespace {

// The longest the loop sleeps before it looks at the condition again, for
// conditions that change without an event of their own.
constexpr int heartbeatMilliseconds = 50;

// How many waits are open now, one inside the other.
int openWaits = 0;
bool endedAll = false;

} // namespace

bool NKComponentWait::isWaiting()
{
    return openWaits > 0;
}

void NKComponentWait::endAll()
{
    endedAll = true;
    if (NKMainWindowBase* host = NKMainWindowBase::mainWindowInstance())
        host->interruptWaits();
}

bool NKComponentWait::hasEndedAll()
{
    return endedAll;
}

bool NKComponentWait::until(const std::function<bool()>& done)
{
    // A reply paused while the interface breathes would stay paused under
    // this wait, and an answer it waits for would come behind it.
    NKComponentProcessAction::finishPausedReplies();
    if (done())
        return true;

    QPointer<NKMainWindowBase> host = NKMainWindowBase::mainWindowInstance();
    if (!host || !host->waitsAllowed() || endedAll) {
        qCWarning(lcFramework) << "Wait not started: no server connection or the window closes";
        return false;
    }
    const quint64 interruptions = host->waitInterruptions();
    ++openWaits;
    const auto closeWait = qScopeGuard([] { --openWaits; });

    QTimer heartbeat;
    heartbeat.start(heartbeatMilliseconds);
    for (;;) {
        if (!host || host->waitInterruptions() != interruptions || !host->waitsAllowed() || endedAll
            || QCoreApplication::closingDown()) {
            qCWarning(lcFramework) << "Wait given up: the connection dropped or the window closed";
            return false;
        }
        // An answer delivered by a posted event ends the wait without the
        // loop sleeping until the next event; what is already pending with
        // it (the rest of its reply) is still handled first, as when the
        // answer comes in the loop's own turn.
        QCoreApplication::sendPostedEvents();
        if (done()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (done())
            return true;
    }
}
