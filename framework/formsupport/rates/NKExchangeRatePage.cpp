/*
 * Ties a document's date field to its embedded rate page by connecting and disconnecting one
 * signal. Each way of showing a record first cuts the connection, so that filling in the date
 * loads no rates, and then decides whether to restore it. After keepSheet() it stays cut until
 * showNew(), or showStored() with ChoosesRates, runs.
 */
#include "NKExchangeRatePage.h"

#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"

#include <QDateEdit>
#include <QStackedWidget>

NKExchangeRatePage::NKExchangeRatePage(NKComponentBase& document, QDateEdit* date)
    : QObject(&document)
    , _document(document)
    , _date(date)
    , _rates(document)
{
}

void NKExchangeRatePage::create()
{
    // Checked before a page is added, as the stack would otherwise be left with an empty one.
    if (!_rates.available())
        return;
    QWidget* page = _document.addStackPage();
    if (!page)
        return;
    _rates.create(page);
    // The rates are those of the sheet: the page shows them only.
    if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
        stack->setEnabled(false);
}

NKComponentBaseEmbedded* NKExchangeRatePage::subForm() const
{
    return _rates.subForm();
}

QString NKExchangeRatePage::convert(const QString& from, const QString& to, const QString& amount) const
{
    return _rates.convert(from, to, amount);
}

void NKExchangeRatePage::followDate(bool following)
{
    if (!_date)
        return;
    // Disconnecting first keeps a single connection when following is turned on twice; otherwise
    // one date change would load the rates repeatedly.
    disconnect(_date, &QDateEdit::dateChanged, this, &NKExchangeRatePage::showLastRatesOf);
    if (following)
        connect(_date, &QDateEdit::dateChanged, this, &NKExchangeRatePage::showLastRatesOf);
}

void NKExchangeRatePage::showNew()
{
    // The page's new record must not ask for the rates of a date being
    // cleared.
    followDate(false);
    _rates.newRecordRates(QDate::currentDate());
    followDate(true);
}

void NKExchangeRatePage::keepSheet()
{
    followDate(false);
}

void NKExchangeRatePage::showStored(const QString& sheetKey, StoredDate storedDate)
{
    followDate(false);
    _rates.showSheetRates(sheetKey);
    followDate(storedDate == StoredDate::ChoosesRates);
}

void NKExchangeRatePage::showLastRatesOf(QDate date)
{
    _rates.showLastRates(date);
}
