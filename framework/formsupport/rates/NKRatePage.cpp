/*
 * Embeds the loaded exchange-rate form in a page and passes the document's rate requests on to it
 * by name. The calls depend on create having found that form: until then _rates is null, showing
 * rates does nothing and convert falls back on a rule of its own. The QPointer also turns null
 * when the sub-form is destroyed elsewhere, so the same checks cover a page already gone.
 */
#include "NKRatePage.h"

#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKMainWindowBase.h"

#include <QDate>
#include <QStringList>

namespace {

const QString rateLinesForm = QStringLiteral("FormExchangeRateDetail");

} // namespace

NKRatePage::NKRatePage(NKComponentBase& document)
    : _document(document)
{
}

bool NKRatePage::available() const
{
    NKMainWindowBase* host = _document.mainWindow();
    return host && host->findComponent(rateLinesForm);
}

void NKRatePage::create(QWidget* page)
{
    NKMainWindowBase* host = _document.mainWindow();
    if (NKComponentBase* rates = host ? host->findComponent(rateLinesForm) : nullptr)
        _rates = rates->createEmbedded(0, 0, NKComponentBase::tr("Tipo de Cambio"), &_document, page);
}

void NKRatePage::newRecordRates(const QDate& date)
{
    if (_rates)
        _rates->addSetup();
    showLastRates(date);
}

void NKRatePage::showLastRates(const QDate& date)
{
    if (_rates)
        _rates->processRequestExec(QStringLiteral("GetLastExchangeRate"),
                                   date.toString(QStringLiteral("yyyy-MM-dd")));
}

void NKRatePage::showSheetRates(const QString& sheetKey)
{
    if (!_rates)
        return;
    _rates->addSetup();
    _rates->processRequestExec(QStringLiteral("BrowseER"), sheetKey);
}

QString NKRatePage::convert(const QString& from, const QString& to, const QString& amount) const
{
    if (_rates)
        return _rates->processRequestExec(QStringLiteral("ConvertCurrency"), QStringList{from, to, amount}).toString();
    // Without the sub-form, 5 from USD to USD or from an empty currency answers 5, while 5 from
    // USD to EUR answers an empty text.
    return from.isEmpty() || from == to ? amount : QString();
}

NKComponentBaseEmbedded* NKRatePage::subForm() const
{
    return _rates;
}
