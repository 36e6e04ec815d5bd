#include "NKMath.h"

#include "NKToolsLog.h"

#include <NTL/RR.h>

namespace {

constexpr int DefaultGlobalPrecision = 150;
constexpr int DefaultOutputPrecision = 30;

} // namespace

NKMath::NKMath()
{
    setGlobalPrecision(DefaultGlobalPrecision);
    setOutputPrecision(DefaultOutputPrecision);
}

void NKMath::setGlobalPrecision(int bits)
{
    try {
        NTL::RR::SetPrecision(bits);
    } catch (const std::exception& error) {
        qCWarning(lcTools) << "Working precision" << bits << "refused:" << error.what();
    }
}

int NKMath::globalPrecision()
{
    return int(NTL::RR::precision());
}

void NKMath::setOutputPrecision(int digits)
{
    try {
        NTL::RR::SetOutputPrecision(digits);
    } catch (const std::exception& error) {
        qCWarning(lcTools) << "Output precision" << digits << "refused:" << error.what();
    }
}

int NKMath::outputPrecision()
{
    return int(NTL::RR::OutputPrecision());
}

quint64 NKMath::uexp(quint64 base, quint64 exp)
{
    // Squaring gives the same product modulo 2^64 as multiplying exp times.
    quint64 result = 1;
    while (exp != 0) {
        if (exp & 1)
            result *= base;
        base *= base;
        exp >>= 1;
    }
    return result;
}
