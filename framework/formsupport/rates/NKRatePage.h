#ifndef NKRATEPAGE_H
#define NKRATEPAGE_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QPointer>
#include <QString>

class NKComponentBase;
class NKComponentBaseEmbedded;
class QDate;
class QWidget;

// The exchange-rate page of a document: the rate lines' sub-form on a page
// beside the document, showing the sheet of rates its record uses, the last
// one up to a date for a new record and the stored one for a saved record.
// The sub-form tells the document the sheet it shows ("SetExchangeRateKey").
// Without the rate lines form the document has no page and nothing is shown.
class DOLVAN_FRAMEWORK_EXPORT NKRatePage
{
public:
    explicit NKRatePage(NKComponentBase& document);

    // Whether the exchange-rate lines form is loaded.
    bool available() const;
    // The sub-form, made on page.
    void create(QWidget* page);
    // A new record's page, showing the last rates up to date.
    void newRecordRates(const QDate& date);
    // The last rates up to date.
    void showLastRates(const QDate& date);
    // A stored record's page, showing the sheet of that key.
    void showSheetRates(const QString& sheetKey);
    // amount in currency to at the page's rates; without the page only an
    // amount that stays in its currency is answered (empty else).
    QString convert(const QString& from, const QString& to, const QString& amount) const;
    // The rate lines' sub-form, once made.
    NKComponentBaseEmbedded* subForm() const;

private:
    NKComponentBase& _document;
    QPointer<NKComponentBaseEmbedded> _rates;
};

#endif // NKRATEPAGE_H
