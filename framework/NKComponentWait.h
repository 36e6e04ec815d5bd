#ifndef NKCOMPONENTWAIT_H
#define NKCOMPONENTWAIT_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <functional>

// A wait of the GUI thread for something the event loop brings: another
// form's initialisation, a server answer. While it waits it keeps delivering
// posted and pending events, so the user interface stays responsive and
// nested requests and waits go on; it sleeps between events instead of
// spinning the processor.
//
// Every wait has a way out: it ends as soon as the condition holds, and also
// when the server connection drops or is down, when the main window closes,
// when the program is ending, or when there is no main window (nothing could
// ever answer).
class DOLVAN_FRAMEWORK_EXPORT NKComponentWait
{
public:
    NKComponentWait() = delete;

    // True when done answered true, false when the wait was given up.
    static bool until(const std::function<bool()>& done);

    // Whether a wait is in progress on the GUI thread, at any depth: what
    // must not run inside one (a new login) waits until it is over.
    static bool isWaiting();

    // The program is ending (the system asked it to): the waits in progress
    // end and no wait starts any more, whatever window is shown.
    static void endAll();
    static bool hasEndedAll();
};

#endif // NKCOMPONENTWAIT_H
