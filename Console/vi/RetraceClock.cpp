/*
 * Computes the wait until the retrace counter leaves a count.
 */
#include "Console/vi/RetraceClock.h"

u64 RetraceClock::NsUntilPast(u32 count, u64 elapsedNs) const {
    if (CountAt(elapsedNs) != count) {
        return 0;
    }
    // With a period of 16 and elapsed 40, the next retrace is 8 later, at 48.
    return (elapsedNs / periodNs + 1) * periodNs - elapsedNs;
}
