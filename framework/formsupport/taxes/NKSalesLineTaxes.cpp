/*
 * Works out the taxes of a sales line from its amounts and percents alone, with one calculation
 * for each of two country codes and zeros for any other. Nothing is rounded here.
 */
#include "NKSalesLineTaxes.h"

namespace {

const TKDouble zero(0.0);
const TKDouble one(1.0);
const TKDouble hundred(100.0);
const TKDouble tenThousand(10000.0);

NKSalesLineTaxes::Taxes noTaxes()
{
    return {zero, zero, zero, zero, zero, zero};
}

// Net 1000, 10 percent exempt, ICE 100, VAT 13 and IT 3: the base is 900 and the charged part 800,
// so VAT is 104, IT 24 and amount87 696. VAT and amount87 together make up the charged part.
NKSalesLineTaxes::Taxes bolivianTaxes(const NKSalesLineTaxes::Line& line)
{
    const TKDouble taxed = hundred - line.exemptPercent;
    const TKDouble base = (line.net * taxed) / hundred;
    const TKDouble charged = base - line.ice;
    NKSalesLineTaxes::Taxes taxes;
    taxes.vat = (charged * line.vatPercent) / hundred;
    taxes.it = (charged * line.itPercent) / hundred;
    taxes.amount87 = (charged * (hundred - line.vatPercent)) / hundred;
    // Two percents are multiplied here, hence the division by 10000.
    taxes.discountVat = ((line.discount * line.vatPercent) * taxed) / tenThousand;
    taxes.discount87 = ((line.discount * (hundred - line.vatPercent)) * taxed) / tenThousand;
    taxes.exemptAmount = (line.net * line.exemptPercent) / hundred;
    return taxes;
}

// A net of 110 at 10 percent without exemption contains 110 * 0.1 / 1.1 = 10.
NKSalesLineTaxes::Taxes containedTaxes(const NKSalesLineTaxes::Line& line)
{
    NKSalesLineTaxes::Taxes taxes = noTaxes();
    const TKDouble divisor = one + line.vatPercent / hundred;
    // A rate of -100 % contains no tax to take out.
    if (divisor != zero)
        taxes.vat = ((line.net * (one - line.exemptPercent / hundred)) * (line.vatPercent / hundred)) / divisor;
    return taxes;
}

} // namespace

NKSalesLineTaxes::Taxes NKSalesLineTaxes::of(const QString& country, const Line& line)
{
    if (country == QLatin1String("1"))
        return bolivianTaxes(line);
    if (country == QLatin1String("176"))
        return containedTaxes(line);
    return noTaxes();
}
