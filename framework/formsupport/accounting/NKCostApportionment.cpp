/*
 * Divides amounts held per method code over document lines in proportion to value, weight or
 * volume. The constructor compares the held methods with the lines' totals and settles the
 * warnings and the validity once. shares and taxShares then run the same spread with different
 * method codes, adding up each line's part from every method into one text. sheetLineCost and
 * addCost are static helpers that work out a cost and gather it under its method beforehand.
 */
#include "NKCostApportionment.h"

#include "TKDouble.h"

#include <QCoreApplication>

namespace {

const TKDouble zero(0.0);
const TKDouble hundred(100.0);

QString translated(const char* text)
{
    return QCoreApplication::translate("NKCostApportionment", text);
}

// The three bases of a line: its value, weight and volume times its quantity.
struct Bases {
    TKDouble value;
    TKDouble weight;
    TKDouble volume;
};

// Works out one line's bases, used both for the totals and for the single shares, so that the two
// stay proportional. With quantity 24, coefficient 12, weight 5 and unit cost 3, the value is 72
// (the coefficient plays no part in it) and the weight 24 * 5 / 12 = 10.
Bases basesOf(const NKCostApportionment::Line& line)
{
    const TKDouble quantity(line.quantity);
    const TKDouble value = TKDouble(line.unitCost) * quantity;
    const TKDouble coefficient = line.coefficient.trimmed().isEmpty() ? TKDouble(1.0) : TKDouble(line.coefficient);
    // Weight and volume count per purchase unit of coefficient units.
    if (coefficient == zero)
        return {value, zero, zero};
    return {value, TKDouble(line.weight) * quantity / coefficient, TKDouble(line.volume) * quantity / coefficient};
}

Bases totalsOf(const QList<NKCostApportionment::Line>& lines)
{
    Bases totals{zero, zero, zero};
    for (const auto& line : lines) {
        const Bases bases = basesOf(line);
        totals.value = totals.value + bases.value;
        totals.weight = totals.weight + bases.weight;
        totals.volume = totals.volume + bases.volume;
    }
    return totals;
}

// One method's amount spread over the lines: the share of a line is its
// part of the basis, the last line's what is left of the amount.
class Spread
{
public:
    Spread(const TKDouble& amount, const TKDouble& total)
        : _amount(amount)
        , _total(total)
    {
    }

    // Has to be called once per line, in line order, with last set on the final one, because
    // _given carries over from call to call. An amount of 90 over bases 1 and 2 gives 90 * 1 / 3 =
    // 30, then 90 - 30 = 60.
    TKDouble share(const TKDouble& basis, bool last)
    {
        // Returns before the division: a method without an amount may have a total of zero, which
        // the constructor does not reject.
        if (!(_amount > zero))
            return zero;
        const TKDouble share = last ? _amount - _given : basis * _amount / _total;
        _given = _given + share;
        return share > zero ? share : zero;
    }

private:
    TKDouble _amount;
    TKDouble _total;
    TKDouble _given = zero;
};

} // namespace

QString NKCostApportionment::byValue()
{
    return QStringLiteral("1");
}

QString NKCostApportionment::byWeight()
{
    return QStringLiteral("2");
}

QString NKCostApportionment::byVolume()
{
    return QStringLiteral("3");
}

QString NKCostApportionment::byValueIntoCost()
{
    return QStringLiteral("5");
}

QString NKCostApportionment::byValueIntoTax()
{
    return QStringLiteral("6");
}

// For types "1" and "2" the VAT percentage is taken off the net, and the difference between amount
// and net is added back: amount 120, net 100 and 10 percent give 90 + 120 - 100 = 110. Other types
// return the net alone.
QString NKCostApportionment::sheetLineCost(const QString& documentType, const QString& amount, const QString& net,
                                           const QString& vatPercent, int decimals)
{
    const TKDouble netAmount(net);
    if (documentType != QLatin1String("1") && documentType != QLatin1String("2"))
        return netAmount.toQString(decimals);
    const TKDouble withoutVat = netAmount * (TKDouble(1.0) - TKDouble(vatPercent) / hundred);
    return (withoutVat + TKDouble(amount) - netAmount).toQString(decimals);
}

void NKCostApportionment::addCost(QMap<QString, QString>& amounts, const QString& method, const QString& cost,
                                  int decimals)
{
    // The sum is stored as text after each call, so the next cost is added to the written figure.
    const TKDouble sum = amounts.contains(method) ? TKDouble(amounts.value(method)) + TKDouble(cost) : TKDouble(cost);
    amounts.insert(method, sum.toQString(decimals));
}

NKCostApportionment::NKCostApportionment(const QMap<QString, QString>& amounts, const QList<Line>& lines)
    : _amounts(amounts)
    , _lines(lines)
{
    // A method counts as held when its code is in the map, even with an amount of 0, so it can
    // still raise warnings and make the spread invalid.
    const bool byWeightHeld = amounts.contains(byWeight());
    const bool byVolumeHeld = amounts.contains(byVolume());
    // A line lacking weight or volume only causes a warning; it gets no share by that method
    // unless it is the last line, which takes the remainder.
    for (const Line& line : lines) {
        if (byWeightHeld && TKDouble(line.weight) == zero)
            _warnings << translated("El item '%1' no tiene peso, y se está prorrateando por este concepto")
                             .arg(line.item);
        if (byVolumeHeld && TKDouble(line.volume) == zero)
            _warnings << translated("El item '%1' no tiene volúmen, y se está prorrateando por este concepto")
                             .arg(line.item);
    }
    const Bases totals = totalsOf(lines);
    const QList<QPair<bool, QString>> zeroTotals{
        {byWeightHeld && totals.weight == zero,
         translated("El peso total es cero, y se está prorrateando por este método. No será posible grabar el "
                    "registro.")},
        {byVolumeHeld && totals.volume == zero,
         translated("El volúmen total es cero, y se está prorrateando por este método. No será posible grabar el "
                    "registro.")},
        // Spreading by value over lines worth nothing would divide by zero.
        {(amounts.contains(byValue()) || amounts.contains(byValueIntoCost()) || amounts.contains(byValueIntoTax()))
             && totals.value == zero,
         translated("El valor total es cero, y se está prorrateando por este método. No será posible grabar el "
                    "registro.")}};
    for (const auto& check : zeroTotals) {
        if (!check.first)
            continue;
        _warnings << check.second;
        _valid = false;
    }
}

QStringList NKCostApportionment::shares(int decimals) const
{
    return spread({byWeight(), byVolume(), byValue(), byValueIntoCost()}, decimals);
}

QStringList NKCostApportionment::taxShares(int decimals) const
{
    return spread({byValueIntoTax()}, decimals);
}

QStringList NKCostApportionment::spread(const QStringList& methods, int decimals) const
{
    // Stops before any division by a zero total; callers get an empty list rather than one share
    // per line.
    if (!_valid)
        return {};
    const Bases totals = totalsOf(_lines);
    const auto basisOf = [](const QString& method, const Bases& bases) {
        if (method == byWeight())
            return bases.weight;
        if (method == byVolume())
            return bases.volume;
        // The three value codes all end here and differ only in which public method spreads them.
        return bases.value;
    };
    // One Spread per method, in the order of methods, since the inner loop below pairs them by
    // index. They live across all lines so that each remembers what it has given.
    QList<Spread> spreads;
    for (const QString& method : methods)
        spreads << Spread(_amounts.contains(method) ? TKDouble(_amounts.value(method)) : zero,
                          basisOf(method, totals));
    QStringList result;
    for (int index = 0; index < _lines.size(); ++index) {
        // A single line is also the last one and takes each positive amount whole.
        const bool last = index == _lines.size() - 1;
        const Bases bases = basesOf(_lines.at(index));
        TKDouble share = zero;
        for (int method = 0; method < methods.size(); ++method)
            share = share + spreads[method].share(basisOf(methods.at(method), bases), last);
        result << share.toQString(decimals);
    }
    return result;
}
