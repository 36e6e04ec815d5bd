#ifndef NKCLIENTSTARTUP_H
#define NKCLIENTSTARTUP_H

#include "DolvanClientBaseObjectsGlobal.h"

// What every host of the forms sets up before the first form shows or
// computes: the client's main window and each test host call prepareHost,
// so that the forms count money and paint the same way under both.
class DOLVAN_FRAMEWORK_EXPORT NKClientStartup
{
public:
    // Mantissa bits of the decimal numbers and the significant digits with
    // which they are written as text.
    static constexpr int workingPrecisionBits = 150;
    static constexpr int outputDigits = 40;

    NKClientStartup() = delete;

    // The calling thread (the GUI thread, where the forms compute) set to
    // the client's precisions, and the application to paint with the
    // client's style.
    static void prepareHost();

    // Sets the number library of the calling thread to the client's
    // precisions.
    static void prepareThread();
};

#endif // NKCLIENTSTARTUP_H
