/*
 * Turns a stock document's total and expenses into two or three entry lines whose debits and
 * credits match, and puts them on an accounting entry. The amounts are rounded first, and
 * everything after that works on the rounded texts.
 */
#include "NKStockEntry.h"

#include "NKEntryAmounts.h"

namespace {

const QString zero = QStringLiteral("0");

} // namespace

QList<NKAccountEntryGenerator::Line> NKStockEntry::lines(Direction direction, const Accounts& accounts,
                                                         const QString& total, const QString& expenses,
                                                         int decimals)
{
    // Adding zero serves only to round the total to the accounting decimals.
    const QString rounded = NKEntryAmounts::sum(total, zero, decimals);
    if (direction == Ingress)
        return {{accounts.warehouse, rounded, zero}, {accounts.counterpart, zero, rounded}};
    const QString roundedExpenses = NKEntryAmounts::sum(expenses, zero, decimals);
    const bool withExpenses = NKEntryAmounts::isPositive(roundedExpenses);
    // A total of 100 with expenses of 10 credits the warehouse 90 and transit 10, against a
    // counterpart debit of 100.
    const QString warehouseCredit =
        withExpenses ? NKEntryAmounts::difference(rounded, roundedExpenses, decimals) : rounded;
    QList<NKAccountEntryGenerator::Line> result{{accounts.warehouse, zero, warehouseCredit},
                                                {accounts.counterpart, rounded, zero}};
    if (withExpenses)
        result.prepend({accounts.transit, zero, roundedExpenses});
    return result;
}

void NKStockEntry::addTo(NKAccountEntryGenerator& entry, const QList<NKAccountEntryGenerator::Line>& lines)
{
    // Each line goes on top of the ones before.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        entry.addLine(*line);
}
