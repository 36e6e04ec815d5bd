/*
 * Turns the accounting configuration's answer into a usable number of decimals, falling back to
 * two whenever the answer cannot be used.
 */
#include "NKAccountingDecimals.h"

#include "NKComponentBase.h"
#include "NKMainWindowBase.h"

#include <QVariantList>

namespace {

constexpr int mostDecimals = 10;

} // namespace

int NKAccountingDecimals::fromAnswer(const QVariant& decimalDigits)
{
    const QVariantList digits = decimalDigits.toList();
    if (digits.size() < 2)
        return fallback;
    bool readable = false;
    const int decimals = digits.at(1).toInt(&readable);
    // Only 0 to 10 passes: a second element of "3" gives 3, while "12", "-1" or "x" gives the
    // fallback of 2.
    return readable && decimals >= 0 && decimals <= mostDecimals ? decimals : fallback;
}

QString NKAccountingDecimals::configForm()
{
    return QStringLiteral("FormAccountingConfig");
}

QString NKAccountingDecimals::request()
{
    return QStringLiteral("DecimalDigits");
}

int NKAccountingDecimals::of(NKComponentBase& asker)
{
    NKMainWindowBase* host = asker.mainWindow();
    if (!host || !host->findComponent(configForm()))
        return fallback;
    return fromAnswer(asker.processRequest(configForm(), request(), QVariant()));
}
