/*
 * Gives the shared base class NKRateDetailForm what it needs to show and store one table of rates:
 * the widget names, passed to its constructor as a style, and the database table. Requests for
 * column names are answered in processRequestExec, and createEmbedded hands documents a page that
 * has already been set up.
 */
#include "FormExchangeRateDetail.h"

#include "FormExchangeRateDetailEmbedded.h"

namespace {

NKRateDetailForm::Style detailStyle()
{
    NKRateDetailForm::Style style;
    style.viewName = QStringLiteral("tvwExchangeRateDetail");
    style.gridName = QStringLiteral("xdvExchangeRateDetail");
    return style;
}

} // namespace

FormExchangeRateDetail::FormExchangeRateDetail()
    : NKRateDetailForm(detailStyle())
{
}

QString FormExchangeRateDetail::title()
{
    return tr("Conversión");
}

QString FormExchangeRateDetail::componentName()
{
    return QStringLiteral("FormExchangeRateDetail");
}

QString FormExchangeRateDetail::dbTable()
{
    return QStringLiteral("actExchangeRateDetail");
}

void FormExchangeRateDetail::uiSetup()
{
    setupUi(this);
}

// Requests other than these four column names go on to the base class.
QVariant FormExchangeRateDetail::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDRate"))
        return QStringLiteral("fldRate");
    if (request == QLatin1String("FLDExchangeRate"))
        return QStringLiteral("codExchangeRate");
    if (request == QLatin1String("FLDBaseCurrency"))
        return QStringLiteral("codBaseCurrency");
    if (request == QLatin1String("FLDTargetCurrency"))
        return QStringLiteral("codTargetCurrency");
    return NKRateDetailForm::processRequestExec(request, argument);
}

NKComponentBaseEmbedded* FormExchangeRateDetail::createEmbedded(int row, int column,
                                                                const QString& title,
                                                                NKComponentBase* master,
                                                                QWidget* parent)
{
    // This form becomes the page's owner, which supplies currencies and decimals; the master
    // becomes its parent component, which is told the record's key.
    auto* page = new FormExchangeRateDetailEmbedded(row, column, title, this, master, parent);
    page->baseSetup();
    return page;
}
