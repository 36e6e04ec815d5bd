/*
 * Turns query rows into contribution amounts and adds them up in several ways at once. Each row
 * passes through add, which parses its values, lets rowAmount compute the amount and then feeds
 * the total, the account and concept maps and, if given, a map owned by the caller. The kind set
 * at construction decides whether the total and the accounts receive rounded or unrounded amounts.
 */
#include "EmployeeContributions.h"

#include "NKDecimalText.h"
#include "TKDouble.h"

namespace {

constexpr int amountDecimals = 2;

QString text(const TKDouble& value)
{
    return value.toQString(amountDecimals);
}

// Rounds by way of the text form, so the number agrees with what the maps store.
TKDouble rounded(const TKDouble& value)
{
    return TKDouble(text(value));
}

} // namespace

EmployeeContributions::EmployeeContributions(Kind kind)
    : _kind(kind)
{
    clear();
}

void EmployeeContributions::clear()
{
    _total = TKDouble();
    _accounts.clear();
    _concepts.clear();
}

TKDouble EmployeeContributions::rowAmount(const QString& payrollConcept, bool fixed, const TKDouble& amount,
                                          const TKDouble& ceiling, TKDouble first, TKDouble second)
{
    if (fixed)
        return amount;
    const TKDouble zero;
    const TKDouble hundred(100);
    // The cap works on the base before any multiplication. With a ceiling of 5000, a first base of
    // 8000 and an amount of 10, concept "1" gives 10 * 5000 / 100 = 500, and concept "2" gives 10
    // * 3 * 5000 / 100 = 1500.
    if (ceiling > zero && first > ceiling)
        first = ceiling;
    if (ceiling > zero && second > ceiling)
        second = ceiling;
    const QString base = payrollConcept.trimmed();
    if (base == QLatin1String("1"))
        return amount * first / hundred;
    if (base == QLatin1String("2"))
        return amount * TKDouble(3) * first / hundred;
    if (base == QLatin1String("4"))
        return amount * second / hundred;
    if (base == QLatin1String("5"))
        return amount * first;
    return zero;
}

void EmployeeContributions::add(const QString& row, QVariantMap* discounts)
{
    const QStringList values = row.split(QLatin1Char('|'));
    const auto value = [&values](Value index) { return values.value(index); };
    const TKDouble amount = rowAmount(value(PayrollConcept), NKDecimalText::value(value(IsFixed)) != TKDouble(),
                                      NKDecimalText::value(value(Amount)), NKDecimalText::value(value(Ceiling)),
                                      NKDecimalText::value(value(FirstBase)), NKDecimalText::value(value(SecondBase)));
    const TKDouble roundedAmount = rounded(amount);
    // The labour contributions add each row's amount rounded; the employer's
    // add them as computed into the total and the accounts, rounded only
    // when kept.
    const TKDouble summed = _kind == Labour ? roundedAmount : amount;
    _total = _total + summed;
    addTo(&_accounts, value(Account) + QLatin1Char('-') + value(AccountName), summed);
    addTo(&_concepts, value(PaymentConcept) + QLatin1Char('-') + value(Company), roundedAmount);
    // This map is the caller's: clear does not empty it, and a null pointer skips this breakdown.
    if (discounts)
        addTo(discounts, value(FixedDiscount), roundedAmount);
}

void EmployeeContributions::addTo(QVariantMap* map, const QString& key, const TKDouble& addend)
{
    const auto entry = map->constFind(key);
    // The earlier sum is read back from its stored text, so rounding takes place at each addition.
    // Three unrounded addends of 0.004 leave an entry at zero, while _total holds 0.012 and is
    // answered as 0.01.
    const TKDouble sum = entry == map->constEnd() ? addend : TKDouble(entry.value().toString()) + addend;
    map->insert(key, text(sum));
}

QStringList EmployeeContributions::answer() const
{
    return {text(_total), QStringLiteral("0"), QStringLiteral("0")};
}
