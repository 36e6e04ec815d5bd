#ifndef NKMATH_H
#define NKMATH_H

#include "DolvanToolsGlobal.h"

#include <QtGlobal>

// The settings of the decimal type (TKDouble) and a small integer power.
// The number library keeps both precisions per thread; the client computes
// on the GUI thread, where the main window sets them once at start-up.
class DOLVAN_TOOLS_EXPORT NKMath
{
public:
    // Sets the working precision to 150 bits and the output precision to
    // 30 digits.
    NKMath();

    // Mantissa bits of every later result (53 at least).
    static void setGlobalPrecision(int bits);
    static int globalPrecision();
    // Significant digits with which values are written as text (1 at least).
    static void setOutputPrecision(int digits);
    static int outputPrecision();

    // base to the power exp in unsigned 64-bit arithmetic that wraps on
    // overflow; exp 0 gives 1.
    static quint64 uexp(quint64 base, quint64 exp);
};

#endif // NKMATH_H
