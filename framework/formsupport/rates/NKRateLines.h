#ifndef NKRATELINES_H
#define NKRATELINES_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QMap>
#include <QString>
#include <QVariant>

class NKComponentBase;
class QStandardItemModel;

// What the exchange-rate forms (the rate lines, the sales rate lines and
// the exchange-rate page that documents embed) ask of the forms around
// them: the currencies, the record whose rates apply at a date and the
// column width of the country.
class DOLVAN_FRAMEWORK_EXPORT NKRateLines
{
public:
    // The forms asked.
    static QString currencyForm();
    static QString exchangeRateForm();
    static QString regionForm();
    // The table of rate lines and their browse order.
    static QString orderBy();

    // Currency key -> name, as the currency form browses them, once asker
    // has waited for its records; empty when the form is not loaded or the
    // wait ended without them.
    static QMap<QString, QVariant> currencies(NKComponentBase& asker, NKComponentBase* currency);
    // The condition on the lines' record column that selects the rates the
    // exchange-rate form designates for the date; empty when the form is
    // not loaded or gives no answer.
    static QString lastRateCondition(const QString& recordColumn, NKComponentBase* exchangeRate,
                                     const QString& date);
    // The condition that selects the lines of one record; empty for a key
    // that is not a whole number.
    static QString recordCondition(const QString& recordColumn, const QString& recordKey);
    // The field name of a column of the lines.
    static QString columnName(const QStandardItemModel& lines, int column);
    // The column width the country asks for: 40 for "1", 70 for "176",
    // fallback for any other answer.
    static int columnWidth(const QVariant& country, int fallback);
};

#endif // NKRATELINES_H
