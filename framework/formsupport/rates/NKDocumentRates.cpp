/*
 * Embeds the exchange-rate form twice in a document, once for each rate, and passes requests by
 * name to the two embedded pages. create() has to run first: until then both pointers are null,
 * the loading methods skip them and convert() gives an empty text. The pages are held by QPointer,
 * so one deleted elsewhere reads as null and is skipped in the same way.
 */
#include "NKDocumentRates.h"

#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"

#include <QCoreApplication>
#include <QDate>

namespace {

const QString ratesForm = QStringLiteral("FormExchangeRateDetail");

} // namespace

NKDocumentRates::NKDocumentRates(NKComponentBase& document)
    : _document(document)
{
}

void NKDocumentRates::create()
{
    NKComponentBase* rates = _document.requiredComponent(ratesForm);
    if (!rates)
        return;
    _documentRates = rates->createEmbedded(0, 0, QCoreApplication::translate("NKDocumentRates", "Tipo de Cambio"),
                                           &_document, _document.addStackPage());
    _officialRates = rates->createEmbedded(
        0, 1, QCoreApplication::translate("NKDocumentRates", "Tipo de Cambio Oficial"), &_document,
        _document.addStackPage());
}

NKComponentBaseEmbedded* NKDocumentRates::page(Rate rate) const
{
    return rate == Rate::Document ? _documentRates.data() : _officialRates.data();
}

void NKDocumentRates::prepareNew()
{
    for (NKComponentBaseEmbedded* rates : {_documentRates.data(), _officialRates.data()}) {
        if (rates)
            rates->addSetup();
    }
}

void NKDocumentRates::loadLast(const QDate& date)
{
    for (NKComponentBaseEmbedded* rates : {_documentRates.data(), _officialRates.data()}) {
        // The date travels as ISO text, so 5 March 2024 is sent as "2024-03-05"; an invalid date
        // would be sent as an empty text.
        if (rates)
            rates->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(QStringLiteral("yyyy-MM-dd")));
    }
}

void NKDocumentRates::showStored(const QString& sheet)
{
    prepareNew();
    for (NKComponentBaseEmbedded* rates : {_documentRates.data(), _officialRates.data()}) {
        if (rates)
            rates->processRequestExec(QStringLiteral("BrowseER"), sheet);
    }
}

QString NKDocumentRates::convert(Rate rate, const QString& from, const QString& to, const QString& amount) const
{
    NKComponentBaseEmbedded* rates = page(rate);
    if (!rates)
        return QString();
    const QString trimmed = amount.trimmed();
    // A blank amount is sent as "0", and " 12.50 " as "12.50".
    return rates
        ->processRequestExec(QStringLiteral("ConvertCurrency"),
                             QVariantList{from, to, trimmed.isEmpty() ? QStringLiteral("0") : trimmed})
        .toString();
}

std::function<QString(const QString&, const QString&, const QString&)> NKDocumentRates::converter(Rate rate) const
{
    // Captures this, so the function must not outlive the object; the page is looked up at each
    // call, so it may be made before create().
    return [this, rate](const QString& from, const QString& to, const QString& amount) {
        return convert(rate, from, to, amount);
    };
}
