#ifndef NKACCOUNTINGDECIMALS_H
#define NKACCOUNTINGDECIMALS_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QVariant>

class NKComponentBase;

// The decimals of accounting amounts, rates and rounding: element 1 of the
// accounting configuration's answer to "DecimalDigits". Two when the
// configuration is not loaded or its answer is short or unreadable.
class DOLVAN_FRAMEWORK_EXPORT NKAccountingDecimals
{
public:
    static constexpr int fallback = 2;

    // The decimals the answer gives.
    static int fromAnswer(const QVariant& decimalDigits);
    // The decimals the configuration gives asker; the fallback, without a
    // word in the log, when the configuration is not loaded.
    static int of(NKComponentBase& asker);
    // The name of the configuration form and the request it answers.
    static QString configForm();
    static QString request();
};

#endif // NKACCOUNTINGDECIMALS_H
