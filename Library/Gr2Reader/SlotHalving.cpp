/*
 * Walks slots 1 to seen once, refilling a spent slot from the end until its count exceeds 1, so
 * seen shrinks under the loop.
 */
#include "Library/Gr2Reader/SlotHalving.h"

SlotHalving::Result SlotHalving::Run(std::vector<u16>& counts, std::vector<u16>& values, u32& seen) {
    Result result = {0, 0, 0};
    for (u32 slot = 1; slot <= seen; ++slot) {
        while (counts[slot] <= 1) {
            counts[slot] = counts[seen];
            values[slot] = values[seen];
            counts[seen] = 0;
            // Compared before decrementing: a spent last slot ends the walk.
            if (slot == seen--) {
                return result;
            }
        }
        counts[slot] /= 2;
        result.total += counts[slot];
        if (counts[slot] > result.strongestCount) {
            result.strongestCount = counts[slot];
            result.strongest = slot;
        }
    }
    return result;
}
