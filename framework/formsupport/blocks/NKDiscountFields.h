#ifndef NKDISCOUNTFIELDS_H
#define NKDISCOUNTFIELDS_H

#include "DolvanClientBaseObjectsGlobal.h"

class DKLineField;
class QLineEdit;

// The amounts below the lines in the head of an order note or a purchase
// order: the gross total of the lines, the lines' discount as an amount and
// as a percent of the gross total, a global discount typed as a percent of
// the gross total with its amount, and the net total. Every figure is
// written with the document's decimals.
class DOLVAN_FRAMEWORK_EXPORT NKDiscountFields
{
public:
    struct Fields
    {
        QLineEdit* gross;
        DKLineField* partialPercent;
        QLineEdit* partialAmount;
        DKLineField* globalPercent;
        QLineEdit* globalAmount;
        DKLineField* net;
    };

    NKDiscountFields(const Fields& fields, int decimals);

    // Both discount amounts from their percents of the gross total.
    void amountsFromPercents() const;
    // The global percent kept between 0 and 100, the field showing the one
    // kept, and its amount of the gross total.
    void takeGlobalPercent() const;
    // The lines' discount as a percent of the gross total, and the net
    // total: a negative one marks the net total and the global percent
    // invalid, and the global amount's background.
    void showTotals() const;

private:
    Fields _fields;
    int _decimals;
};

#endif // NKDISCOUNTFIELDS_H
