// Cost of the decimal type against the bare number library: adds, subtracts,
// multiplies, divides, compares, reads from text and prints 2000 amounts at
// 150 bits with TKDouble
// and with NTL::RR, and prints each ratio (TKDouble time / RR time): the
// median of the ratios of turns in which both sides run once.
#include "NKBenchmarkClock.h"
#include "NKMath.h"
#include "TKDouble.h"

#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Values = 2000;
// Also sizes the pool of texts for the parsing measure: 31 turns of 2,000 make 62,000.
constexpr int Runs = 31;
constexpr int Decimals = 2;
// The wrapper should cost under 20 % more than the bare library.
constexpr double TargetRatio = 1.2;

// One line of the final table. The name is a borrowed pointer, so it has to outlive the timing;
// the callers pass string literals.
struct Timing {
    const char* operation;
    NKBenchmarkTurns turns;
};

// The bare work goes first because the first side is the baseline that the ratio divides by. Both
// callables run before this returns and neither is kept, so they may capture the caller's locals
// by reference.
Timing compare(const char* operation, const std::function<void()>& bareWork,
               const std::function<void()>& wrappedWork)
{
    Timing timing { operation, {} };
    timing.turns.run(Runs, bareWork, wrappedWork);
    return timing;
}

// Makes the same amounts on every call, without randomness. The fraction runs from 10 to 99, so it
// has two digits without padding and no amount is zero: 0 gives "0.10", 1 gives "7919.47" and 127
// gives "5710.29". As 7919 shares no factor with 1000003, the whole parts don't repeat below
// 1,000,003 texts.
std::vector<std::string> amountTexts(int count)
{
    std::vector<std::string> texts;
    texts.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        texts.push_back(std::to_string((i * 7919) % 1000003) + "." + std::to_string(10 + (i * 37) % 90));
    return texts;
}

// What the decimal type prints, done with the C library. The program never
// sets a locale, so strtod and snprintf use the point.
std::string bareText(const NTL::RR& value)
{
    std::ostringstream text;
    text << value;
    const double nearest = std::strtod(text.str().c_str(), nullptr);
    // Room for the longest finite double: a sign, 309 digits, the point, two decimals and the
    // terminator.
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", Decimals, nearest);
    std::string result(fixed);
    const size_t point = result.find('.');
    // Zeros are trimmed only after a point, so a whole number such as "100" would keep its own.
    // "0.10" becomes "0.1", and "12.00" becomes "12." and then loses the point.
    if (point != std::string::npos) {
        result.erase(result.find_last_not_of('0') + 1);
        if (result.back() == '.')
            result.pop_back();
    }
    // A small negative amount that rounds to "-0.00" is trimmed to "-0", and its sign is dropped
    // here.
    return result == "-0" ? "0" : result;
}

} // namespace

int main()
{
    // Precision comes before any number is read, because RR rounds each result to the precision in
    // force at that moment.
    NKMath::setGlobalPrecision(150);
    NKMath::setOutputPrecision(40);

    const std::vector<std::string> texts = amountTexts(Values);
    QStringList qtTexts;
    std::vector<NTL::RR> bare(Values);
    std::vector<TKDouble> wrapped;
    for (int i = 0; i < Values; ++i) {
        // Both sides start from the same text, each in the string type it reads, so their values
        // can be compared later.
        qtTexts << QString::fromStdString(texts[size_t(i)]);
        std::istringstream in(texts[size_t(i)]);
        in >> bare[size_t(i)];
        wrapped.emplace_back(qtTexts.last());
    }

    NTL::RR bareResult;
    TKDouble wrappedResult;
    // Each side overwrites its text on every print, so after the last turn these hold the final
    // amount for the check below.
    std::string bareOutput;
    QString wrappedOutput;
    // Applies an operation to each neighbouring pair, 1,999 per turn. The inner lambdas refer to
    // this call's parameters, which is sound because the comparison finishes before the call
    // returns.
    const auto pairwise = [&](const char* operation, auto bareOperation, auto wrappedOperation) {
        return compare(
            operation,
            [&] {
                for (int i = 1; i < Values; ++i)
                    bareResult = bareOperation(bare[size_t(i - 1)], bare[size_t(i)]);
            },
            [&] {
                for (int i = 1; i < Values; ++i)
                    wrappedResult = wrappedOperation(wrapped[size_t(i - 1)], wrapped[size_t(i)]);
            });
    };

    std::vector<Timing> timings;
    timings.push_back(pairwise("add", [](const NTL::RR& a, const NTL::RR& b) { return a + b; },
                               [](const TKDouble& a, const TKDouble& b) { return a + b; }));
    timings.push_back(pairwise("subtract", [](const NTL::RR& a, const NTL::RR& b) { return a - b; },
                               [](const TKDouble& a, const TKDouble& b) { return a - b; }));
    timings.push_back(pairwise("multiply", [](const NTL::RR& a, const NTL::RR& b) { return a * b; },
                               [](const TKDouble& a, const TKDouble& b) { return a * b; }));
    // The divisors can't be zero, since each amount is at least 0.10.
    timings.push_back(pairwise("divide", [](const NTL::RR& a, const NTL::RR& b) { return a / b; },
                               [](const TKDouble& a, const TKDouble& b) { return a / b; }));
    // Each comparison is kept, so that neither side's is left out.
    int bareLess = 0;
    // Both counts add up over all the turns, so they match only if the two sides run equally often
    // and agree on the order of the pairs.
    int wrappedLess = 0;
    timings.push_back(compare(
        "compare",
        [&] {
            for (int i = 1; i < Values; ++i)
                bareLess += bare[size_t(i - 1)] < bare[size_t(i)];
        },
        [&] {
            for (int i = 1; i < Values; ++i)
                wrappedLess += wrapped[size_t(i - 1)] < wrapped[size_t(i)];
        }));
    // The decimal type keeps the values of the texts it read last: each turn
    // reads texts neither side read before.
    const std::vector<std::string> unread = amountTexts(Runs * Values);
    // Converted ahead of the turns, so that the decimal type's time doesn't include making the
    // QStrings.
    const QStringList unreadTexts = [&unread] {
        QStringList found;
        for (const std::string& text : unread)
            found << QString::fromStdString(text);
        return found;
    }();
    // Each side counts its own turns, so both read the same slice in the same turn whichever goes
    // first.
    int bareTurn = 0;
    int wrappedTurn = 0;
    timings.push_back(compare(
        "parse from text",
        [&] {
            // The third turn has counter 2 and reads texts 4,000 to 5,999. The remainder keeps the
            // slice inside the pool if there are more turns than planned.
            const int first = (bareTurn++ % Runs) * Values;
            for (int i = first; i < first + Values; ++i) {
                std::istringstream in(unread[size_t(i)]);
                in >> bareResult;
            }
        },
        [&] {
            const int first = (wrappedTurn++ % Runs) * Values;
            for (int i = first; i < first + Values; ++i)
                wrappedResult = TKDouble(unreadTexts.at(i));
        }));
    timings.push_back(compare(
        "toQString",
        [&] {
            for (const NTL::RR& value : bare)
                bareOutput = bareText(value);
        },
        [&] {
            for (const TKDouble& value : wrapped)
                wrappedOutput = value.toQString(Decimals);
        }));

    if (bareLess != wrappedLess)
        qFatal("the two ways of comparing disagree: %d against %d", wrappedLess, bareLess);
    // Only the last amount is compared, 830036.83, not all 2,000.
    if (wrappedOutput != QString::fromStdString(bareOutput))
        qFatal("the two ways of printing disagree: %s", qPrintable(wrappedOutput));

    QTextStream out(stdout);
    out << "medians of " << Runs << " turns; ratios are medians of each turn's ratio\n";
    out << "operation         NTL::RR us  TKDouble us  ratio (target " << TargetRatio << " at most)\n";
    for (const Timing& timing : timings) {
        const double ratio = timing.turns.wallRatio();
        out << QString::fromLatin1(timing.operation).leftJustified(16)
            << QString::number(timing.turns.baselineWall() / 1000).rightJustified(12)
            << QString::number(timing.turns.wall() / 1000).rightJustified(13)
            << QString::number(ratio, 'f', 3).rightJustified(7) << (ratio <= TargetRatio ? "" : "  over target")
            << "\n";
    }
    // A ratio over target is marked in the table but doesn't change the exit code; only the
    // disagreements above abort the program.
    return 0;
}
