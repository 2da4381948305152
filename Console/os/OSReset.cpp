/*
 * Keeps one reset callback and one power callback in atomic slots. A request runs the callback now
 * in its slot under the interrupt lock, so it cannot overlap code that has interrupts disabled.
 */
#include "Console/os/OSReset.h"

#include "Console/os/OSInterrupt.h"

#include <atomic>

namespace {

std::atomic<OSResetCallback> resetCallback{nullptr};
std::atomic<OSPowerCallback> powerCallback{nullptr};

template <typename Callback>
void RunInInterruptContext(const std::atomic<Callback>& slot) {
    const BOOL level = OSDisableInterrupts();
    // The slot is read after the lock is taken, and an empty slot runs nothing.
    if (const Callback callback = slot.load()) {
        callback();
    }
    OSRestoreInterrupts(level);
}

}  // namespace

OSResetCallback OSSetResetCallback(OSResetCallback callback) {
    return resetCallback.exchange(callback);
}

OSPowerCallback OSSetPowerCallback(OSPowerCallback callback) {
    return powerCallback.exchange(callback);
}

void OSRequestReset() {
    RunInInterruptContext(resetCallback);
}

void OSRequestPower() {
    RunInInterruptContext(powerCallback);
}
