#ifndef NKNOTEAMOUNTS_H
#define NKNOTEAMOUNTS_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "TKDouble.h"

#include <QString>

// The amounts a sales or order note or a purchase order works out from its
// lines and its discounts. Percents are given as percents (10 for 10 %).
class DOLVAN_FRAMEWORK_EXPORT NKNoteAmounts
{
public:
    NKNoteAmounts() = delete;

    // A line's discount typed as an amount, as the line keeps it.
    struct TypedDiscount
    {
        TKDouble discount;
        TKDouble net;
        TKDouble percent;
        // Whether the typed amount reached the line's gross amount and was
        // brought down to it.
        bool capped;
    };

    // The note's totals below its lines.
    struct Totals
    {
        // The lines' discounts as a percent of the gross total.
        TKDouble partialPercent;
        TKDouble net;
    };

    // A global discount percent as a share of the amount it applies to,
    // kept between none and all of it.
    struct GlobalShare
    {
        TKDouble share;
        // The percent to show in place of the typed one; empty when the
        // typed percent stands.
        QString shownPercent;
    };

    // That percent of an amount.
    static TKDouble share(const TKDouble& percent, const TKDouble& amount);
    // The discount that percent gives on quantity × price.
    static TKDouble lineDiscount(const TKDouble& quantity, const TKDouble& price, const TKDouble& percent);
    // The discount typed on a line of that gross amount, with the line's net
    // amount before it: at most the gross amount, and its percent of it.
    static TypedDiscount typedDiscount(const TKDouble& gross, const TKDouble& discount, const TKDouble& net);
    static Totals totals(const TKDouble& gross, const TKDouble& globalDiscount, const TKDouble& partialDiscount);
    static GlobalShare globalShare(const TKDouble& percent);
};

#endif // NKNOTEAMOUNTS_H
