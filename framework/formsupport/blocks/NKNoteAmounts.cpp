/*
 * Plain arithmetic on the values passed in, with no state between calls and no rounding step of
 * its own.
 */
#include "NKNoteAmounts.h"

namespace {

const TKDouble zero(0.0);
const TKDouble one(1.0);
const TKDouble hundred(100.0);

} // namespace

TKDouble NKNoteAmounts::share(const TKDouble& percent, const TKDouble& amount)
{
    return percent / hundred * amount;
}

TKDouble NKNoteAmounts::lineDiscount(const TKDouble& quantity, const TKDouble& price, const TKDouble& percent)
{
    return quantity * price * (percent / hundred);
}

NKNoteAmounts::TypedDiscount NKNoteAmounts::typedDiscount(const TKDouble& gross, const TKDouble& discount,
                                                          const TKDouble& net)
{
    TypedDiscount kept{discount, net, zero, false};
    if (gross != zero)
        kept.percent = hundred * (discount / gross);
    // A discount equal to the gross counts as capped too. What exceeds the gross goes back to the
    // net: gross 80, discount 100 and net -20 give discount 80 and net 0.
    if (discount >= gross) {
        kept.capped = true;
        kept.discount = gross;
        kept.net = net + discount - gross;
        kept.percent = hundred;
    }
    return kept;
}

NKNoteAmounts::Totals NKNoteAmounts::totals(const TKDouble& gross, const TKDouble& globalDiscount,
                                            const TKDouble& partialDiscount)
{
    // No gross means no division. Gross 200, global 10 and partial 20 give 10 percent and net 170.
    const TKDouble partialPercent = gross == zero ? zero : hundred * partialDiscount / gross;
    return {partialPercent, gross - globalDiscount - partialDiscount};
}

NKNoteAmounts::GlobalShare NKNoteAmounts::globalShare(const TKDouble& percent)
{
    const TKDouble share = percent / hundred;
    // Exactly 100 stands as typed, with share 1 and no shown text; 120 gives share 1 and shows
    // 100, -5 gives share 0 and shows 0.
    if (share > one)
        return {one, QStringLiteral("100")};
    if (share < zero)
        return {zero, QStringLiteral("0")};
    return {share, QString()};
}
