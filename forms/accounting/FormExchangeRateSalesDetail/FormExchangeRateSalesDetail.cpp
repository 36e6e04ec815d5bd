/*
 * Sets up the sales rates through a style alone, leaving requests and embedding to the base class
 * NKRateDetailForm. The style turns off starting from the last rates, widths by country, the fixed
 * height and refiltering, and gives columns 40 as both minimum and default width.
 */
#include "FormExchangeRateSalesDetail.h"

namespace {

NKRateDetailForm::Style salesStyle()
{
    NKRateDetailForm::Style style;
    style.viewName = QStringLiteral("tvwExchangeRateSalesDetail");
    style.gridName = QStringLiteral("xdvExchangeRateSalesDetail");
    style.startsFromLastRates = false;
    style.widthByCountry = false;
    style.minimumColumnWidth = 40;
    style.defaultColumnWidth = 40;
    style.fixedHeight = false;
    style.heightMargin = 12;
    style.refilters = false;
    return style;
}

} // namespace

FormExchangeRateSalesDetail::FormExchangeRateSalesDetail()
    : NKRateDetailForm(salesStyle())
{
}

QString FormExchangeRateSalesDetail::title()
{
    return tr("Conversión Ventas");
}

QString FormExchangeRateSalesDetail::componentName()
{
    return QStringLiteral("FormExchangeRateSalesDetail");
}

QString FormExchangeRateSalesDetail::dbTable()
{
    return QStringLiteral("actExchangeRateSalesDetail");
}

void FormExchangeRateSalesDetail::uiSetup()
{
    setupUi(this);
}
