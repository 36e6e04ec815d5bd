#ifndef NKCLIENTSTARTUP_H
#define NKCLIENTSTARTUP_H

#include "DolvanClientBaseObjectsGlobal.h"

// What every host of the forms sets before the first form computes: the
// client's main window and each test host call it, so that the forms count
// money the same way under both.
class DOLVAN_FRAMEWORK_EXPORT NKClientStartup
{
public:
    // Mantissa bits of the decimal numbers and the significant digits with
    // which they are written as text.
    static constexpr int workingPrecisionBits = 150;
    static constexpr int outputDigits = 40;

    NKClientStartup() = delete;

    // Sets the number library of the calling thread (the GUI thread, where
    // the forms compute) to the client's precisions.
    static void prepareThread();
};

#endif // NKCLIENTSTARTUP_H
