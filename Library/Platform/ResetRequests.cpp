#include "Library/Platform/ResetRequests.h"

#include "Console/os/OSFatal.h"
#include "Library/Platform/HostSignals.h"

#include <atomic>

namespace {

// Written by the callbacks (interrupt context, or the host's signal forwarding) and read by
// the main thread and the loading screen's draw thread.
std::atomic<bool> reset_called{false};
std::atomic<bool> power_called{false};

}  // namespace

void ResetCallback() {
    OSReport("ResetCallback\n");
    reset_called.store(true);
}

void PowerCallback() {
    OSReport("PowerCallback\n");
    power_called.store(true);
}

bool IsResetRequested() {
    HostSignals::Forward();
    return reset_called.load();
}

bool IsShutDownRequested() {
    HostSignals::Forward();
    return power_called.load();
}

void ClearResetAndPowerRequests() {
    HostSignals::Forward();
    reset_called.store(false);
    power_called.store(false);
}
