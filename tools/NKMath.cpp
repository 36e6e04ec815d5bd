/*
 * Passes precision settings straight to NTL's RR type, so constructing an object changes the
 * library's state and keeps none of its own, and computes integer powers by repeated squaring.
 */
#include "NKMath.h"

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
    NTL::RR::SetPrecision(bits);
}

int NKMath::globalPrecision()
{
    return int(NTL::RR::precision());
}

void NKMath::setOutputPrecision(int digits)
{
    NTL::RR::SetOutputPrecision(digits);
}

int NKMath::outputPrecision()
{
    return int(NTL::RR::OutputPrecision());
}

quint64 NKMath::uexp(quint64 base, quint64 exp)
{
    // Squaring gives the same product modulo 2^64 as multiplying exp times.
    quint64 result = 1;
    // The bits of exp, lowest first, pick the squares to multiply: exp 5 (binary 101) takes base
    // and base^4 and skips base^2.
    while (exp != 0) {
        if (exp & 1)
            result *= base;
        base *= base;
        exp >>= 1;
    }
    return result;
}
