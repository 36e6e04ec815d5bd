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
// or when there is no main window (nothing could ever answer).
class DOLVAN_FRAMEWORK_EXPORT NKComponentWait
{
public:
    NKComponentWait() = delete;

    // True when done answered true, false when the wait was given up.
    static bool until(const std::function<bool()>& done);
};

#endif // NKCOMPONENTWAIT_H
