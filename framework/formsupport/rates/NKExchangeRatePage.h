#ifndef NKEXCHANGERATEPAGE_H
#define NKEXCHANGERATEPAGE_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKRatePage.h"

#include <QDate>
#include <QObject>
#include <QPointer>

class NKComponentBase;
class NKComponentBaseEmbedded;
class QDateEdit;

// The rate page (NKRatePage) of a document that dates its own rates: the
// page is a new page of the document's stack, shown and not typed. A new
// document shows the last rates of its date, today's first, and the
// sub-form names the sheet it chose to the document ("SetExchangeRateKey");
// a stored document shows the rates of its own sheet whatever its date.
class DOLVAN_FRAMEWORK_EXPORT NKExchangeRatePage : public QObject
{
    Q_OBJECT

public:
    // The page of document, whose date field dates a new document's rates.
    NKExchangeRatePage(NKComponentBase& document, QDateEdit* date);

    // Embeds the sub-form on a new page of the document's stack (the form's
    // construction); nothing when the exchange-rate form is not loaded.
    void create();
    // A new document: the rates of today, then of every date chosen.
    void showNew();
    // A stored document is being shown: the date it fills in chooses no
    // rates (the form's editSetup, before the record's values are shown).
    void keepSheet();
    // Whether a stored document's date chooses its rates again.
    enum class StoredDate { KeepsSheet, ChoosesRates };
    // A stored document: the rates of its sheet, until (when its date
    // chooses them) the user dates it anew.
    void showStored(const QString& sheetKey, StoredDate storedDate);
    // amount in currency to at the page's rates (see NKRatePage::convert).
    QString convert(const QString& from, const QString& to, const QString& amount) const;

    NKComponentBaseEmbedded* subForm() const;

public slots:
    void showLastRatesOf(QDate date);

private:
    void followDate(bool following);

    NKComponentBase& _document;
    QPointer<QDateEdit> _date;
    NKRatePage _rates;
};

#endif // NKEXCHANGERATEPAGE_H
