/*
 * Sets the header's three malloc limits one by one, so a refusal skips none of them, and trims
 * every arena when asked.
 */
#include "Console/os/HostHeapLimits.h"

#include <malloc.h>

bool HostHeapLimits::Apply() {
    const bool arenas = mallopt(M_ARENA_MAX, ARENAS) == 1;
    const bool trimmed = mallopt(M_TRIM_THRESHOLD, TRIM_ABOVE) == 1;
    const bool mapped = mallopt(M_MMAP_THRESHOLD, MAP_ABOVE) == 1;
    return arenas && trimmed && mapped;
}

void HostHeapLimits::ReturnFreeMemory() {
    malloc_trim(0);
}
