#ifndef NKSALESLINETAXES_H
#define NKSALESLINETAXES_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "TKDouble.h"

#include <QString>

// The taxes of one line of a sale (a sales note, an order note, a discount
// or return of a sale) by the rules of the company's country. Percents are
// given as percents (13 for 13 %).
//
// Country "1": the line's taxable base is its net amount less its exempt
// part; the VAT, the transactions tax (IT) and the "87" amount (what of the
// base is no VAT) are taken on the base less the line's ICE, and the line's
// discount is split into its VAT and its "87" part the same way.
// Country "176": the VAT is the tax the non-exempt net contains; nothing
// else is charged. Any other country charges no tax.
class DOLVAN_FRAMEWORK_EXPORT NKSalesLineTaxes
{
public:
    NKSalesLineTaxes() = delete;

    struct Line
    {
        TKDouble net;
        TKDouble exemptPercent;
        TKDouble vatPercent;
        TKDouble ice;
        TKDouble discount;
        TKDouble itPercent;
    };

    struct Taxes
    {
        TKDouble vat;
        TKDouble amount87;
        TKDouble it;
        TKDouble discountVat;
        TKDouble discount87;
        TKDouble exemptAmount;
    };

    static Taxes of(const QString& country, const Line& line);
};

#endif // NKSALESLINETAXES_H
