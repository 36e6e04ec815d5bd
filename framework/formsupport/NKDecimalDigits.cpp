/*
 * Reads the number of decimals from the second item of the configuration's answer; a missing,
 * unreadable or negative one gives Default.
 */
#include "NKDecimalDigits.h"

#include "NKComponentBase.h"

#include <QVariantList>

int NKDecimalDigits::of(NKComponentBase& asker)
{
    const QVariantList digits =
        asker.processRequest(QStringLiteral("FormAccountingConfig"), QStringLiteral("DecimalDigits"),
                             QVariant())
            .toList();
    bool read = false;
    const int decimals = digits.value(1).toInt(&read);
    return read && decimals >= 0 ? decimals : Default;
}
