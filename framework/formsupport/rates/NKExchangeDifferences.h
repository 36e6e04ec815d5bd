#ifndef NKEXCHANGEDIFFERENCES_H
#define NKEXCHANGEDIFFERENCES_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKAccountEntryGenerator.h"

#include <QList>
#include <QMap>
#include <QString>

// The exchange differences of a period per account: for each entry line of
// a foreign-currency document, the document revalued at the period's rates
// against what the line booked (on the debit side the revalued amount less
// the debit, on the credit side the credit less the revalued amount), summed
// per account and rounded to the amount decimals after every addition; and
// the entry that books them against the exchange-difference account.
class DOLVAN_FRAMEWORK_EXPORT NKExchangeDifferences
{
public:
    explicit NKExchangeDifferences(int decimals = 2);

    void clear(int decimals);
    // One line: its account, the document's amount in the base currency and
    // the line's debit and credit, as decimal texts.
    void add(const QString& account, const QString& revalued, const QString& debit, const QString& credit);
    // Account key → difference as text with the amount decimals.
    QMap<QString, QString> values() const { return _values; }

    // The entry's lines in the order they are put on top of each other: the
    // accounts' differences by ascending key (a positive one on the debit
    // side), then the balancing line on exchangeAccount, so that from the top
    // the entry reads balancing line, accounts by descending key. No line
    // for a difference of 0, no balancing line when they sum to 0.
    QList<NKAccountEntryGenerator::Line> lines(const QString& exchangeAccount) const;

private:
    QMap<QString, QString> _values;
    int _decimals;
};

#endif // NKEXCHANGEDIFFERENCES_H
