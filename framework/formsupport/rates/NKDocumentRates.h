#ifndef NKDOCUMENTRATES_H
#define NKDOCUMENTRATES_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QPointer>
#include <functional>
#include <QString>

class NKComponentBase;
class NKComponentBaseEmbedded;
class QDate;

// The two exchange-rate pages beside a document in more than one currency
// (a payment, an early payment): the document's own rate, which the user
// may change for it, and the official rate of the day. Both are pages of
// the exchange-rate form embedded in the document's stack of extra pages;
// the document's amounts are converted at either.
//
//     NKDocumentRates _rates{*this};
//     _rates.create();                          // in createUIPost
//     _rates.prepareNew(); _rates.loadLast(date);       // a new document
//     _rates.showStored(xftExchangeRate->currentValue()); // a stored one
//     _rates.convert(NKDocumentRates::Rate::Official, from, to, amount);
class DOLVAN_FRAMEWORK_EXPORT NKDocumentRates
{
public:
    enum class Rate { Document, Official };

    explicit NKDocumentRates(NKComponentBase& document);

    // Makes both pages; without the exchange-rate form the user is told and
    // the document converts nothing.
    void create();
    // The page; null when it could not be made.
    NKComponentBaseEmbedded* page(Rate rate) const;
    // Both pages empty for a new document.
    void prepareNew();
    // Both pages with the last rates up to date; each tells the document its
    // sheet ("SetExchangeRateKey").
    void loadLast(const QDate& date);
    // Both pages with the rates of the stored document's sheet.
    void showStored(const QString& sheet);
    // The amount (0 when empty) in currency from converted into currency to
    // at the page's rates; empty without a page or a rate between them.
    QString convert(Rate rate, const QString& from, const QString& to, const QString& amount) const;
    // The same as a function of (from, to, amount), for the banking fields
    // and other helpers that convert the document's amounts.
    std::function<QString(const QString&, const QString&, const QString&)> converter(Rate rate) const;

private:
    NKComponentBase& _document;
    QPointer<NKComponentBaseEmbedded> _documentRates;
    QPointer<NKComponentBaseEmbedded> _officialRates;
};

#endif // NKDOCUMENTRATES_H
