/*
 * Accumulates one signed difference per account and turns the sums into a balanced set of entry
 * lines. add() only ever adds to what is stored, so clear() must come before an unrelated set of
 * lines. lines() leaves the sums as they are and can be asked again.
 */
#include "NKExchangeDifferences.h"

#include "TKDouble.h"

NKExchangeDifferences::NKExchangeDifferences(int decimals)
    : _decimals(decimals)
{
}

void NKExchangeDifferences::clear(int decimals)
{
    _values.clear();
    _decimals = decimals;
}

void NKExchangeDifferences::add(const QString& account, const QString& revalued, const QString& debit,
                              const QString& credit)
{
    const TKDouble debitAmount(debit);
    const TKDouble creditAmount(credit);
    const TKDouble revaluedAmount(revalued);
    // A positive result is always a debit for the account: a debit of 100 revalued at 110 gives
    // 10, a credit of 100 revalued at 110 gives -10. Equal sides, both 0 included, count as a
    // credit.
    const TKDouble difference =
        debitAmount > creditAmount ? revaluedAmount - debitAmount : creditAmount - revaluedAmount;
    const auto stored = _values.constFind(account);
    const TKDouble sum = stored == _values.constEnd() ? difference : TKDouble(stored.value()) + difference;
    _values.insert(account, sum.toQString(_decimals));
}

QList<NKAccountEntryGenerator::Line> NKExchangeDifferences::lines(const QString& exchangeAccount) const
{
    QList<NKAccountEntryGenerator::Line> result;
    const TKDouble zero(0.0);
    TKDouble total(0.0);
    for (auto difference = _values.cbegin(); difference != _values.cend(); ++difference) {
        const TKDouble value(difference.value());
        if (value == zero)
            continue;
        if (value > zero)
            result << NKAccountEntryGenerator::Line{difference.key(), difference.value(), QString()};
        else
            result << NKAccountEntryGenerator::Line{difference.key(), QString(), (zero - value).toQString(_decimals)};
        // Adds up the stored, already rounded texts, so the balancing line matches the lines
        // above: 10.00 and -4.00 leave 6.00 to credit.
        total = total + value;
    }
    if (total > zero)
        result << NKAccountEntryGenerator::Line{exchangeAccount, QString(), total.toQString(_decimals)};
    else if (total < zero)
        result << NKAccountEntryGenerator::Line{exchangeAccount, (zero - total).toQString(_decimals), QString()};
    return result;
}
