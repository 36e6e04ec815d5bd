/*
 * Chooses the captions for tax documents by country code, passing them through translation.
 */
#include "NKTaxCaptions.h"

namespace {

const QString nitCountry = QStringLiteral("1");
const QString rucCountry = QStringLiteral("176");

} // namespace

// Lets a caller tell whether the two methods below have a caption for this country before
// replacing one on screen.
bool NKTaxCaptions::known(const QString& country)
{
    return country == nitCountry || country == rucCountry;
}

QString NKTaxCaptions::taxNumber(const QString& country)
{
    if (country == nitCountry)
        return tr("NIT");
    return country == rucCountry ? tr("RUC") : QString();
}

QString NKTaxCaptions::authorization(const QString& country)
{
    if (country == nitCountry)
        return tr("Autorización");
    return country == rucCountry ? tr("Timbrado") : QString();
}
