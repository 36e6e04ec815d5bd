#ifndef NKDECIMALDIGITS_H
#define NKDECIMALDIGITS_H

#include "DolvanClientBaseObjectsGlobal.h"

class NKComponentBase;

// The number of decimals of quantities, costs and amounts: the second
// element of the accounting configuration's "DecimalDigits" answer.
class DOLVAN_FRAMEWORK_EXPORT NKDecimalDigits
{
public:
    NKDecimalDigits() = delete;

    // Used when the accounting configuration is not loaded or gives a short
    // or unreadable answer.
    static constexpr int Default = 2;

    // Asks the accounting configuration on behalf of asker.
    static int of(NKComponentBase& asker);
};

#endif // NKDECIMALDIGITS_H
