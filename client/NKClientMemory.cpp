/*
 * Pins glibc's mmap threshold, which also stops its dynamic growth; with other C libraries nothing
 * happens.
 */
#include "NKClientMemory.h"

#include "NKClientLog.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void NKClientMemory::returnLargeBlocks()
{
#if defined(__GLIBC__)
    if (mallopt(M_MMAP_THRESHOLD, LargeBlockBytes) == 0)
        qCWarning(lcClient) << "The allocator did not take the threshold of large blocks";
#endif
}
