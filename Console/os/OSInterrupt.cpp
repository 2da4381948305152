/*
 * Disabling interrupts takes one process-wide recursive lock and counts each thread's nesting, so
 * only the outermost disable answers TRUE.
 */
#include "Console/os/OSInterrupt.h"

#include <mutex>

namespace {

std::recursive_mutex& InterruptLock() {
    static std::recursive_mutex lock;
    return lock;
}

thread_local int disableDepth = 0;

}  // namespace

BOOL OSDisableInterrupts() {
    InterruptLock().lock();
    return disableDepth++ == 0 ? TRUE : FALSE;
}

BOOL OSRestoreInterrupts(BOOL level) {
    if (disableDepth > 0) {
        --disableDepth;
        InterruptLock().unlock();
    }
    return level;
}
