#include "NKClientStartup.h"

#include "NKMath.h"

void NKClientStartup::prepareThread()
{
    NKMath::setGlobalPrecision(workingPrecisionBits);
    NKMath::setOutputPrecision(outputDigits);
}
