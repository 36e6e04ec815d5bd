/*
 * Sets the calling thread's number precisions and, for a host, the paint style.
 */
#include "NKClientStartup.h"

#include "DKFrameStyle.h"
#include "NKMath.h"

void NKClientStartup::prepareHost()
{
    prepareThread();
    DKFrameStyle::install();
}

void NKClientStartup::prepareThread()
{
    NKMath::setGlobalPrecision(workingPrecisionBits);
    NKMath::setOutputPrecision(outputDigits);
}
