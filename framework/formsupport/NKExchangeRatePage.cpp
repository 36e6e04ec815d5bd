/*
 * Embeds the exchange-rate detail form in a page of a document and keeps its rates in step with
 * the document's date. A new document shows the last rates of the date chosen, a stored one the
 * rates of its own sheet. create() has to run first, since without the sub-form no rates are
 * requested.
 */
#include "NKExchangeRatePage.h"

#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKMainWindowBase.h"

#include <QDateEdit>
#include <QStackedWidget>

namespace {

const QString rateForm = QStringLiteral("FormExchangeRateDetail");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

NKExchangeRatePage::NKExchangeRatePage(NKComponentBase& document, QDateEdit* date)
    : QObject(&document)
    , _document(document)
    , _date(date)
{
}

void NKExchangeRatePage::create()
{
    NKMainWindowBase* host = _document.mainWindow();
    NKComponentBase* rates = host ? host->findComponent(rateForm) : nullptr;
    QWidget* page = rates ? _document.addStackPage() : nullptr;
    if (!page)
        return;
    _subForm = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), &_document, page);
    // The rates are those of the sheet: the page shows them only.
    if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
        stack->setEnabled(false);
}

NKComponentBaseEmbedded* NKExchangeRatePage::subForm() const
{
    return _subForm;
}

void NKExchangeRatePage::followDate(bool following)
{
    if (!_date)
        return;
    // Disconnecting first keeps one connection at most, so repeated calls do not send several
    // requests for one date change.
    disconnect(_date, &QDateEdit::dateChanged, this, &NKExchangeRatePage::showLastRatesOf);
    if (following)
        connect(_date, &QDateEdit::dateChanged, this, &NKExchangeRatePage::showLastRatesOf);
}

void NKExchangeRatePage::showNew()
{
    // The page's new record must not ask for the rates of a date being
    // cleared.
    followDate(false);
    if (_subForm)
        _subForm->addSetup();
    followDate(true);
    // Connecting fires nothing by itself, so the rates of today are requested here.
    showLastRatesOf(QDate::currentDate());
}

void NKExchangeRatePage::keepSheet()
{
    followDate(false);
}

void NKExchangeRatePage::showStored(const QString& sheetKey, StoredDate storedDate)
{
    // Off while the stored record loads, or filling in its date would replace the sheet's rates
    // with the last ones.
    followDate(false);
    if (_subForm) {
        _subForm->addSetup();
        _subForm->processRequestExec(QStringLiteral("BrowseER"), sheetKey);
    }
    followDate(storedDate == StoredDate::ChoosesRates);
}

void NKExchangeRatePage::showLastRatesOf(QDate date)
{
    if (_subForm)
        _subForm->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
}
